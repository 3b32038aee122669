// The command line refuses values it cannot use with one line naming the option, instead of
// wrapping or ignoring them.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "RunCommand.h"

TEST(CommandLine, OutOfRangeNumbersAreRefusedNamingTheOption) {
    struct Row {
        const char* args;
        const char* option;
    };
    const Row rows[] = {
        {"sim --levels 1 --seed -1", "--seed"},          // wrapped to 18446744073709551615 and ran
        {"play --headless --width -5 --max-seconds 0", "--width"},   // was silently ignored
        {"sim --levels 1 --seeds 0", "--seeds"},
    };
    for (const Row& row : rows) {
        int status = 0;
        const std::string out = RunCommand(std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " " + row.args + " 2>&1", status);
        EXPECT_NE(status, 0) << row.args;
        EXPECT_NE(out.find(row.option), std::string::npos) << row.args << ": " << out;
        EXPECT_LE(std::count(out.begin(), out.end(), '\n'), 2) << out;
    }
}

TEST(CommandLine, ReadingADataDirectoryThatIsNotThereIsAnError) {
    for (const char* command : {"prefs", "events"}) {
        int status = 0;
        const std::string out = RunCommand(std::string(WILDLANE_BINARY) + " " + command + " --json --data-dir /nonexistent/wildlane 2>&1", status);
        EXPECT_NE(status, 0) << command;
        EXPECT_NE(out.find("no data directory /nonexistent/wildlane"), std::string::npos) << command << ": " << out;
    }
}
