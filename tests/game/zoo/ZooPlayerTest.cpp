// The walker's steering on real physics (the first drag, smooth turns, stopping), and the two ways
// the zoo steers it: the floating joystick through the real pointer path and the keys.
#include <gtest/gtest.h>

#include "ZooTestScene.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "boot/ScriptRunner.h"
#include "boot/ZooScriptHooks.h"

namespace {

// Steers the walker by direct calls, by queued pointer and key events and by a script, then checks
// its direction, position and ground speed after real physics steps. Queued input does nothing
// until frames run, so every event is followed by at least one. Stick x and y become world x and
// z, and the walker keeps two directions: the target it was given and the current one that turns
// towards it. Speed leaves out the vertical part, so settling on the ground does not count as
// walking.
float Speed(const ZooPlayer* walker) {
    const glm::vec3 v = walker->GetComponent<engine::Rigidbody>()->Velocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

}  // namespace

TEST(ZooPlayerTest, TheFirstDragOnlyTakesTheDirectionAndTheNextChangeSetsOff) {
    ZooTestScene zoo([] { UserData::SetCurrentLevel(5); });
    ZooPlayer* walker = zoo.Walker();
    const glm::vec3 start = walker->transform()->Position();
    // The first direction is only stored, and holding it for half a second is no change, so the
    // walker stays put.
    walker->UpdateVelocity(0, 1);
    zoo.game.engine.RunFor(0.5);
    EXPECT_EQ(walker->CurrentDirection(), glm::vec3(0, 0, 1));
    EXPECT_LT(glm::distance(walker->transform()->Position(), start), 0.01f) << "a held first drag does not move";
    // A different direction sets it off. (0.6, 0.8) has length 1, since 0.36 + 0.64 = 1, so full
    // speed is expected.
    walker->UpdateVelocity(0.6f, 0.8f);
    zoo.game.engine.RunFor(0.5);
    EXPECT_NEAR(Speed(walker), ZooPlayer::SPEED, 0.02f);
    EXPECT_GT(walker->transform()->Position().z, start.z + 0.2f);
}

TEST(ZooPlayerTest, ReversingTurnsOverAboutASmoothingTimeAndStoppingKeepsTheDirection) {
    ZooTestScene zoo([] { UserData::SetCurrentLevel(5); });
    ZooPlayer* walker = zoo.Walker();
    // The first call only gives a direction and the second starts the walk; the full second after
    // it lets the turn settle on +z, so that the reversal starts from a known heading.
    walker->UpdateVelocity(0.6f, 0.8f);
    zoo.game.engine.RunFor(0.1);
    walker->UpdateVelocity(0, 1);
    zoo.game.engine.RunFor(1.0);
    walker->UpdateVelocity(0, -1);
    // Short enough to catch the turn under way: z must have left +1 without having reached -1.
    zoo.game.engine.RunFor(0.06);
    const glm::vec3 midway = walker->CurrentDirection();
    EXPECT_GT(midway.z, -0.9f) << "no snap";
    EXPECT_LT(midway.z, 0.9f) << "but on its way";
    zoo.game.engine.RunFor(0.5);
    EXPECT_NEAR(walker->CurrentDirection().z, -1.0f, 0.02f);
    EXPECT_NEAR(walker->GetSettings()._model->Forward().z, -1.0f, 0.05f) << "the body faces the way it walks";

    walker->StopMove();
    zoo.game.engine.RunFor(0.1);
    EXPECT_LT(Speed(walker), 1e-3f);
    EXPECT_NEAR(walker->CurrentDirection().z, -1.0f, 0.02f) << "stopping keeps the direction";
    // Stopping also drops what is left of a turn by making the target equal to the current
    // direction; otherwise the body would go on turning while standing.
    EXPECT_EQ(walker->TargetDirection(), walker->CurrentDirection());
}

TEST(ZooPlayerTest, TheJoystickHidesTheHintSteersByItsDirectionAndStopsOnRelease) {
    ZooTestScene zoo([] { UserData::SetCurrentLevel(5); });
    ZooPlayer* walker = zoo.Walker();
    auto* stick = engine::Engine::Get().FindObjectOfType<engine::Joystick>();
    engine::Canvas* canvas = engine::Canvas::RootCanvasOf(stick->transform());
    // Pointer events are in screen pixels, so both the canvas point and the handle's range are
    // converted first.
    const glm::vec2 down = engine::UiControls::CanvasToScreen(canvas, {0, -300});
    const float range = stick->handleRange * canvas->ScaleFactor();
    engine::Input& input = zoo.game.engine.GetInput();
    ASSERT_TRUE(zoo.Zoo()->GetSettings()._tutorial->activeSelf());
    // The press alone, before any drag, must hide the hint and bring up the stick.
    input.QueuePointer({engine::PointerPhase::Down, down, 0});
    zoo.game.engine.Frame();
    EXPECT_FALSE(zoo.Zoo()->GetSettings()._tutorial->activeSelf());
    EXPECT_TRUE(stick->background->gameObject()->activeSelf());
    // A thumb rolls onto its line: up and a little right, then straight up at half deflection.
    input.QueuePointer({engine::PointerPhase::Move, down + glm::vec2(0.3f, -0.9f) * range, 0});
    // The two moves need a frame between them: the first only gives the walker a direction, and
    // the second is the change that sets it off.
    zoo.game.engine.Frame();
    // Screen y grows downwards, so -0.5 means up. The stick reads (0, 0.5), which is normalised to
    // (0, 1).
    input.QueuePointer({engine::PointerPhase::Move, down + glm::vec2(0, -0.5f) * range, 0});
    zoo.game.engine.RunFor(1.0);
    EXPECT_NEAR(walker->TargetDirection().z, 1.0f, 1e-4) << "normalised: half a push is full speed";
    EXPECT_NEAR(Speed(walker), ZooPlayer::SPEED, 0.02f);
    input.QueuePointer({engine::PointerPhase::Up, down + glm::vec2(0, -0.5f) * range, 0});
    zoo.game.engine.RunFor(0.1);
    EXPECT_LT(Speed(walker), 1e-3f);
    EXPECT_FALSE(stick->background->gameObject()->activeSelf());
}

// Up and W give the same direction, so the second press brings no new one. It must still start the
// walker, which means that a release has to leave it ready to go again.
TEST(ZooPlayerTest, AKeyPressedAgainInTheSameDirectionMovesTheWalkerAgain) {
    ZooTestScene zoo([] { UserData::SetCurrentLevel(5); });
    ZooPlayer* walker = zoo.Walker();
    engine::Input& input = zoo.game.engine.GetInput();
    for (const char* key : {"Up", "W"}) {
        SCOPED_TRACE(key);
        // Taken afresh for each key, so the second has to cover its own 0.4 and cannot pass on the
        // first one's distance.
        const float z = walker->transform()->Position().z;
        input.QueueKey({key, true});
        zoo.game.engine.RunFor(1.0);
        EXPECT_GT(walker->transform()->Position().z, z + 0.4f);
        input.QueueKey({key, false});
        zoo.game.engine.RunFor(0.1);
        EXPECT_LT(Speed(walker), 1e-3f);
    }
    EXPECT_FALSE(zoo.Zoo()->GetSettings()._tutorial->activeSelf()) << "the keys, too, hide the hint";
}

TEST(ZooPlayerTest, TheScriptedJoystickWalksThroughThePointerPathAndWalkToReachesTheEnclosure) {
    ZooTestScene zoo([] { UserData::SetCurrentLevel(5); });
    ZooScriptHooks::Register();
    ZooPlayer* walker = zoo.Walker();
    const float z = walker->transform()->Position().z;
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.Load("joystick 0 1 1\nwalk-to FISH\nwait-for enclosure FISH 1\n", error)) << error;
    // One script step, then one frame, for at most 1800 frames. Step returns false when the script
    // ends for either reason, so failure is checked separately; a script that ran out of frames
    // shows up in the enclosure check.
    for (int frame = 0; frame < 60 * 30 && runner.Step(); ++frame) zoo.game.engine.Frame();
    ASSERT_FALSE(runner.Failed()) << runner.Error();
    EXPECT_GT(walker->transform()->Position().z, z + 0.5f);
    EXPECT_EQ(zoo.Zoo()->CurrentItem(), zoo.Enclosure(Configs::ANIMAL_TYPE::FISH));
    // The script must leave no input held, or the walker would keep going after arriving.
    EXPECT_LT(Speed(walker), 1e-3f) << "the finger has lifted";
}
