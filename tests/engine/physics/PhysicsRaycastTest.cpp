// Ray casts: nearest solid collider, triggers and racers skipped by default, layer masks, and
// colliders changed at run time seen at once.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr int CRATE_LAYER = 12;

class PhysicsRaycastTest : public ::testing::Test {
protected:
    void SetUp() override {
        ground = Ground();
        fog = Box("fog", {0, 5, 0}, {4, 1, 4});
        fog->GetComponent<BoxCollider>()->SetTrigger(true);
        rival = GameObject::Create("rival");
        rival->layer = Layers::RACER;
        rival->transform()->SetPosition({0, 3, 0});
        auto* capsule = rival->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetHeight(1);
        capsule->SetCenter({0, 0.5f, 0});   // top at y = 4
        rivalBody = Body(rival);
        rivalBody->SetUseGravity(false);
        crate = Box("crate", {3, 0.5f, 0}, {1, 1, 1});
        crate->layer = CRATE_LAYER;
    }
    Engine engine;
    GameObject *ground, *fog, *rival, *crate;
    Rigidbody* rivalBody;
};

}  // namespace

TEST_F(PhysicsRaycastTest, NearestSolidColliderByMask) {
    struct Row {
        const char* what;
        glm::vec3 origin, direction;
        float maxDistance;
        uint32_t mask;
        const char* hit;   // nullptr: no hit
        float distance;
        glm::vec3 normal;
    };
    const float inf = Physics::INFINITE_DISTANCE;
    const uint32_t def = Physics::DEFAULT_RAYCAST_LAYERS;
    const Row rows[] = {
        {"down through fog and rival", {0, 10, 0}, {0, -1, 0}, inf, def, "ground", 10, {0, 1, 0}},
        {"all layers reach the rival", {0, 10, 0}, {0, -2, 0}, inf, Physics::ALL_LAYERS, "rival", 6, {0, 1, 0}},
        {"too short", {0, 10, 0}, {0, -1, 0}, 9.5f, def, nullptr, 0, {}},
        {"only the crate layer", {3, 10, 0}, {0, -1, 0}, inf, Layers::Mask(CRATE_LAYER), "crate", 9, {0, 1, 0}},
        {"all but the crate layer", {3, 10, 0}, {0, -1, 0}, inf, def & ~Layers::Mask(CRATE_LAYER), "ground", 10, {0, 1, 0}},
        {"sideways", {-5, 0.5f, 0}, {1, 0, 0}, 100, def, "crate", 7.5f, {-1, 0, 0}},
        {"starts inside the ground", {0, -0.5f, 0}, {0, -1, 0}, inf, def, nullptr, 0, {}},
        {"zero direction", {0, 10, 0}, {0, 0, 0}, inf, def, nullptr, 0, {}},
    };
    engine.Frame();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        RaycastHit hit;
        const bool found = Physics::Raycast(row.origin, row.direction, row.maxDistance, hit, row.mask);
        EXPECT_EQ(Physics::Raycast(row.origin, row.direction, row.maxDistance, row.mask), found);
        ASSERT_EQ(found, row.hit != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.gameObject->Name(), row.hit);
        EXPECT_EQ(hit.collider, hit.gameObject->GetComponent<Collider>());
        EXPECT_NEAR(hit.distance, row.distance, 1e-5);
        EXPECT_NEAR(glm::length(hit.point - (row.origin + glm::normalize(row.direction) * row.distance)), 0, 1e-5);
        EXPECT_NEAR(glm::length(hit.normal - row.normal), 0, 1e-5);
        EXPECT_EQ(hit.rigidbody, hit.gameObject == rival ? rivalBody : nullptr);
    }
    const auto all = Physics::RaycastAll({0, 10, 0}, {0, -1, 0}, Physics::INFINITE_DISTANCE, Physics::ALL_LAYERS);
    ASSERT_EQ(all.size(), 2u);   // never the fog trigger
    EXPECT_EQ(all[0].gameObject, rival);
    EXPECT_EQ(all[1].gameObject, ground);
}

TEST_F(PhysicsRaycastTest, ResizedCapsuleIsSeenAtOnceAndKeepsItsContact) {
    rivalBody->SetUseGravity(true);
    rivalBody->SetFreezeRotation(true);
    rival->transform()->SetPosition({-3, 0, 0});   // standing on the ground
    rival->AddComponent<ContactLog>();
    engine.RunFor(0.5);
    ASSERT_EQ(rival->GetComponent<ContactLog>()->events, (std::vector<std::string>{"CollisionEnter:ground"}));
    auto* capsule = rival->GetComponent<CapsuleCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-3, 10, 0}, {0, -1, 0}, 100, hit, Physics::ALL_LAYERS));
    EXPECT_NEAR(hit.distance, 9, 1e-3);

    // The animal switch: a taller, wider capsule, centred at half its height.
    capsule->SetHeight(2.5f);
    capsule->SetRadius(0.6f);
    capsule->SetCenter({0, 1.25f, 0});
    ASSERT_TRUE(Physics::Raycast({-3, 10, 0}, {0, -1, 0}, 100, hit, Physics::ALL_LAYERS));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-3);
    ASSERT_TRUE(Physics::Raycast({-10, 1, 0}, {1, 0, 0}, 100, hit, Physics::ALL_LAYERS));
    EXPECT_NEAR(hit.distance, 7 - 0.6f, 1e-3);

    engine.RunFor(0.5);
    EXPECT_NEAR(rival->transform()->Position().y, 0.0f, 2e-3);   // still on its feet
    EXPECT_EQ(rival->GetComponent<ContactLog>()->events, (std::vector<std::string>{"CollisionEnter:ground"}));

    capsule->SetDirection(2);   // lying along z: its top is now at twice the radius
    ASSERT_TRUE(Physics::Raycast({-3, 10, 0}, {0, -1, 0}, 100, hit, Physics::ALL_LAYERS));
    EXPECT_NEAR(hit.distance, 10 - (1.25f + 0.6f), 1e-3);
}

// The step skips static colliders whose transforms nobody touched; a move of any ancestor, made
// after many quiet steps, must still reach the world.
TEST(PhysicsStaticSync, AnAncestorMovedAfterQuietStepsMovesTheCollider) {
    Engine engine;
    GameObject* track = GameObject::Create("track");
    GameObject* piece = GameObject::Create("piece", track->transform());
    Box("block", {0, 0, 0}, {1, 1, 1}, piece->transform());
    engine.RunFor(0.2);
    const auto hitsAt = [](glm::vec3 origin) { return Physics::Raycast(origin, {0, -1, 0}, 20, Physics::DEFAULT_RAYCAST_LAYERS); };
    ASSERT_TRUE(hitsAt({0, 5, 0}));
    track->transform()->SetPosition({10, 0, 0});   // the grandparent
    engine.RunFor(0.05);   // at least one physics step
    EXPECT_FALSE(hitsAt({0, 5, 0}));
    EXPECT_TRUE(hitsAt({10, 5, 0}));
    engine.RunFor(0.2);
    piece->transform()->SetLocalEulerAngles({0, 0, 90});   // the parent turns: the block's offset stays 0
    piece->transform()->SetLocalScale({4, 4, 4});          // and grows: a rebuild
    engine.RunFor(0.05);   // at least one physics step
    EXPECT_TRUE(hitsAt({11.5f, 5, 0}));
}
