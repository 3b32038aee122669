// The race camera's shake: a shorter request never cuts a longer shake short, a longer one
// replaces a shorter, the decay follows the curve (values above 1 count as 1), and the win camera
// stills the shake at once.
#include <gtest/gtest.h>

#include "core/CameraController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/VirtualCamera.h"

namespace {

struct CameraScene {
    explicit CameraScene(engine::AnimationCurve curve) {
        engine::GameObject* go = engine::GameObject::Create("CameraController");
        camera = go->AddComponent<CameraController>();
        follow = engine::GameObject::Create("FollowCam", go->transform())->AddComponent<engine::VirtualCamera>();
        win = engine::GameObject::Create("WinCam", go->transform())->AddComponent<engine::VirtualCamera>();
        win->gameObject()->SetActive(false);
        camera->Configure({._followCam = follow, ._winCam = win, ._curve = std::move(curve)});
        engine.Frame();
    }
    float Amplitude() const { return follow->noiseAmplitude; }

    engine::Engine engine;
    CameraController* camera = nullptr;
    engine::VirtualCamera* follow = nullptr;
    engine::VirtualCamera* win = nullptr;
};

constexpr float FRAME = 1.0f / 60;

}  // namespace

TEST(CameraShake, ALongShakeIsNeverCutShortAndReplacesAShortOne) {
    {
        CameraScene scene(engine::AnimationCurve::Linear(0, 0, 1, 1));
        scene.camera->ShakeCamera(7, 2);
        scene.engine.RunFor(1.0);
        const float before = scene.Amplitude();
        scene.camera->ShakeCamera(0.5f, 5);   // shorter: ignored
        EXPECT_FLOAT_EQ(scene.camera->CurrentShakeDuration(), 7);
        EXPECT_FLOAT_EQ(scene.Amplitude(), before);
        scene.engine.RunFor(1.0);   // the 7 s decay goes on, untouched
        EXPECT_NEAR(scene.Amplitude(), 2 * (1 - 2.0f / 7), 2 * 2 * FRAME / 7);
    }
    {
        CameraScene scene(engine::AnimationCurve::Linear(0, 0, 1, 1));
        scene.camera->ShakeCamera(0.5f, 2);
        scene.engine.RunFor(0.1);
        scene.camera->ShakeCamera(7, 3);   // longer: replaces it, from the full amplitude
        EXPECT_FLOAT_EQ(scene.camera->CurrentShakeDuration(), 7);
        EXPECT_FLOAT_EQ(scene.Amplitude(), 3);
        scene.engine.RunFor(1.0);   // well past the short shake's end: still shaking
        EXPECT_NEAR(scene.Amplitude(), 3 * (1 - 1.0f / 7), 3 * 2 * FRAME / 7);
    }
}

TEST(CameraShake, AStraightCurveFadesLinearlyToZero) {
    CameraScene scene(engine::AnimationCurve::Linear(0, 0, 1, 1));
    scene.camera->ShakeCamera(2, 4);
    for (const float t : {0.5f, 1.0f, 1.5f}) {
        scene.engine.RunFor(0.5);
        EXPECT_NEAR(scene.Amplitude(), 4 * (1 - t / 2), 4 * 2 * FRAME / 2) << "at " << t << " s";
    }
    scene.engine.RunFor(0.6);
    EXPECT_EQ(scene.Amplitude(), 0.0f);
    EXPECT_EQ(scene.camera->CurrentShakeDuration(), 0.0f);
}

TEST(CameraShake, ACurveAboveOneCountsAsOne) {
    CameraScene scene(engine::AnimationCurve::Constant(0, 1, 1.5f));
    scene.camera->ShakeCamera(2, 4);
    scene.engine.Frame();
    scene.engine.Frame();
    EXPECT_EQ(scene.Amplitude(), 0.0f);   // never a negative gain
}

TEST(CameraShake, TheWinCameraStillsTheShakeAtOnce) {
    CameraScene scene(engine::AnimationCurve::Linear(0, 0, 1, 1));
    scene.camera->ShakeCamera(7, 2);
    scene.engine.RunFor(0.5);
    ASSERT_GT(scene.Amplitude(), 0.0f);
    scene.camera->ShowWinCamera();
    EXPECT_EQ(scene.Amplitude(), 0.0f);
    EXPECT_EQ(scene.camera->CurrentShakeDuration(), 0.0f);
    EXPECT_TRUE(scene.win->gameObject()->activeSelf());
    EXPECT_FALSE(scene.follow->gameObject()->activeSelf());
    scene.engine.RunFor(0.5);
    EXPECT_EQ(scene.Amplitude(), 0.0f);   // the decay does not come back
}
