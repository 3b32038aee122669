// The headless script is checked whole when it is loaded: every command, condition and argument,
// every number of seconds finite and bounded, any line ending. A bad line fails before the game
// starts, naming the line and what was expected.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "../../game/e2e/RunCommand.h"
#include "boot/ScriptHooks.h"
#include "boot/ScriptRunner.h"
#include "boot/PetScriptHooks.h"
#include "boot/ZooScriptHooks.h"
#include "engine/core/Engine.h"

namespace {
// Feeds script text to ScriptRunner and checks both what Load refuses and how an accepted script
// ends. The fixture registers three sets of hooks before each of its tests, and LoadError turns
// one load into a string that the tests compare whole. The quit test goes on to step its scripts
// against an engine. The last test stands outside the fixture, since it starts the game binary as
// another process and reads what that prints.
struct Scripts : ::testing::Test {
    void SetUp() override {
        // SetUp runs again for each fixture test, so within one process these calls are repeated
        // and must bear it.
        ScriptHooks::Register();
        ZooScriptHooks::Register();
        PetScriptHooks::Register();
    }
    // Each call uses a new runner, so one script leaves nothing behind in it for the next. An
    // empty answer means that Load returned true.
    std::string LoadError(const std::string& text) {
        ScriptRunner runner;
        std::string error;
        return runner.Load(text, error) ? "" : error;
    }
};
}  // namespace

TEST_F(Scripts, AGoodScriptLoadsWhateverItsLineEndings) {
    // Only loading happens here: no engine exists and nothing is stepped, so the popup, level and
    // animal named need not be there.
    const char* good = "# a comment\nwait-for startable 60\nautopilot on\nautopilot on 0.45\nwait 1.5\nwait-for level 2\nwait-for popup EndView 30\n"
                       "walk-to HORSE\njoystick 0 1 0.5\nfocus lost\nwait-for pet-time 124 5\nwait-for animal 2 1\nquit\n";
    EXPECT_EQ(LoadError(good), "");
    // CR-only and CRLF files are many lines, not one: the bad second line is found as line 2.
    EXPECT_EQ(LoadError("wait 0\rwait-for nothing\r"), "line 2: unknown condition \"nothing\" (expected animal, enclosure, finished, level, pet-time, popup, racing, scene, startable, visible)");
    EXPECT_EQ(LoadError("wait 0\r\nautopilot maybe\r\n"), "line 2: expected \"autopilot on [SECONDS]\" (SECONDS 0..10) or \"autopilot off\"");
}

TEST_F(Scripts, EveryBadLineIsRefusedAtLoadNamingTheLine) {
    struct Row {
        const char* line;
        const char* error;   // after "line 2: "
    };
    // 1e308 and 2147483648 are finite, so it takes the upper bound of 3600 to refuse them. For
    // autopilot 11 and -0.1 lie just outside 0..10.
    const Row rows[] = {
        // Waits that would never end.
        {"wait inf", "wait: \"inf\" is not a number of seconds from 0 to 3600"},
        {"wait 1e308", "wait: \"1e308\" is not a number of seconds from 0 to 3600"},
        {"wait 2147483648", "wait: \"2147483648\" is not a number of seconds from 0 to 3600"},
        {"wait -1", "wait: \"-1\" is not a number of seconds from 0 to 3600"},
        {"wait-for racing nan", "wait-for racing: limit \"nan\" is not a number of seconds from 0 to 3600"},
        // Arguments that were only checked when the line ran.
        {"autopilot maybe", "expected \"autopilot on [SECONDS]\" (SECONDS 0..10) or \"autopilot off\""},
        {"autopilot on soon", "expected \"autopilot on [SECONDS]\" (SECONDS 0..10) or \"autopilot off\", got \"soon\""},
        {"autopilot on 11", "expected \"autopilot on [SECONDS]\" (SECONDS 0..10) or \"autopilot off\", got \"11\""},
        {"autopilot on -0.1", "expected \"autopilot on [SECONDS]\" (SECONDS 0..10) or \"autopilot off\", got \"-0.1\""},
        {"autopilot off 1", "expected \"autopilot on [SECONDS]\" (SECONDS 0..10) or \"autopilot off\""},
        {"wait-for popup Shop", "wait-for popup: expected \"popup NAME\""},
        {"wait-for level two", "wait-for level: expected \"level N\" (N a whole number)"},
        {"wait-for startable now 5", "wait-for startable: expected 0 argument(s) and an optional limit in seconds"},
        {"wait-for animal 3", "wait-for animal: expected \"animal 0|1|2\""},
        {"wait-for animal HORSE", "wait-for animal: expected \"animal 0|1|2\""},
        {"wait-for scene beach", "wait-for scene: expected \"scene main|zoo\""},
        {"walk-to DRAGON", "expected \"walk-to ANIMAL\""},
        {"joystick 0 0 1", "joystick: expected a direction other than (0, 0)"},
        {"joystick 1 0 forever", "expected \"joystick X Y SECONDS\" (finite numbers)"},
        {"focus maybe", "expected \"focus lost|gained\""},
        {"quit now", "expected \"quit\" alone"},
        {"dance", "unknown command \"dance\""},
    };
    for (const Row& row : rows) EXPECT_EQ(LoadError(std::string("wait 0\n") + row.line + "\nquit\n"), std::string("line 2: ") + row.error) << row.line;
}

TEST_F(Scripts, AnEndByQuitIsToldApartFromAnEndByTheLastLine) {
    // A browser hands the game to the player when a script just runs out, and stops on quit.
    engine::Engine engine;
    struct Row {
        const char* script;
        bool quit, failed;
    };
    // In the last row the limit of 0 seconds runs out without level 99, so the script fails before
    // its quit is reached and only failed is true.
    for (const Row& row : {Row{"wait 0\nquit\n", true, false}, Row{"wait 0\n", false, false}, Row{"# only a comment\n", false, false},
                           Row{"wait-for level 99 0\nquit\n", false, true}}) {
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load(row.script, error)) << error;
        // The cap of ten frames keeps a script that does not end from hanging the test; the
        // Finished check then fails instead.
        for (int frame = 0; frame < 10 && runner.Step(); ++frame) engine.Frame();
        EXPECT_TRUE(runner.Finished()) << row.script;
        EXPECT_EQ(runner.Quit(), row.quit) << row.script;
        EXPECT_EQ(runner.Failed(), row.failed) << row.script;
    }
}

TEST(ScriptsThroughTheGame, ABadScriptStopsThePlayBeforeTheGameStarts) {
    // The process id keeps test processes running side by side from sharing one file.
    const std::string file = ::testing::TempDir() + "bad-" + std::to_string(::getpid()) + ".script";
    FILE* f = std::fopen(file.c_str(), "w");
    std::fputs("wait 1\nscreenshot\n", f);
    // Closing flushes the buffered text, so the command below finds both lines on disk.
    std::fclose(f);
    int status = 0;
    // The dummy driver spares SDL a sound device, and 2>&1 puts the error output into out as well.
    const std::string out = RunCommand(std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " play --headless --script " + file + " 2>&1", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("line 2: expected \"screenshot FILE\""), std::string::npos) << out;
    EXPECT_EQ(out.find("Wildlane starting"), std::string::npos) << "the game started before the script was refused";
}
