// The camera rig through the real engine: which virtual camera is live, blending to a new one,
// following and aiming, and the shake.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

class CameraBrainTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;

    void SetUp() override {
        auto* go = GameObject::Create("Main Camera");
        camera = go->AddComponent<Camera>();
        brain = go->AddComponent<CameraBrain>();
    }
    VirtualCamera* MakeVirtual(const std::string& name, int priority, glm::vec3 position) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* v = go->AddComponent<VirtualCamera>();
        v->priority = priority;
        return v;
    }
    glm::vec3 CameraPosition() const { return camera->transform()->Position(); }
};

}  // namespace

TEST_F(CameraBrainTest, HighestPriorityGoesLiveAndTheSwitchBlends) {
    VirtualCamera* follow = MakeVirtual("FollowCam", 10, {0, 0, 0});
    VirtualCamera* win = MakeVirtual("WinCam", 5, {10, 0, 0});
    engine.Frame();
    EXPECT_EQ(brain->LiveCamera(), follow);
    EXPECT_TRUE(follow->IsLive());
    EXPECT_EQ(CameraPosition(), glm::vec3(0));   // the first camera is a cut, not a blend

    win->priority = 20;
    engine.Frame();
    EXPECT_EQ(brain->LiveCamera(), win);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_FALSE(follow->IsLive());
    engine.RunFor(0.25 - 1.0 / 60);   // half the default 0.5 s blend
    EXPECT_NEAR(CameraPosition().x, 5, 0.5f);   // ease in-out: half way at half time
    engine.RunFor(0.3);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(CameraPosition(), glm::vec3(10, 0, 0));

    // A zero blend time cuts.
    brain->blendTime = 0;
    win->priority = 0;
    engine.Frame();
    EXPECT_EQ(CameraPosition(), glm::vec3(0));
}

TEST_F(CameraBrainTest, PriorityTiesGoToTheMostRecentlyEnabled) {
    VirtualCamera* a = MakeVirtual("A", 10, {1, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 10, {2, 0, 0});
    engine.Frame();
    EXPECT_EQ(brain->LiveCamera(), b);
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    engine.Frame();
    EXPECT_EQ(brain->LiveCamera(), a);
    // Turning the live one off falls back to the other.
    a->SetEnabled(false);
    engine.Frame();
    EXPECT_EQ(brain->LiveCamera(), b);
    // With none left the camera stays where it was.
    b->gameObject()->SetActive(false);
    engine.RunFor(1);
    EXPECT_EQ(brain->LiveCamera(), nullptr);
    EXPECT_NEAR(CameraPosition().x, 2, 0.5f);
}

TEST_F(CameraBrainTest, InterruptedBlendContinuesFromTheViewOnScreen) {
    MakeVirtual("A", 10, {0, 0, 0});
    VirtualCamera* b = MakeVirtual("B", 5, {10, 0, 0});
    VirtualCamera* c = MakeVirtual("C", 1, {0, 10, 0});
    engine.Frame();
    b->priority = 20;
    engine.RunFor(0.25);
    const glm::vec3 midway = CameraPosition();
    c->priority = 30;
    engine.Frame();
    // No jump: the new blend starts where the view was.
    EXPECT_LT(glm::distance(CameraPosition(), midway), 0.3f);
    engine.RunFor(0.6);
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 10, 0));
}

TEST_F(CameraBrainTest, FollowsWithOffsetAndDampingAndAimsAtTheTarget) {
    auto* racer = GameObject::Create("Racer");
    VirtualCamera* v = MakeVirtual("FollowCam", 10, {0, 0, 0});
    v->follow = racer->transform();
    v->lookAt = racer->transform();
    v->followOffset = {0, 3, -6};
    engine.Frame();
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 3, -6));
    const glm::vec3 toRacer = glm::normalize(glm::vec3(0, -3, 6));
    EXPECT_NEAR(glm::dot(camera->transform()->Forward(), toRacer), 1, 1e-4f);

    v->positionDamping = 0.2f;
    racer->transform()->SetPosition({0, 0, 10});
    engine.Frame();
    EXPECT_GT(CameraPosition().z, -6);
    EXPECT_LT(CameraPosition().z, 0);   // lags behind
    engine.RunFor(2);
    EXPECT_NEAR(CameraPosition().z, 4, 1e-3f);   // and catches up
    EXPECT_NEAR(glm::dot(camera->transform()->Forward(), toRacer), 1, 1e-3f);
}

TEST_F(CameraBrainTest, NoiseShakesTheCameraAroundTheLivePose) {
    VirtualCamera* v = MakeVirtual("FollowCam", 10, {0, 2, 0});
    v->fieldOfView = 50;
    engine.Frame();
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 2, 0));
    EXPECT_EQ(camera->fieldOfView, 50);

    v->noiseAmplitude = 2;
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Frame();
        const float d = glm::distance(CameraPosition(), glm::vec3(0, 2, 0));
        largest = std::max(largest, d);
        EXPECT_LE(d, 2 * glm::length(v->noiseProfile.position) + 1e-4f);
    }
    EXPECT_GT(largest, 0.01f);
    // The shake does not build up in the virtual camera itself, and stops at once at 0.
    EXPECT_EQ(v->transform()->Position(), glm::vec3(0, 2, 0));
    v->noiseAmplitude = 0;
    engine.Frame();
    EXPECT_EQ(CameraPosition(), glm::vec3(0, 2, 0));
}

TEST_F(CameraBrainTest, FieldOfViewReachesTheCameraThatIsThereNow) {
    // The brain remembers its Camera between frames; a replaced one must get the view.
    VirtualCamera* v = MakeVirtual("FollowCam", 10, {0, 2, 0});
    v->fieldOfView = 50;
    engine.Frame();
    EXPECT_EQ(camera->fieldOfView, 50);
    Destroy(camera);
    engine.Frame();   // destroyed at the end of this frame
    auto* replacement = brain->gameObject()->AddComponent<Camera>();
    replacement->fieldOfView = 60;
    v->fieldOfView = 40;
    engine.Frame();
    EXPECT_EQ(replacement->fieldOfView, 40);
}
