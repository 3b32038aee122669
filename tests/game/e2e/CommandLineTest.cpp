// The command line refuses values it cannot use with one line naming the option, instead of
// wrapping or ignoring them.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "RunCommand.h"

// Each row runs the binary in a process of its own and must give a non-zero exit status, the
// expected name in the output and at most two line ends, so a usage text of several lines fails
// the row.
TEST(CommandLine, OutOfRangeNumbersAreRefusedNamingTheOption) {
    struct Row {
        const char* args;
        // Text the message has to contain. In the `--set` rows this is the key, such as Coin,
        // because one `--set` flag can carry different keys.
        const char* option;
    };
    // The quotes in `--data-dir ''` are for the shell, which passes on an empty argument; without
    // them the option would have no value at all. 99999999999 is above 2147483647, the largest
    // 32-bit int, and -99999999999 is below the smallest. The `--set` rows name a folder that does
    // not exist, and a complaint about that folder alone would not contain the key.
    const Row rows[] = {
        {"sim --levels 1 --seed -1", "--seed"},          // wrapped to 18446744073709551615 and ran
        {"play --headless --width -5 --max-seconds 0", "--width"},   // was silently ignored
        {"sim --levels 1 --seeds 0", "--seeds"},
        {"sim --levels 1-2 --jobs 0", "--jobs"},
        {"sim --levels 1-2 --jobs many", "--jobs"},
        {"play --headless --bench-frames -5", "--bench-frames"},                 // ran for ever
        {"play --headless --max-seconds -1", "--max-seconds"},                   // meant "no limit"
        {"play --headless --max-seconds nan", "--max-seconds"},
        {"sim --levels 1-1000000", "--levels"},                                   // was accepted
        {"sim --levels 1 --reaction nan", "--reaction"},
        {"play --headless --max-seconds 1 --data-dir ''", "--data-dir"},         // used the player's own profile
        {"prefs --data-dir ''", "--data-dir"},
        {"events --data-dir ''", "--data-dir"},
        {"prefs --data-dir /nonexistent/wildlane --set Coin=99999999999", "Coin"},   // stored as a text read as 0
        {"prefs --data-dir /nonexistent/wildlane --set CurrentLevel=0", "CurrentLevel"},
        {"prefs --data-dir /nonexistent/wildlane --set CurrentLevel=two", "CurrentLevel"},
        {"prefs --data-dir /nonexistent/wildlane --set Other=-99999999999", "Other"},
    };
    for (const Row& row : rows) {
        int status = 0;
        const std::string out = RunCommand(std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " " + row.args + " 2>&1", status);
        EXPECT_NE(status, 0) << row.args;
        EXPECT_NE(out.find(row.option), std::string::npos) << row.args << ": " << out;
        EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 2) << out;
    }
}

// Both commands have to quote the path they were given, and `--json` does not excuse them from the
// plain message. With 2>&1 it may come on either stream.
TEST(CommandLine, ReadingADataDirectoryThatIsNotThereIsAnError) {
    for (const char* command : {"prefs", "events"}) {
        int status = 0;
        const std::string out = RunCommand(std::string(WILDLANE_BINARY) + " " + command + " --json --data-dir /nonexistent/wildlane 2>&1", status);
        EXPECT_NE(status, 0) << command;
        EXPECT_NE(out.find("no data directory /nonexistent/wildlane"), std::string::npos) << command << ": " << out;
    }
}

// The folder is emptied once, before the loop, so both runs write to the same place and only `-v`
// differs between them. The comparison with infoOnConsole checks both directions: the start line
// must be missing without the flag and present with it.
TEST(CommandLine, APlainRunKeepsTheConsoleQuietAndTheLogFileTellsWhatHappened) {
    const std::string dir = ::testing::TempDir() + "wildlane-quiet-console-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    struct Row { const char* flags; bool infoOnConsole; };
    for (const Row& r : {Row{"", false}, Row{" -v", true}}) {
        int status = 0;
        const std::string out = RunCommand(std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " play --headless --max-seconds 3 --data-dir " +
                                               dir + r.flags + " 2>&1",
                                           status);
        EXPECT_EQ(status, 0) << out;
        EXPECT_EQ(out.find("[info] Wildlane starting") != std::string::npos, r.infoOnConsole) << r.flags << ": " << out;
        if (!r.infoOnConsole) {
            // Stricter than the check above: without `-v` a warning or a stray line of any kind
            // fails too.
            EXPECT_EQ(out, "");
        }
    }
    // Read only after both processes have ended, so nothing is still being written to the log.
    std::ifstream log(dir + "/wildlane.log");
    const std::string kept((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(kept.find("[info] Wildlane starting"), std::string::npos);
    EXPECT_EQ(kept.find("remote configuration fetch failed"), std::string::npos) << "no source set is no failure";
    std::filesystem::remove_all(dir);

    int status = 0;
    const std::string version = RunCommand(std::string(WILDLANE_BINARY) + " --version", status);
    EXPECT_EQ(status, 0);
    // rfind with position 0 can match only at the very start, which makes this a prefix test:
    // "wildlane 1" passes, "the wildlane 1" does not.
    EXPECT_EQ(version.rfind("wildlane ", 0), 0u) << version;
}

TEST(CommandLine, DevShowsTheLevelJumpThatAScriptTypesInto) {
    const std::string dir = ::testing::TempDir() + "wildlane-dev-jump-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string script = dir + "/jump.script";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the binary reads it. The level typed and the level waited for must stay the same
    // number, here 4; otherwise the run cannot reach its `quit` as intended.
    std::ofstream(script) << "wait-for startable 60\ntype TestLevelInput 4\ntap BtnTestLevel\nwait-for level 4 30\nquit\n";
    int status = 0;
    // Kept without `--dev` and without the redirection so that the two runs below differ in that
    // flag alone.
    const std::string run = std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " play --headless --data-dir " + dir + " --script " + script;
    const std::string out = RunCommand(run + " --dev 2>&1", status);
    EXPECT_EQ(status, 0) << out;
    RunCommand(run + " 2>&1", status);   // without --dev there is no field to type into
    EXPECT_NE(status, 0);
    std::filesystem::remove_all(dir);
}

// Three steps that build on each other: an unknown language is refused, a known one is accepted
// and stored in the folder, and `sim` takes the flag as well.
TEST(CommandLine, LangChoosesTheLanguageAndKeepsItAndAnUnknownOneIsRefusedByName) {
    const std::string dir = ::testing::TempDir() + "wildlane-lang-" + std::to_string(::getpid());
    std::filesystem::remove_all(dir);
    const std::string bin = std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY;
    int status = 0;
    std::string out = RunCommand(bin + " play --headless --lang fr --data-dir " + dir + " --max-seconds 0.1 2>&1", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("--lang"), std::string::npos) << out;
    EXPECT_NE(out.find("unknown language \"fr\" (expected one of zh, en)"), std::string::npos) << out;

    RunCommand(bin + " play --headless --lang en --data-dir " + dir + " --max-seconds 0.1 2>&1", status);
    EXPECT_EQ(status, 0);
    // A new process reads the folder after the game has exited, so the language can only come from
    // what was saved.
    out = RunCommand(std::string(WILDLANE_BINARY) + " prefs --data-dir " + dir + " 2>&1", status);
    EXPECT_NE(out.find("Language = \"en\""), std::string::npos) << out;

    // Stderr is dropped, so the row has to be on standard output. No data folder is passed here,
    // so the choice saved above is not what this run is pointed at.
    out = RunCommand(bin + " sim --levels 1 --lang en 2>/dev/null", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("* You"), std::string::npos) << "the human's row in English: " << out;
    std::filesystem::remove_all(dir);
}
