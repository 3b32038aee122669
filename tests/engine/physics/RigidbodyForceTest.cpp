// Force modes, the explosion force's falloff, and debris that turns from kinematic to dynamic.
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float DT = 0.02f;

// One fixed step: the first frame of a fresh engine has none (1/60 s < 0.02 s), the second one.
void OneStep(Engine& engine) {
    engine.Frame();
    engine.Frame();
}

}  // namespace

TEST(RigidbodyForceTest, ForceModesChangeVelocityByTheirRule) {
    struct Row {
        ForceMode mode;
        float dv;   // m/s after one step for 10 units on 2 kg
    };
    const Row rows[] = {
        {ForceMode::Force, 10 * DT / 2},
        {ForceMode::Acceleration, 10 * DT},
        {ForceMode::Impulse, 10.0f / 2},
        {ForceMode::VelocityChange, 10},
    };
    for (const Row& row : rows) {
        Engine engine;
        Physics::SetGravity({0, 0, 0});
        Rigidbody* rb = Body(Box("box", {0, 0, 0}, {1, 1, 1}), 2);
        rb->AddForce({10, 0, 0}, row.mode);
        OneStep(engine);
        EXPECT_NEAR(rb->Velocity().x, row.dv, 1e-5) << static_cast<int>(row.mode);
    }
}

TEST(RigidbodyForceTest, ExplosionFallsOffLinearlyWithTheDistanceToTheBodysSurface) {
    // The obstacle's break: strength 300, radius 0.4, as a force with no upward lift. `gap` is
    // from the centre to the near face of a 0.2 m cube lying straight out along x or z, so a
    // cube whose middle lies beyond the radius is still reached by the blast.
    struct Row {
        glm::vec3 dir;
        float gap;
        float factor;
    };
    const Row rows[] = {{{1, 0, 0}, 0.1f, 0.75f}, {{-1, 0, 0}, 0.2f, 0.5f}, {{0, 0, 1}, 0.35f, 0.125f},
                        {{0, 0, -1}, 0.4f, 0},   {{1, 0, 0}, 0.6f, 0}};
    Engine engine;
    Physics::SetGravity({0, 0, 0});
    const glm::vec3 centre(0, 1, -0.065f);
    std::vector<Rigidbody*> bodies;
    for (size_t i = 0; i < std::size(rows); ++i)
        bodies.push_back(Body(Box("piece" + std::to_string(i), centre + rows[i].dir * (rows[i].gap + 0.1f), {0.2f, 0.2f, 0.2f}), 0.5f));
    for (Rigidbody* rb : bodies) rb->AddExplosionForce(300, centre, 0.4f, 0, ForceMode::Force);
    OneStep(engine);
    for (size_t i = 0; i < std::size(rows); ++i) {
        const glm::vec3 v = bodies[i]->Velocity();
        EXPECT_NEAR(glm::length(v), 300 * rows[i].factor * DT / 0.5f, 1e-4) << rows[i].gap;
        EXPECT_NEAR(v.y, 0.0f, 1e-6);   // pushed straight away from the centre
        if (rows[i].factor > 0) {
            EXPECT_GT(glm::dot(v, rows[i].dir), 0);
        }
    }

    // A blast inside a body pushes it with the full strength; a capsule is reached at its side.
    GameObject* around = Box("around", {5, 1, 0}, {1, 1, 1});
    Rigidbody* inside = Body(around, 0.5f);
    inside->AddExplosionForce(300, {5.2f, 1, 0}, 0.4f);
    GameObject* pill = GameObject::Create("pill");
    pill->transform()->SetPosition({-5, 1, 0});
    auto* capsule = pill->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(2);
    Rigidbody* side = Body(pill, 0.5f);
    side->AddExplosionForce(300, {-5.45f, 1.6f, 0}, 0.4f);   // 0.2 m from its surface, level with the cylinder
    OneStep(engine);
    EXPECT_NEAR(glm::length(inside->Velocity()), 300 * DT / 0.5f, 1e-4);
    EXPECT_NEAR(glm::length(side->Velocity()), 300 * 0.5f * DT / 0.5f, 1e-3);
}

TEST(RigidbodyForceTest, KinematicDebrisWithCollidersOffStaysThenBurstsAndFalls) {
    Engine engine;
    GameObject* ground = Ground();
    GameObject* piece = Box("piece", {0.1f, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    auto* collider = piece->GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    Rigidbody* rb = Body(piece, 3);
    rb->SetKinematic(true);
    GameObject* racer = Box("racer", {0, 0.5f, -3}, {0.5f, 1, 0.5f});
    Body(racer)->SetFreezeRotation(true);
    racer->AddComponent<VelocityDriver>()->velocity = {0, 0, 2};
    engine.RunFor(1);   // the racer runs through the intact piece's place: colliders are off
    EXPECT_EQ(piece->transform()->Position(), glm::vec3(0.1f, 0.5f, 0));
    EXPECT_TRUE(piece->GetComponent<ContactLog>()->events.empty());

    // The break, in one go as the obstacle does it.
    racer->GetComponent<VelocityDriver>()->velocity = {0, 0, 0};
    racer->transform()->SetPosition({0, 0.5f, -5});
    collider->SetEnabled(true);
    rb->SetKinematic(false);
    rb->AddExplosionForce(300, {0, 0.5f, -0.065f}, 0.4f);
    engine.RunFor(0.1);
    EXPECT_GT(piece->transform()->Position().x, 0.18f);   // flung away from the centre at about 1.2 m/s
    engine.RunFor(2);
    EXPECT_NEAR(piece->transform()->Position().y, 0.1f, 0.02f);   // came to rest on the ground
    EXPECT_EQ(piece->GetComponent<ContactLog>()->Count("CollisionEnter:ground"), 1);
    (void)ground;
}
