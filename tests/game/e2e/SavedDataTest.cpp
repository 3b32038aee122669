// End to end, through the real binary on a fresh data directory: what the game keeps for the
// player survives the app closing at the worst moment, and is private to the player.
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

namespace {
// The saved CurrentLevel as another process sees it now, or 0 before the store has it.
int SavedLevel(const fs::path& file) {
    sqlite3* db = nullptr;
    int level = 0;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 50);
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = 'CurrentLevel'", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            level = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return level;
}
}  // namespace

// Real kills of the game around level 1's finish: the moment level 2 appears in the store, and
// at random moments shortly before and after. Whatever the moment, the race's coins are never
// lost: the next launch finds either level 1 and no coins, or level 2 with the reward paid.
TEST_F(SavedData, AKillAroundTheFinishNeverLosesTheRacesCoins) {
    const fs::path script = fs::temp_directory_path() / ("wildlane-kill-" + std::to_string(::getpid()) + ".script");
    std::ofstream(script) << "wait-for startable 60\ntap BtnStart\nautopilot on\nwait-for finished 240\nwait 5\nquit\n";
    const fs::path file = dir / "prefs.sqlite3";
    // Starts the race; kills the game `offsetMs` after level 2 appears (negative: that long before
    // the moment level 2 appeared in the unkilled run, measured from the start).
    auto raceAndKill = [&](double offsetMs, double finishMs) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        const auto start = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            const std::string command = "exec env SDL_AUDIODRIVER=dummy " + bin + " play --headless --data-dir " + dir.string() + " --script " +
                                        script.string() + " >/dev/null 2>&1";
            execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
        double seenAt = -1;
        while (elapsedMs() < 20000) {
            if (offsetMs < 0 && elapsedMs() >= finishMs + offsetMs) break;
            if (seenAt < 0 && SavedLevel(file) == 2) seenAt = elapsedMs();
            if (seenAt >= 0 && elapsedMs() >= seenAt + offsetMs) break;
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) return seenAt;   // ended by itself (too late a kill)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        return seenAt;
    };
    const double finishMs = raceAndKill(1e9, 0);   // never killed: when level 2 appears
    ASSERT_GT(finishMs, 0) << "the race did not finish";
    std::mt19937 random(25);
    std::uniform_real_distribution<double> around(-0.3 * finishMs, 50);
    std::vector<double> offsets(6, 0.0);   // the moment level 2 appears, six times
    for (int i = 0; i < 8; ++i) offsets.push_back(around(random));
    for (const double offset : offsets) {
        SCOPED_TRACE("killed " + std::to_string(offset) + " ms from the finish");
        raceAndKill(offset, finishMs);
        ASSERT_EQ(Play("wait-for startable 60\nquit\n"), 0);
        const auto prefs = Prefs();
        const int level = prefs.value("CurrentLevel", 1);
        const int coin = prefs.value("Coin", 0);
        if (level == 1) {
            EXPECT_EQ(coin, 0) << prefs.dump();
        } else {
            EXPECT_EQ(level, 2) << prefs.dump();
            EXPECT_TRUE(coin == 500 || coin == 400 || coin == 300) << "the race's coins were lost: " << prefs.dump();
            EXPECT_EQ(prefs.value("PendingReward", -1), 0) << prefs.dump();
        }
    }
    fs::remove(script);
}
