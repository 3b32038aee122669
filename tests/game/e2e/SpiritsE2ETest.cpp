// End to end: the real binary on a fresh data directory plays level 1 (which announces the first
// spirit animal after the end screen), opens the spirit list, takes the free spirit animal, starts
// the race and loses focus; the store and the events are read back. A second run of the process
// resumes the count-down from the time the focus loss saved.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCommand.h"

namespace {

namespace fs = std::filesystem;

struct GameRuns {
    fs::path dir;
    std::string bin = WILDLANE_BINARY;
    int Play(const std::string& name, const std::string& script) {
        const fs::path file = dir / (name + ".script");
        std::ofstream(file) << script;
        int status = 0;
        RunCommand("SDL_AUDIODRIVER=dummy " + bin + " play --headless --data-dir " + dir.string() + " --settings " +
                       (dir / "settings.json").string() + " --script " + file.string() + " 2>&1",
                   status);
        return status;
    }
    nlohmann::json Json(const std::string& command) {
        int status = 0;
        const std::string out = RunCommand(bin + " " + command + " --json --data-dir " + dir.string(), status);
        EXPECT_EQ(status, 0) << out;
        return nlohmann::json::parse(out);
    }
};

}  // namespace

TEST(SpiritsEndToEnd, AFreeSpiritAnimalRidesAlongAndItsTimeResumesAfterARestart) {
    GameRuns run;
    run.dir = fs::temp_directory_path() / ("wildlane-e2e-spirits-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(run.dir);
    fs::create_directories(run.dir);
    // No interstitial fill: the ad after the new-spirit popup would cover the start panel for its latency.
    std::ofstream(run.dir / "settings.json") << R"({"adsInterstitialFill": false})";

    ASSERT_EQ(run.Play("take", "wait-for startable 60\n"
                               "tap BtnStart\n"
                               "autopilot on\n"
                               "wait-for finished 240\n"
                               "wait-for visible BtnNoThanks 30\n"
                               "wait 1.5\n"
                               "tap BtnNoThanks\n"
                               "wait-for popup NewPetView 30\n"
                               "tap BtnClose\n"
                               "wait-for level 2 30\n"
                               "wait-for startable 60\n"
                               "tap BtnPet\n"
                               "wait-for popup PetView 10\n"
                               "tap ItemPet1\n"
                               "wait-for pet-time 299 2\n"
                               "tap BtnClose\n"
                               "wait 0.5\n"
                               "tap BtnStart\n"
                               "wait-for racing 10\n"
                               "wait 3.5\n"
                               "focus lost\n"
                               "quit\n"),
              0)
        << "see " << (run.dir / "wildlane.log");
    const auto prefs = run.Json("prefs");
    EXPECT_EQ(prefs.value("CurrentPet", 0), 1) << prefs.dump();
    EXPECT_EQ(prefs.value("PetUsed_1", 0), 1);
    EXPECT_EQ(prefs.value("IsShowNewPet_1", 0), 1);
    const int saved = prefs.value("CachePetTime", 0);
    EXPECT_GE(saved, 290);
    EXPECT_LE(saved, 296);
    std::vector<std::string> names;
    for (const auto& e : run.Json("events"))
        if (e.value("service", "") == "analytics") names.push_back(e.value("name", ""));
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    EXPECT_LT(at("First_spirit"), at("Free_spirit_1"));
    EXPECT_LT(at("Free_spirit_1"), static_cast<long>(names.size()));
    EXPECT_LT(at("Free_spirit_1"), at("start_level_2")) << "taken before the race";

    // The process ended; a new one resumes at the saved time: the first tick shows one second less.
    ASSERT_EQ(run.Play("resume", "wait-for pet-time " + std::to_string(saved - 1) + " 2\nwait 1.2\nquit\n"), 0)
        << "see " << (run.dir / "wildlane.log");
    const auto after = run.Json("prefs");
    EXPECT_EQ(after.value("CurrentPet", 0), 1);
    // Not counted while closed; the second run's own seconds (about two) saved as it quit.
    EXPECT_LE(after.value("CachePetTime", 0), saved - 2) << "the time played in the second run was given back";
    EXPECT_GE(after.value("CachePetTime", 0), saved - 3);
    fs::remove_all(run.dir);
}

TEST(SpiritsEndToEnd, EveryWayARunEndsSavesTheTimeLeft) {
    // A spirit animal with 300 s saved; each run plays about 5 s and ends its own way. Whatever the
    // way, the next launch must not get those seconds back.
    struct Row { const char* way; std::string command; };
    const std::string bin = WILDLANE_BINARY;
    const fs::path dir = fs::temp_directory_path() / ("wildlane-e2e-leave-" + std::to_string(::getpid()));
    const fs::path script = fs::temp_directory_path() / ("wildlane-e2e-leave-" + std::to_string(::getpid()) + ".script");
    std::ofstream(script) << "wait-for scene main 60\nwait 5\nquit\n";
    const std::string env = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ";
    const std::string data = " --data-dir " + dir.string();
    const Row rows[] = {
        {"the script's quit", env + bin + " play --headless" + data + " --script " + script.string()},
        {"the end of --max-seconds", env + bin + " play --headless" + data + " --max-seconds 16"},
        // A closed window reaches the game as SDL's quit event, which SIGTERM raises too.
        {"a closed window", "(" + env + bin + " play --width 270 --height 480" + data + " & pid=$!; sleep 6; kill -TERM $pid; wait $pid)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.way);
        fs::remove_all(dir);
        int status = 0;
        RunCommand(bin + " prefs" + data + " --set CurrentPet=3 --set CachePetTime=300", status);
        ASSERT_EQ(status, 0);
        RunCommand(r.command + " >/dev/null 2>&1", status);
        ASSERT_EQ(status, 0) << "see " << (dir / "wildlane.log");
        const std::string out = RunCommand(bin + " prefs --json" + data, status);
        const auto prefs = nlohmann::json::parse(out);
        EXPECT_EQ(prefs.value("CurrentPet", 0), 3);
        const int left = prefs.value("CachePetTime", 0);
        EXPECT_LT(left, 298) << "the seconds played were not saved";
        EXPECT_GT(left, 270);
    }
    fs::remove_all(dir);
    fs::remove(script);
}
