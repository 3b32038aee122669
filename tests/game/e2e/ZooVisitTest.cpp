// End to end: the real binary on a fresh data directory prepared by `wildlane prefs --set`
// (race level 5, 1,000 coins): the zoo button, a walk to the horse, three feeds (the first
// threshold is 300), back to the race; the store and the recorded events are read back, and the
// horse of the next race runs 1.05 x its level-0 speed on that same store.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCommand.h"

#include "../racer/RacerTestScene.h"
#include "art/AnimalMeshes.h"
#include "engine/storage/PlayerPrefs.h"

namespace fs = std::filesystem;

namespace {

struct ZooVisit : ::testing::Test {
    fs::path dir;
    std::string bin = WILDLANE_BINARY;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("wildlane-zoo-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    int Play(const std::string& script) {
        std::ofstream(dir / "zoo.script") << script;
        int status = 0;
        RunCommand("SDL_AUDIODRIVER=dummy " + bin + " play --headless --data-dir " + dir.string() + " --script " + (dir / "zoo.script").string() +
                       " 2>&1",
                   status);
        return status;
    }
    std::string Log() const {
        std::ifstream in(dir / "wildlane.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The horse's speed on flat land once it has settled, on the store of `dataDir`.
float HorseSpeed(const std::string& dataDir, int level) {
    RacerTestScene scene("racer_flat.json", dataDir);   // the horse is the first animal
    AnimalMeshes::RegisterMaterials();
    if (level >= 0) engine::PlayerPrefs::SetInt("Level_HORSE", level);
    PlayerController* racer = scene.AddRacer(true);
    racer->StartRace();
    scene.engine.RunFor(1.5);
    return racer->Speed();
}

}  // namespace

TEST_F(ZooVisit, FeedsTheHorseThreeTimesAndTheNextRaceRunsFiveInAHundredFaster) {
    int status = 0;
    RunCommand(bin + " prefs --set CurrentLevel=5 --set Coin=1000 --data-dir " + dir.string(), status);
    ASSERT_EQ(status, 0);
    const int played = Play(
        "wait-for popup RateView 60\n"   // level 5 asks for a rating first
        "tap BtnClose\n"
        "wait-for visible BtnZoo 30\n"   // the zoo tutorial points at it
        "wait 1.5\n"                      // the rating popup has closed
        "tap BtnZoo\n"
        "wait-for scene zoo 30\n"
        "walk-to HORSE\n"
        "wait-for enclosure HORSE 5\n"
        "wait 0.5\n"
        "tap BtnFeed\n"
        "wait 0.7\n"
        "tap BtnFeed\n"
        "wait 0.7\n"
        "tap BtnFeed\n"
        "wait 1\n"
        "tap BtnBack\n"
        "wait-for scene main 30\n"
        "quit\n");
    ASSERT_EQ(played, 0) << Log();

    const auto prefs = nlohmann::json::parse(RunCommand(bin + " prefs --json --data-dir " + dir.string(), status));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(prefs.value("Level_HORSE", -1), 1);
    EXPECT_EQ(prefs.value("Invested_HORSE", -1), 0);
    EXPECT_EQ(prefs.value("Coin", -1), 700);
    EXPECT_EQ(prefs.value("IsVisited_HORSE", 0), 1);

    const auto events = nlohmann::json::parse(RunCommand(bin + " events --json --data-dir " + dir.string(), status));
    ASSERT_EQ(status, 0);
    std::vector<std::string> zoo;
    for (const auto& e : events) {
        const std::string name = e.value("name", "");
        if (e.value("service", "") == "analytics" && (name.rfind("Upgrade_", 0) == 0 || name.rfind("Level_", 0) == 0)) zoo.push_back(name);
    }
    const std::vector<std::string> expected = {"Upgrade_HORSE", "Upgrade_HORSE", "Level_2_HORSE", "Upgrade_HORSE"};
    EXPECT_EQ(zoo, expected) << "the third feed levels up before it reports itself";

    const float upgraded = HorseSpeed(dir.string(), -1);   // as the zoo left it
    const float plain = HorseSpeed("", 0);
    ASSERT_GT(plain, 0.0f);
    EXPECT_NEAR(upgraded / plain, 1.05f, 1e-3f);
}

TEST_F(ZooVisit, AWalkToAClosedEnclosureFailsAndSaysWhy) {
    int status = 0;
    RunCommand(bin + " prefs --set CurrentLevel=3 --data-dir " + dir.string(), status);
    ASSERT_EQ(status, 0);
    EXPECT_NE(Play("wait-for visible BtnZoo 60\nwait 1.5\ntap BtnZoo\nwait-for scene zoo 30\nwalk-to ELEPHANT\nquit\n"), 0);
    EXPECT_NE(Log().find("the ELEPHANT enclosure is closed (it opens at race level 4; the race level is 3)"), std::string::npos) << Log();
}

TEST_F(ZooVisit, PrefsSetWritesIntegersAndStringsAndABadArgumentWritesNothing) {
    int status = 0;
    const std::string out = RunCommand(bin + " prefs --set A=1 --set =2 --data-dir " + dir.string() + " 2>&1", status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("\"=2\": the key is empty"), std::string::npos) << out;
    RunCommand(bin + " prefs --set B --data-dir " + dir.string() + " 2>&1", status);
    EXPECT_NE(status, 0);
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite3")) << "nothing was written";

    RunCommand(bin + " prefs --set Offset=-3 --set CurrentLevel=+7 --set Name=Ann=B --set Note= --set N=12x --data-dir " + dir.string(), status);
    ASSERT_EQ(status, 0);
    const auto prefs = nlohmann::json::parse(RunCommand(bin + " prefs --json --data-dir " + dir.string(), status));
    EXPECT_EQ(prefs["Offset"], -3);
    EXPECT_EQ(prefs["CurrentLevel"], 7);
    EXPECT_EQ(prefs["Name"], "Ann=B");
    EXPECT_EQ(prefs["Note"], "");
    EXPECT_EQ(prefs["N"], "12x");
}
