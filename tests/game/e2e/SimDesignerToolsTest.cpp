// The sim's tools for tuning content: racing with a player's saved zoo levels and spirit animal
// (`--data-dir`), and the difficulty curve (`--curve`).
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCommand.h"

namespace {
const std::string WILDLANE = std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY;

struct TempDir {
    std::string path;
    TempDir() {
        char pattern[] = "/tmp/wildlane-simtools-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

double PlayerTime(const std::string& json) {
    const nlohmann::json out = nlohmann::json::parse(json);
    for (const auto& r : out["levels"][0]["racers"])
        if (r["is_player"].get<bool>()) return r["finish_time"].get<double>();
    return 0;
}
}  // namespace

TEST(SimDesignerTools, ADataDirRacesWithItsZooLevelsAndSpiritAnimalAndLeavesItsStoreAlone) {
    TempDir dir;
    int status = 0;
    RunCommand(WILDLANE + " prefs --data-dir " + dir.path +
                   " --set Level_MONKEY=2 --set Level_HORSE=2 --set Level_FISH=2 --set CurrentPet=1 --set CachePetTime=5 >/dev/null 2>&1",
               status);
    ASSERT_EQ(status, 0);
    const std::string before = RunCommand(WILDLANE + " prefs --json --data-dir " + dir.path + " 2>/dev/null", status);
    const std::string sim = WILDLANE + " sim --jobs 1 --json --levels 2 ";
    const std::string plain = RunCommand(sim + "2>/dev/null", status);
    ASSERT_EQ(status, 0) << plain;
    const std::string upgraded = RunCommand(sim + "--data-dir " + dir.path + " 2>/dev/null", status);
    ASSERT_EQ(status, 0) << upgraded;
    // x1.10 from the zoo and x1.05 from the spirit animal, which stays active although its saved
    // time (5 s) is shorter than the race.
    const double ratio = PlayerTime(upgraded) / PlayerTime(plain);
    EXPECT_LT(ratio, 0.92) << PlayerTime(plain) << " -> " << PlayerTime(upgraded);
    EXPECT_GT(ratio, 0.75);
    EXPECT_EQ(RunCommand(WILDLANE + " prefs --json --data-dir " + dir.path + " 2>/dev/null", status), before);

    TempDir empty;
    const std::string refused = RunCommand(sim + "--data-dir " + empty.path + " 2>&1", status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_NE(refused.find("no saved data there"), std::string::npos) << refused;
}

TEST(SimDesignerTools, TheCurveFindsTheReactionAtWhichThePlayerWinsHalfTheRaces) {
    int status = 0;
    const std::string out = RunCommand(WILDLANE + " sim --curve --json --levels 1,2 --seeds 3 --jobs 2 2>/dev/null", status);
    ASSERT_EQ(status, 0) << out;
    const nlohmann::json curve = nlohmann::json::parse(out);
    ASSERT_EQ(curve["levels"].size(), 2u);
    const auto reactions = curve["reactions"];
    for (const auto& level : curve["levels"]) {
        const double breakEven = level["break_even"].get<double>();
        EXPECT_EQ(level["bound"], "") << level;
        EXPECT_GT(breakEven, 0.3) << level;
        EXPECT_LT(breakEven, 4.0) << level;
        ASSERT_EQ(level["win_rates"].size(), reactions.size());
        // The fixed reactions agree with the search: at least half won at those well below the
        // break-even, fewer than half at those well above it.
        for (size_t k = 0; k < reactions.size(); ++k) {
            const double r = reactions[k].get<double>(), win = level["win_rates"][k].get<double>();
            if (r >= 0.3 && r < breakEven - 0.05) {
                EXPECT_GE(win, 0.5) << level;
            }
            if (r > breakEven + 0.05) {
                EXPECT_LT(win, 0.5) << level;
            }
        }
        EXPECT_GT(level["autopilot_time"].get<double>(), 5.0);
        EXPECT_GT(level["rival_time"].get<double>(), level["autopilot_time"].get<double>()) << "the autopilot wins at 0.3 s";
    }
}
