// End to end, through the real binary on a fresh data directory: what the game keeps for the
// player survives the app closing at the worst moment, and is private to the player.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "RunCommand.h"

namespace fs = std::filesystem;

namespace {

struct SavedData : ::testing::Test {
    fs::path dir;
    const std::string bin = WILDLANE_BINARY;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wildlane-saved-" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Runs the game headless on `script`; the process ends when the script quits.
    int Play(const std::string& script, const std::string& prefix = "") {
        const fs::path file = fs::temp_directory_path() / ("wildlane-saved-" + std::to_string(::getpid()) + ".script");
        std::ofstream(file) << script;
        int status = 0;
        RunCommand(prefix + "SDL_AUDIODRIVER=dummy " + bin + " play --headless --data-dir " + dir.string() + " --script " + file.string() + " 2>&1",
                   status);
        fs::remove(file);
        return status;
    }
    nlohmann::json Prefs() {
        int status = 0;
        const std::string out = RunCommand(bin + " prefs --json --data-dir " + dir.string(), status);
        EXPECT_EQ(status, 0) << out;
        return nlohmann::json::parse(out);
    }
};

}  // namespace

TEST_F(SavedData, ARaceRewardLeftOnTheEndScreenIsPaidAtTheNextLaunchOnce) {
    // The app closes while the end screen is up: the level is saved, the coins are not paid yet.
    ASSERT_EQ(Play("wait-for startable 60\ntap BtnStart\nautopilot on\nwait-for finished 240\nquit\n"), 0);
    auto prefs = Prefs();
    ASSERT_EQ(prefs.value("CurrentLevel", 0), 2);
    EXPECT_EQ(prefs.value("Coin", 0), 0);
    const int reward = prefs.value("PendingReward", 0);
    ASSERT_TRUE(reward == 500 || reward == 400 || reward == 300) << prefs.dump();

    ASSERT_EQ(Play("wait-for startable 60\nquit\n"), 0);
    prefs = Prefs();
    EXPECT_EQ(prefs.value("Coin", 0), reward);
    EXPECT_EQ(prefs.value("PendingReward", -1), 0);

    ASSERT_EQ(Play("wait-for startable 60\nquit\n"), 0);   // never twice
    EXPECT_EQ(Prefs().value("Coin", 0), reward);
}

TEST_F(SavedData, TheDataDirectoryAndItsFilesArePrivateWhateverTheUmask) {
    ASSERT_EQ(Play("wait 1\nquit\n", "umask 000; "), 0);
    const auto mode = [](const fs::path& p) { return fs::status(p).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(dir), fs::perms::owner_all);
    for (const char* file : {"prefs.sqlite3", "events.sqlite3", "wildlane.log"})
        EXPECT_EQ(mode(dir / file), fs::perms::owner_read | fs::perms::owner_write) << file;
}
