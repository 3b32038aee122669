// Files named on the command line and in scripts, through the real binary: only regular files of
// a bounded size are read (a FIFO, /dev/zero or a folder is refused at once, naming the option),
// and a screenshot is written whole or not at all, only under a .png name, never over a file
// that is not a PNG and never through a symbolic link.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RunCommand.h"

namespace fs = std::filesystem;

namespace {

struct InputFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wildlane-input-files-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs `wildlane play --headless ARGS` in `dir` (at most 30 s: a hang fails the test).
    std::string Play(const std::string& args, int& status, const std::string& prefix = "") {
        return RunCommand("cd " + dir.string() + " && " + prefix + "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen timeout 30 " + WILDLANE_BINARY +
                              " play --headless --data-dir data " + args + " 2>&1",
                          status);
    }
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

}  // namespace

TEST_F(InputFiles, OnlyRegularFilesUpToTheirCapAreReadAndAnythingElseIsRefusedNamingTheOption) {
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);   // no writer: reading it would wait for ever
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "big") << std::string(1024 * 1024 + 1, '#');   // comments only, one byte over the script cap
    std::ofstream(dir / "big.json") << "{\"_comment\": \"" << std::string(64 * 1024, 'x') << "\"}";
    struct Row {
        const char* option;
        const char* file;
        const char* why;
    };
    const Row rows[] = {
        {"--script", "fifo", "FIFO"},         {"--script", "/dev/zero", "device"}, {"--script", "folder", "folder"},
        {"--script", "big", "larger than"},   {"--settings", "fifo", "FIFO"},      {"--settings", "/dev/zero", "device"},
        {"--settings", "folder", "folder"},   {"--settings", "big.json", "larger than"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.option) + " " + row.file);
        int status = 0;
        const std::string out = Play(std::string("--max-seconds 5 ") + row.option + " " + row.file, status);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 0) << out;
        EXPECT_NE(WEXITSTATUS(status), 124) << "timed out: " << out;
        EXPECT_NE(out.find(std::string(row.option) + " " + row.file + ": "), std::string::npos) << out;
        EXPECT_NE(out.find(row.why), std::string::npos) << out;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

TEST_F(InputFiles, AScreenshotIsWrittenWholeUnderAPngNameAndNeverOverSomethingElse) {
    std::ofstream(dir / "notes.png") << "my notes";
    fs::create_symlink("notes.png", dir / "link.png");
    int status = 0;
    struct Row {
        const char* name;
        bool written;
        const char* why;   // in the one error line
        const char* prefix = "";
    };
    const Row rows[] = {
        {"shot.jpg", false, "ending in .png"},
        {"notes.png", false, "not a PNG"},
        {"link.png", false, "symbolic link"},
        {"folder.png", false, "folder"},
        {"fresh.png", true, ""},
        {"fresh.png", true, ""},   // over the PNG it wrote before
        // A disk that takes only 200 KiB more of this process: the frame does not fit.
        {"cut.png", false, "cannot write", "trap '' XFSZ; ulimit -f 200; "},
    };
    fs::create_directories(dir / "folder.png");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::ofstream(dir / "shot.script") << "wait 0.2\nscreenshot " << row.name << "\nquit\n";
        const std::string out = Play("--render --script shot.script", status, row.prefix);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status) == 0, row.written) << out;
        if (row.written) {
            EXPECT_EQ(Read(dir / row.name).substr(1, 3), "PNG");
        } else {
            EXPECT_NE(out.find(row.why), std::string::npos) << out;
        }
    }
    EXPECT_EQ(Read(dir / "notes.png"), "my notes");
    EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
    EXPECT_FALSE(fs::exists(dir / "cut.png")) << "a cut PNG was left under the name";
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path() << " was left behind";
}
