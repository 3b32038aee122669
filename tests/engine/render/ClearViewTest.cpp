// The follow camera's clear view through the real engine and physics world: it rises (or pulls
// in) over solid colliders on its layers that come between it and the target's centre, starts
// before a drop hides the target, keeps the target where it sits on screen, ignores other layers
// and triggers, and settles back once the view is clear.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

constexpr int SOLID = 12;   // the layer the camera must see past
const glm::vec3 OFFSET{0, 3, -5.2f};

class ClearViewTest : public ::testing::Test {
protected:
    Engine engine;
    Camera* camera = nullptr;
    VirtualCamera* follow = nullptr;
    Transform* target = nullptr;
    Rigidbody* body = nullptr;

    void SetUp() override {
        auto* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        cam->AddComponent<CameraBrain>();
        // A racer-like target: feet at its origin, a capsule centred 0.5 m up, gliding without gravity.
        GameObject* t = GameObject::Create("Target");
        t->layer = Layers::RACER;
        body = t->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetFreezeRotation(true);
        auto* capsule = t->AddComponent<CapsuleCollider>();
        capsule->SetCenter({0, 0.5f, 0});
        // It glides where it is put: the scenery does not push it.
        Physics::IgnoreLayerCollision(Layers::RACER, SOLID);
        Physics::IgnoreLayerCollision(Layers::RACER, Layers::DEFAULT);
        target = t->transform();
        follow = GameObject::Create("FollowCam")->AddComponent<VirtualCamera>();
        follow->follow = target;
        follow->lookAt = target;
        follow->followOffset = OFFSET;
        follow->lookAtOffset = {0, 0.5f, 4};
        follow->positionDamping = 0.15f;
    }
    void UseClearView() {
        follow->clearView.layers = Layers::Mask(SOLID);
        follow->clearView.groundLayers = Layers::Mask(SOLID);
    }
    static BoxCollider* Box(const char* name, glm::vec3 centre, glm::vec3 size, int layer = SOLID) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition(centre);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        return box;
    }
    void Place(glm::vec3 feet, glm::vec3 velocity = glm::vec3(0)) {
        target->SetPosition(feet);
        body->SetVelocity(velocity);
        Physics::SyncTransforms();
    }
    glm::vec3 Centre() const { return target->Position() + glm::vec3(0, 0.5f, 0); }
    bool Hidden() const {
        const glm::vec3 c = camera->transform()->Position(), p = Centre();
        return Physics::Raycast(p, c - p, glm::length(c - p), Layers::Mask(SOLID));
    }
};

}  // namespace

TEST_F(ClearViewTest, RisesOrPullsInOverWhatHidesTheTargetAndOnlyThat) {
    struct Row {
        const char* what;
        glm::vec3 boxCentre, boxSize;
        int layer;
        bool trigger;
        bool rises, pullsIn;
    };
    // The target stands at the origin, the camera 5.2 m behind and 3 m up.
    const Row rows[] = {
        {"open ground", {0, -1, 0}, {6, 2, 40}, SOLID, false, false, false},
        {"a low step behind", {0, 1.5f, -10}, {6, 3, 12}, SOLID, false, true, false},
        {"a tall face right behind", {0, 3, -6.7f}, {6, 6, 12}, SOLID, false, true, true},
        {"a tall face on another layer", {0, 3, -6.7f}, {6, 6, 12}, Layers::DEFAULT, false, false, false},
        {"a tall trigger", {0, 3, -6.7f}, {6, 6, 12}, SOLID, true, false, false},
    };
    UseClearView();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        BoxCollider* ground = Box("Ground", {0, -1, 0}, {6, 2, 40});
        BoxCollider* box = Box("Blocker", row.boxCentre, row.boxSize, row.layer);
        box->SetTrigger(row.trigger);
        Place({0, 0, 0});
        follow->gameObject()->SetActive(false);   // a fresh start: the first update snaps
        follow->gameObject()->SetActive(true);
        engine.RunFor(1.0);
        EXPECT_EQ(follow->ClearLift() > 0.1f, row.rises) << follow->ClearLift();
        EXPECT_EQ(follow->ClearPullIn() > 0.05f, row.pullsIn) << follow->ClearPullIn();
        EXPECT_FALSE(row.layer == SOLID && !row.trigger && Hidden());
        if (!row.rises) {
            EXPECT_NEAR(glm::distance(camera->transform()->Position(), OFFSET), 0.0f, 1e-3f);
        }
        Destroy(box->gameObject());
        Destroy(ground->gameObject());
        engine.Frame();
    }
}

TEST_F(ClearViewTest, StartsBeforeADropHidesTheTargetKeepsItOnScreenAndSettles) {
    // A platform 3 m high ends at z = 0 over low ground; the target runs off its edge at 6 m/s
    // and, as a racer does in the air, falls onto the low ground at 1 m/s forward.
    Box("Platform", {0, 1.5f, -20}, {6, 3, 40});
    Box("Low", {0, -1, 20}, {6, 2, 40});
    struct Row { bool clearView; };
    for (const Row row : {Row{false}, Row{true}}) {
        SCOPED_TRACE(row.clearView ? "clear view" : "plain follow");
        if (row.clearView) UseClearView();
        Place({0, 3, -12}, {0, 0, 6});
        follow->gameObject()->SetActive(false);
        follow->gameObject()->SetActive(true);
        float liftOnThePlatform = 0;
        int hiddenFrames = 0;
        for (int frame = 0; frame < 240; ++frame) {
            const glm::vec3 p = target->Position();
            if (p.z < 0) liftOnThePlatform = std::max(liftOnThePlatform, follow->ClearLift());
            if (p.z >= 0 && p.y > 0) body->SetVelocity({0, body->Velocity().y - 9.81f / 60, 1});
            engine.Frame();
            if (target->Position().y < 0) Place({p.x, 0, target->Position().z}, {0, 0, 2});   // landed
            hiddenFrames += Hidden();
        }
        if (!row.clearView) {
            EXPECT_GT(hiddenFrames, 15) << "the scene must hide a plain follow camera's target";
            continue;
        }
        EXPECT_GT(liftOnThePlatform, 0.5f) << "the camera rises before the target drops";
        EXPECT_EQ(hiddenFrames, 0);

        // Past the drop, with the target standing: the camera goes back to its follow place.
        Place(target->Position() + glm::vec3(0, 0, 10));
        engine.RunFor(4);
        EXPECT_NEAR(follow->ClearLift(), 0.0f, 0.01f);
        EXPECT_NEAR(glm::distance(camera->transform()->Position(), target->Position() + OFFSET), 0.0f, 0.02f);
    }
}

TEST_F(ClearViewTest, TheAimKeepsTheTargetWhereItSitsOnScreen) {
    const glm::ivec2 screen{540, 960};
    Box("Ground", {0, -1, 0}, {6, 2, 40});
    Place({0, 0, 0});
    engine.RunFor(0.5);
    const float plainY = camera->WorldToScreenPoint(Centre(), screen).y;
    UseClearView();
    Box("Step", {0, 1.5f, -10}, {6, 3, 12});
    engine.RunFor(1.0);
    ASSERT_GT(follow->ClearLift(), 0.5f);
    EXPECT_NEAR(camera->WorldToScreenPoint(Centre(), screen).y, plainY, 2.0f);
}
