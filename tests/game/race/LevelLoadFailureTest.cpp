// A level whose file is broken, in a copy of the assets folder: the game shows which file and
// field failed, in the player's language, over a lifted cover, and offers the ways on (the same
// level again, or back to the last level below it that loads); a script's wait for the start
// fails at once, with the reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "../GameTestScene.h"
#include "../e2e/RunCommand.h"
#include "boot/ScriptHooks.h"
#include "boot/ScriptRunner.h"
#include "core/Strings.h"
#include "core/UserData.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "ui/LoadErrorView.h"
#include "ui/SplashScreen.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// A copy of the assets whose map 03 names a terrain kind that does not exist.
struct BrokenLevelCopy {
    // The process id keeps two test programs running at once out of each other's folder. Within
    // one process each copy uses the same path, so two must not be alive together.
    fs::path dir = fs::temp_directory_path() / ("wildlane-broken-level-" + std::to_string(::getpid()));
    fs::path file = dir / "levels" / "Level03.json";
    // Text of the unbroken file, read before the first Break. Break and Mend both start from it
    // and not from the disk, so they can follow each other in any order and any number of times.
    std::string good;
    BrokenLevelCopy() {
        // A run that was killed may have left this folder behind, and fs::copy without an
        // overwrite option fails on files that already exist.
        fs::remove_all(dir);
        // Root() must still be the real assets folder here, so a copy has to be constructed before
        // SetRoot points at it.
        fs::copy(engine::Resources::Root(), dir, fs::copy_options::recursive);
        std::ifstream in(file);
        good.assign(std::istreambuf_iterator<char>(in), {});
        Break();
    }
    ~BrokenLevelCopy() { fs::remove_all(dir); }
    void Break() {
        nlohmann::json level = nlohmann::json::parse(good);
        // The index counts from zero, so this is the second segment, and the tests look for the
        // same path, segments[1]._speedModifyer, in the message.
        level["segments"][1]["_speedModifyer"] = "LAVA";
        // The unnamed stream closes at the end of the statement, so the whole text is on disk
        // before a level load reads it.
        std::ofstream(file) << level.dump(1);
    }
    void Mend() { std::ofstream(file) << good; }
};

// Runs the game on the broken copy inside this process. The resource root is static state, so
// SetUp redirects it before the game exists and TearDown puts it back after the game is gone. The
// copy is a member and is deleted later still, when the fixture is destroyed.
struct BrokenLevel : ::testing::Test {
    BrokenLevelCopy assets;
    // Taken while the fixture is constructed, before SetUp changes the root.
    std::string realRoot = engine::Resources::Root();
    // Held by pointer so that its construction can wait until SetRoot has run; a plain member
    // would be built before SetUp.
    std::unique_ptr<GameTestScene> game;
    UIManager* ui = nullptr;
    RaceManager* race = nullptr;
    void SetUp() override {
        engine::Resources::SetRoot(assets.dir.string());
        game = std::make_unique<GameTestScene>(false);
        // Level 3 with its start screen, not the zoo tutorial; the game lifts the cover itself.
        ASSERT_TRUE(game->BootToMainLeavingSplash({.level = 3, .keys = {Configs::IS_SHOW_TUT_ZOO_1}}));
        ui = UIManager::Instance();
        race = RaceManager::Instance();
        ASSERT_TRUE(ui && race);
    }
    void TearDown() override {
        // The language is static too, and the test of both languages ends on "en"; without this a
        // later test would find English texts.
        if (game) Strings::SetLanguage("zh");
        game.reset();
        engine::Resources::SetRoot(realRoot);
    }
    // Waits for the view to exist, to be visible and to allow clicks. The last condition matters
    // to the tests that tap straight afterwards, since a visible view may not take clicks yet.
    bool ErrorShown() {
        return game->engine.RunUntil([this] { return ui->LoadErrorView && ui->LoadErrorView->gameObject()->activeInHierarchy() && ui->LoadErrorView->IsAllowClick; }, 15);
    }
    // The level is there, its start button can be found and the cover is gone; any one of these
    // alone can hold while loading is still under way.
    bool Startable() {
        return game->engine.RunUntil([this] { return race->CurrentLevel() && engine::UiControls::Find("BtnStart") && !ui->SplashScreenRef()->IsShowing(); }, 20);
    }
};

}  // namespace

TEST_F(BrokenLevel, TheFileAndFieldAreShownInBothLanguagesOverALiftedCover) {
    ASSERT_TRUE(ErrorShown());
    EXPECT_FALSE(ui->SplashScreenRef()->IsShowing()) << "the error lies under the loading cover";
    ASSERT_TRUE(race->LoadFailure());
    EXPECT_EQ(race->LoadFailure()->level, 3);
    // A copy, not a reference: it is compared again after each language change, when the view's
    // own text could have been rewritten.
    const std::string detail = ui->LoadErrorView->GetSettings()._textDetail->text;
    EXPECT_NE(detail.find("levels/Level03.json"), std::string::npos) << detail;
    EXPECT_NE(detail.find("segments[1]._speedModifyer"), std::string::npos) << detail;
    EXPECT_NE(detail.find("LAVA"), std::string::npos) << detail;
    struct Row { const char* language; const char* title; const char* retry; };
    // The view stays open through the loop, so each row also shows that SetLanguage rewrites texts
    // already on screen.
    const Row rows[] = {{"zh", "第3关无法加载", "重试"}, {"en", "Level 3 could not be loaded", "Try again"}};
    for (const Row& r : rows) {
        Strings::SetLanguage(r.language);
        EXPECT_EQ(ui->LoadErrorView->GetSettings()._textTitle->text, r.title);
        engine::GameObject* retry = engine::UiControls::Find("BtnRetry");
        ASSERT_NE(retry, nullptr);
        EXPECT_EQ(retry->transform()->Find("Label")->gameObject()->GetComponent<engine::Text>()->text, r.retry);
        EXPECT_EQ(ui->LoadErrorView->GetSettings()._textDetail->text, detail) << "the file's own words stay as they are";
    }
    EXPECT_EQ(engine::UiControls::Find("BtnStart"), nullptr);
}

// Both ways out of the error in one game: the retry needs the file mended first, and the way back
// needs it broken again, with level 2 intact in the copy.
TEST_F(BrokenLevel, TryAgainLoadsTheMendedLevelAndBackGoesToTheLevelBelow) {
    ASSERT_TRUE(ErrorShown());
    assets.Mend();
    const engine::TapResult tapped = engine::UiControls::Tap("BtnRetry");
    ASSERT_TRUE(tapped) << tapped.error;
    ASSERT_TRUE(Startable());
    EXPECT_FALSE(race->LoadFailure());
    EXPECT_EQ(UserData::CurrentLevel(), 3);

    // Broken again and reloaded: back leads to level 2, whose start screen comes up.
    assets.Break();
    // The saved level is still 3 after the successful retry, so this load meets the broken file
    // again.
    race->LoadLevel();
    ASSERT_TRUE(ErrorShown());
    ASSERT_TRUE(engine::UiControls::Tap("BtnBack"));
    ASSERT_TRUE(Startable());
    // Going back changes the saved level as well as the one being raced, so the next launch does
    // not run into the broken file.
    EXPECT_EQ(UserData::CurrentLevel(), 2);
    EXPECT_EQ(race->Level(), 2);
    EXPECT_FALSE(ui->LoadErrorView->gameObject()->activeInHierarchy());
}

TEST_F(BrokenLevel, AScriptWaitingForTheStartFailsAtOnceWithTheReason) {
    ScriptHooks::Register();
    ASSERT_TRUE(ErrorShown());
    ScriptRunner runner;
    // The limit of 60 is far above the 0.1 s allowed below, which tells a wait ended by the
    // failure from one that ran out.
    std::string error;
    ASSERT_TRUE(runner.Load("wait-for startable 60\nquit\n", error)) << error;
    // Real time, taken after the error is up and the script is loaded, so the boot does not count
    // towards the 0.1 s.
    const double start = engine::Time::RealtimeSinceStartup();
    while (runner.Step()) game->engine.Frame();
    ASSERT_TRUE(runner.Failed());
    EXPECT_LT(engine::Time::RealtimeSinceStartup() - start, 0.1) << "it waited for the limit";
    EXPECT_NE(runner.Error().find("level 3 could not be loaded: levels/Level03.json: segments[1]._speedModifyer"), std::string::npos)
        << runner.Error();
}

// Uses no fixture because the game runs as a separate process: the root goes in through --assets,
// and this process keeps its own.
TEST(BrokenLevelThroughTheGame, ThePlayedGameStopsItsWaitAndGoesBackALevel) {
    BrokenLevelCopy assets;
    const fs::path data = fs::temp_directory_path() / ("wildlane-broken-level-data-" + std::to_string(::getpid()));
    const fs::path script = data / "run.script";
    fs::remove_all(data);
    fs::create_directories(data);
    const std::string bin = WILDLANE_BINARY;
    // The error output is merged into the standard output, so the checks find the message
    // whichever of the two it is written to.
    const std::string play = "SDL_AUDIODRIVER=dummy " + bin + " play --headless --assets " + assets.dir.string() + " --data-dir " + data.string() +
                             " --script " + script.string() + " 2>&1";
    int status = 0;
    // Plays the part of the boot options in the fixture: level 3 saved, and the zoo tutorial
    // marked as shown so that it does not come first.
    RunCommand(bin + " prefs --data-dir " + data.string() + " --set CurrentLevel=3 --set IsShowTutZoo1=1", status);
    ASSERT_EQ(status, 0);
    std::ofstream(script) << "wait-for startable 60\nquit\n";
    std::string out = RunCommand(play, status);
    EXPECT_NE(status, 0);
    EXPECT_NE(out.find("level 3 could not be loaded: levels/Level03.json: segments[1]._speedModifyer"), std::string::npos) << out;
    // A wait that ran to its limit could fail as well, so the exit status alone would not prove
    // that it stopped early.
    EXPECT_EQ(out.find("timed out"), std::string::npos) << out;

    // The play command names the script by its path, so rewriting the file is enough to reuse it.
    // The first script never tapped back, so this run starts at level 3 again.
    std::ofstream(script) << "wait-for popup LoadErrorView 60\ntap BtnBack\nwait-for startable 60\nquit\n";
    out = RunCommand(play, status);
    EXPECT_EQ(status, 0) << out;
    out = RunCommand(bin + " prefs --json --data-dir " + data.string(), status);
    // The default of 0 turns a missing key into a failed comparison instead of an exception.
    EXPECT_EQ(nlohmann::json::parse(out).value("CurrentLevel", 0), 2) << out;
    fs::remove_all(data);
}
