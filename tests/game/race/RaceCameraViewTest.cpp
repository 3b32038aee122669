// The race camera through the booted main scene, racing with the autopilot: the line from the
// camera to the human racer's centre stays clear of solid track (level 3: land, water below it,
// then a wall; level 34 drops into water right behind a 3.4 m face), a racer stands tall enough
// on a phone screen, and the track 2 s ahead stays on screen. And `sim --json` reports the time
// the view was blocked for the human only.
#include <algorithm>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../GameTestScene.h"
#include "../e2e/RunCommand.h"
#include "boot/ScriptHooks.h"
#include "boot/ScriptRunner.h"
#include "controls/PlayerAutopilot.h"
#include "controls/PlayerInput.h"
#include "core/RaceView.h"
#include "core/CameraController.h"
#include "engine/render/VirtualCamera.h"
#include "core/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"
#include "ui/UIManager.h"

namespace {

bool RaceRunning() {
    RaceManager* race = RaceManager::Instance();
    return race && race->IsRacing();
}

struct Autopilot {
    Autopilot() { PlayerAutopilot::Enabled = true; }
    ~Autopilot() { PlayerAutopilot::Enabled = false; }
};

}  // namespace

TEST(RaceCameraView, TheRacerStaysInViewTallEnoughWithTheTrackAheadOnScreen) {
    const glm::ivec2 screen{540, 960};
    // Median standing height in pixels at 540x960: level 3's monkey, horse and fish, level 34's
    // rabbit, horse and fish (the rabbit is small). At 7 m back they were 78 and 44 px.
    struct Row { int level; float minHeight; };
    for (const Row row : {Row{3, 95}, Row{34, 55}}) {
        const int level = row.level;
        SCOPED_TRACE(level);
        GameTestScene game(false);
        ASSERT_TRUE(game.BootToMainAndLiftSplash({.level = level, .keys = {Configs::IS_SHOW_TUT_ZOO_1, Configs::IS_RATED}, .runSeconds = 0}));
        ScriptHooks::Register();
        ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load("wait-for startable 60\n", error)) << error;
        while (runner.Step()) game.engine.Frame();
        ASSERT_FALSE(runner.Failed()) << runner.Error();
        ASSERT_TRUE(engine::UiControls::Tap("BtnStart"));
        Autopilot autopilot;
        PlayerController* racer = PlayerInput::Instance()->Controller();
        ASSERT_NE(racer, nullptr);
        ASSERT_TRUE(game.engine.RunUntil([] { return RaceRunning(); }, 5));

        double hidden = 0, raced = 0;
        std::vector<float> heights;
        int aheadOffScreen = 0;
        while (RaceRunning() && racer->IsEnable() && raced < 90) {
            game.engine.Frame();
            const double dt = engine::Time::DeltaTime();
            raced += dt;
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const glm::vec3 eye = camera->transform()->Position();
            if (RaceView::IsHidden(eye, RaceView::RacerCentre(*racer->transform()))) hidden += dt;
            // Standing height on screen while the racer runs on the ground.
            const glm::vec3 feet = racer->transform()->Position();
            if (racer->IsGrounded() && !racer->IsClimbing && racer->Speed() > 1 && CameraController::Instance()->GetSettings()._followCam->IsLive()) {
                const float height = racer->Collider()->Height();
                heights.push_back(camera->WorldToScreenPoint(feet, screen).y -
                                  camera->WorldToScreenPoint(feet + glm::vec3(0, height, 0), screen).y);
                // Where it will be in 2 s at its velocity now, at its height: on screen.
                const glm::vec3 velocity = racer->Body()->Velocity();
                const glm::vec3 ahead = camera->WorldToScreenPoint(feet + 2.0f * glm::vec3(velocity.x, 0, velocity.z), screen);
                if (ahead.z <= 0 || ahead.y < 0 || ahead.y > screen.y || ahead.x < 0 || ahead.x > screen.x) ++aheadOffScreen;
            }
        }
        EXPECT_GT(raced, 10.0);
        EXPECT_LE(hidden, 0.1) << "the racer was hidden from the camera";
        ASSERT_FALSE(heights.empty());
        std::nth_element(heights.begin(), heights.begin() + static_cast<long>(heights.size() / 2), heights.end());
        const float median = heights[heights.size() / 2];
        EXPECT_GT(median, row.minHeight) << "racers read small on a phone";
        EXPECT_EQ(aheadOffScreen, 0) << "the track 2 s ahead left the screen";
    }
}

TEST(RaceCameraView, SimReportsTheHiddenTimeOfTheHumanOnly) {
    int status = 0;
    const std::string out =
        RunCommand(std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " sim --levels 3,34 --seed 1 --json --jobs 1 2>/dev/null", status);
    ASSERT_EQ(status, 0) << out;
    const auto report = nlohmann::json::parse(out);
    ASSERT_EQ(report["levels"].size(), 2u);
    for (const auto& level : report["levels"]) {
        SCOPED_TRACE(level["level"].get<int>());
        for (const auto& racer : level["racers"]) {
            if (!racer["is_player"].get<bool>()) {
                EXPECT_FALSE(racer.contains("hidden_time")) << racer.dump();
                continue;
            }
            ASSERT_TRUE(racer.contains("hidden_time")) << racer.dump();
            EXPECT_GE(racer["hidden_time"].get<double>(), 0.0);
            EXPECT_LE(racer["hidden_time"].get<double>(), 0.1);
        }
    }
}
