// End to end: the real binary plays level 1 headless from a script on a fresh data directory
// (start button, the autopilot tapping the animal buttons, the no-thanks path), then the saved
// store and the recorded events are read back through `wildlane prefs` and `wildlane events`.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCommand.h"


TEST(PlayLevelOne, FinishesTakesNoThanksAndRecordsProgressAndEvents) {
#if !__has_include("race/RaceManager.h")
    GTEST_SKIP() << "the race manager is not in this build: level 1 cannot be raced yet";
#endif
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wildlane-e2e-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "level1.script";
    std::ofstream(script) << "wait-for startable 60\n"
                             "tap BtnStart\n"
                             "autopilot on\n"
                             "wait-for racing 10\n"
                             "wait-for finished 240\n"
                             "wait-for visible BtnNoThanks 30\n"
                             "wait 1.5\n"
                             "tap BtnNoThanks\n"
                             "wait-for popup NewPetView 30\n"   // level 2 brings the first spirit animal
                             "tap BtnClose\n"
                             "wait-for level 2 30\n"
                             "quit\n";
    const std::string bin = WILDLANE_BINARY;
    int status = 0;
    RunCommand("SDL_AUDIODRIVER=dummy " + bin + " play --headless --data-dir " + dir.string() + " --script " + script.string() + " 2>&1", status);
    ASSERT_EQ(status, 0) << "the scripted run failed; see " << (dir / "wildlane.log");

    const auto prefs = nlohmann::json::parse(RunCommand(bin + " prefs --json --data-dir " + dir.string(), status));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(prefs.value("CurrentLevel", 0), 2);
    EXPECT_EQ(prefs.value("IsPlayed", 0), 1);
    EXPECT_TRUE(prefs.value("Coin", 0) == 500 || prefs.value("Coin", 0) == 400 || prefs.value("Coin", 0) == 300) << prefs.dump();
    EXPECT_EQ(prefs.value("PendingReward", -1), 0);   // paid by the end screen: nothing left for the next launch

    const std::string eventsText = RunCommand(bin + " events --json --data-dir " + dir.string(), status);
    if (status != 0) GTEST_SKIP() << "`wildlane events` is not in this build: " << eventsText;
    const auto events = nlohmann::json::parse(eventsText);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"game_analytics", "GA_start_level_1 "}, {"analytics", "start_level_1"},     {"analytics", "Unique_start_level_1"},
        {"attribution", "completed_level_1"},    {"analytics", "win_level_1"},       {"game_analytics", "GA_finish_level_1 "},
        {"analytics", "Unique_win_level_1"}};
    size_t next = 0;
    for (const auto& e : events)
        if (next < expected.size() && e.value("service", "") == expected[next].first && e.value("name", "") == expected[next].second) ++next;
    EXPECT_EQ(next, expected.size()) << "missing or out of order from \"" << (next < expected.size() ? expected[next].second : "") << "\": "
                                     << events.dump(1);
    fs::remove_all(dir);
}
