// Scripts see a switch land (`wait-for animal N`) and see none for a tap inside the switch lock.
// The assist's pointing hand through the booted main scene on level 2's climb wall: whatever the
// player tapped before (a switch off the climber, an ignored tap inside the switch lock), a racer
// stuck at the wall on an animal that cannot climb gets the hand over the climber's button.
#include <cmath>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "../e2e/RunCommand.h"
#include "boot/ScriptHooks.h"
#include "boot/ScriptRunner.h"
#include "controls/BtnSelectAnimal.h"
#include "controls/PlayerInput.h"
#include "core/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiControls.h"
#include "racer/PlayerController.h"
#include "ui/UIManager.h"

namespace {

// Level 2 booted past its start button, the human's racer running.
struct LevelTwo {
    GameTestScene game{false};
    PlayerInput* input = nullptr;
    PlayerController* racer = nullptr;

    void Start() {
        ASSERT_TRUE(game.BootToMainAndLiftSplash({.level = 2, .keys = {Configs::IS_SHOW_TUT_ZOO_1}, .runSeconds = 0}));
        ScriptHooks::Register();
        Run("wait-for startable 60\n");
        input = PlayerInput::Instance();
        ASSERT_NE(input, nullptr);
        racer = input->Controller();
        ASSERT_NE(racer, nullptr);
        Tap("BtnStart");
    }
    void Run(const std::string& script) {
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load(script, error)) << error;
        while (runner.Step()) game.engine.Frame();
        ASSERT_FALSE(runner.Failed()) << runner.Error();
    }
    void Tap(const char* name) {
        const engine::TapResult tap = engine::UiControls::Tap(name);
        ASSERT_TRUE(tap) << name << ": " << tap.error;
        game.engine.Frame();   // the finger down
        game.engine.Frame();   // and up: the click
    }
    bool HandShown() const { return input->GetSettings()._tutorialHand && input->GetSettings()._tutorialHand->activeSelf(); }
};

}  // namespace

TEST(SwitchHint, TheHandComesBackAtTheWallWhateverWasTappedMeanwhile) {
    // The monkey (slot 0) climbs level 2's first wall; the player switches it off the wall at
    // some moment of the climb. Mid-climb the non-climber slides back down onto the ground in
    // front of the wall, which must not hide the wall from the assist.
    struct Tapped { const char* button; int framesAfter; bool accepted; };
    struct Row { const char* what; float zBeforeWall; int framesIntoClimb; std::vector<Tapped> taps; int stuckSlot; };
    const std::vector<Row> rows = {
        {"horse just before the wall", 0.6f, 0, {{"BtnAnimal1", 0, true}}, 1},
        {"horse at the first touch", 0, 0, {{"BtnAnimal1", 0, true}}, 1},
        {"horse mid-climb", 0, 6, {{"BtnAnimal1", 0, true}}, 1},
        {"horse mid-climb, the monkey again inside the lock", 0, 6, {{"BtnAnimal1", 12, true}, {"BtnAnimal0", 0, false}}, 1},
        {"horse mid-climb, then the fish after the lock", 0, 12, {{"BtnAnimal1", 30, true}, {"BtnAnimal2", 0, true}}, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LevelTwo level;
        ASSERT_NO_FATAL_FAILURE(level.Start());
        PlayerController* racer = level.racer;
        engine::Engine& engine = level.game.engine;
        const float wallFace = 66.75f;   // z of the monkey's capsule against the wall
        ASSERT_TRUE(engine.RunUntil([&] { return racer->IsClimbing || racer->transform()->Position().z > wallFace - row.zBeforeWall; }, 60));
        for (int i = 0; i < row.framesIntoClimb; ++i) engine.Frame();
        ASSERT_EQ(racer->CurrentModelIndex(), 0);
        int accepted = 0;
        for (const Tapped& tap : row.taps) {
            const int slotBefore = racer->CurrentModelIndex();
            ASSERT_NO_FATAL_FAILURE(level.Tap(tap.button));
            accepted += tap.accepted;
            EXPECT_EQ(level.input->SwitchCount(), accepted) << tap.button;
            if (!tap.accepted) {
                EXPECT_EQ(racer->CurrentModelIndex(), slotBefore) << tap.button;
            }
            for (int i = 0; i < tap.framesAfter; ++i) engine.Frame();
        }
        ASSERT_EQ(racer->CurrentModelIndex(), row.stuckSlot);
        ASSERT_TRUE(engine.RunUntil([&] { return std::abs(racer->transform()->Position().z - wallFace) < 0.2f; }, 3));
        const float z = racer->transform()->Position().z;
        ASSERT_TRUE(engine.RunUntil([&] { return level.HandShown(); }, 2)) << "no hand while the racer stands at the wall";
        EXPECT_LT(std::abs(racer->transform()->Position().z - z), 1.0f);
        EXPECT_EQ(level.input->GetSettings()._tutorialHand->transform()->Position(), level.input->GetSettings()._listBtnAnimal[0]->transform()->Position())
            << "the hand points at the monkey's button";
        engine.RunFor(3);
        EXPECT_TRUE(level.HandShown()) << "the hand stays while nothing changes";
        EXPECT_EQ(racer->CurrentModelIndex(), row.stuckSlot);
    }
}

TEST(SwitchHint, ScriptsSeeASwitchLandAndNoneInsideTheLock) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / "wildlane-switch-script";
    const std::string race = "wait-for startable 60\ntap BtnStart\nwait-for racing 10\ntap BtnAnimal1\nwait-for animal 1 1\n";
    struct Row { const char* what; std::string rest; int status; const char* output; };
    const Row rows[] = {
        {"after the lock", "wait 0.5\ntap BtnAnimal2\nwait-for animal 2 1\nquit\n", 0, ""},
        {"inside the lock", "wait 0.1\ntap BtnAnimal2\nwait-for animal 2 1\nquit\n", 1, "timed out waiting for \"animal\""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(dir / "switch.script") << race << row.rest;
        int status = 0;
        const std::string out = RunCommand("SDL_AUDIODRIVER=dummy " + std::string(WILDLANE_BINARY) + " play --headless --data-dir " + dir.string() +
                                               " --script " + (dir / "switch.script").string() + " 2>&1",
                                           status);
        EXPECT_EQ(WEXITSTATUS(status), row.status) << out;
        EXPECT_NE(out.find(row.output), std::string::npos) << out;
    }
    fs::remove_all(dir);
}
