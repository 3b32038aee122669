// The console shows what its level lets through, the file keeps information and above, and a
// file past its limit is moved aside to "<file>.1" so that the log never grows without bound.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

namespace {
// Each test points the static logger at a file in a scratch directory, writes lines through it,
// then compares the file, and in one test the captured error stream, with exact expectations. The
// fixture creates and deletes that directory. Log's settings outlive a test, so TearDown puts the
// levels back for the next one.
struct LogTest : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("wildlane-log-" + std::to_string(::getpid()));
    fs::path file = dir / "wildlane.log";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Log::SetFile("");
        Log::SetConsoleLevel(LogLevel::Warning);
        Log::SetFileLevel(LogLevel::Info);
        fs::remove_all(dir);
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void WriteEveryLevel() {
        Log::Debug("d-line");
        Log::Info("i-line");
        Log::Warning("w-line");
        Log::Error("e-line");
    }
};
}  // namespace

TEST_F(LogTest, EachVerbosityShowsItsLevelsOnTheConsoleAndTheFileKeepsInformationAndAbove) {
    struct Row { int verbosity; const char* console; const char* hidden; };
    const Row rows[] = {{0, "w-line e-line", "d-line i-line"}, {1, "i-line w-line e-line", "d-line"}, {2, "d-line i-line w-line e-line", ""}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.verbosity);
        // The file is compared as a whole below, so lines from the previous row must be gone
        // before it is opened again.
        fs::remove(file);
        Log::SetFile(file.string());
        Log::SetConsoleLevel(Log::ConsoleLevelForVerbosity(r.verbosity));
        ::testing::internal::CaptureStderr();
        WriteEveryLevel();
        const std::string console = ::testing::internal::GetCapturedStderr();
        for (const char* word : {"d-line", "i-line", "w-line", "e-line"}) {
            // The row's own text decides what must show, and the substring search ignores whatever
            // surrounds the word on the console.
            const bool shown = std::string(r.console).find(word) != std::string::npos;
            EXPECT_EQ(console.find(word) != std::string::npos, shown) << word << " in: " << console;
        }
        const std::string kept = Read(file);
        EXPECT_EQ(kept, "[info] i-line\n[warning] w-line\n[error] e-line\n");
    }
    EXPECT_EQ(Log::ConsoleLevelForVerbosity(5), LogLevel::Debug);
    Log::SetFileLevel(LogLevel::Debug);   // -vv keeps the debug lines in the file too
    Log::SetConsoleLevel(LogLevel::Silent);
    fs::remove(file);
    Log::SetFile(file.string());
    WriteEveryLevel();
    // With position 0, rfind can match only at the very start, so the debug line must come first.
    EXPECT_EQ(Read(file).rfind("[debug] d-line\n", 0), 0u);
}

TEST_F(LogTest, AFileOverTheLimitIsMovedAsideAtOpeningAndWhileWriting) {
    Log::SetConsoleLevel(LogLevel::Silent);
    {
        // The inner block closes the stream, so all the bytes are on disk before SetFile meets the
        // file.
        std::ofstream old(file);
        old << std::string(Log::MAX_FILE_BYTES + 1, 'x');
    }
    Log::SetFile(file.string());
    EXPECT_EQ(fs::file_size(dir / "wildlane.log.1"), Log::MAX_FILE_BYTES + 1);
    Log::Info("fresh");
    EXPECT_EQ(Read(file), "[info] fresh\n");

    const std::string chunk(Log::MAX_FILE_BYTES / 2, 'y');
    const uintmax_t line = chunk.size() + std::string("[info] \n").size();
    Log::Info("{}", chunk);
    Log::Info("{}", chunk);   // does not fit beside the first: the file turns over before it
    // "[info] fresh" and its newline take 13 bytes, and each long line takes half the limit plus
    // 8. One fits after the 13 bytes, two exceed the limit. The first long line therefore moves
    // aside with "fresh", replacing the oversized file that held this name.
    EXPECT_EQ(fs::file_size(dir / "wildlane.log.1"), std::string("[info] fresh\n").size() + line);
    EXPECT_EQ(fs::file_size(file), line);
}
