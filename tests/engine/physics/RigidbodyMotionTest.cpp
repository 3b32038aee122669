// Bodies under gravity, velocities set by code, frozen rotation, kinematic moves and teleports,
// through the real engine's fixed steps (0.02 s).
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestKit.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

constexpr float DT = 0.02f;
constexpr float G = 9.81f;

struct StepCounter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
};

class RigidbodyMotionTest : public ::testing::Test {
protected:
    Engine engine;
    // Runs frames until exactly `steps` more fixed steps have happened.
    void Steps(int steps) {
        if (!_counter) _counter = GameObject::Create("counter")->AddComponent<StepCounter>();
        const int target = _counter->steps + steps;
        while (_counter->steps < target) engine.Frame();
    }

private:
    StepCounter* _counter = nullptr;
};

}  // namespace

TEST_F(RigidbodyMotionTest, FallsUnderGravityLandsOnceAndRestsOnTheBox) {
    GameObject* ground = Ground();
    GameObject* box = Box("box", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box, 2);

    // Free fall, semi-implicit Euler with one step of exactly dt: y_n = y0 - g dt^2 n (n + 1) / 2.
    Steps(25);
    EXPECT_NEAR(box->transform()->Position().y, 3 - G * DT * DT * 25 * 26 / 2, 1e-4);
    EXPECT_NEAR(rb->Velocity().y, -G * DT * 25, 1e-4);

    Steps(150);
    EXPECT_NEAR(box->transform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(rb->Velocity()), 0.0f, 0.05f);

    auto* log = box->GetComponent<ContactLog>();
    EXPECT_EQ(log->events, (std::vector<std::string>{"CollisionEnter:ground"}));
    EXPECT_EQ(ground->GetComponent<ContactLog>()->events, (std::vector<std::string>{"CollisionEnter:box"}));
    const Collision& hit = log->collisions.at(0);
    EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].normal.y, 1.0f, 1e-3);   // from the ground toward the box
    EXPECT_NEAR(hit.contacts[0].point.y, 0.0f, 0.02f);
    EXPECT_LT(hit.relativeVelocity.y, -6.0f);            // about sqrt(2 g 2.5) = 7 m/s down
    EXPECT_GT(hit.impulse.y, 0.0f);
    const Collision& seen = ground->GetComponent<ContactLog>()->collisions.at(0);
    EXPECT_EQ(seen.rigidbody, rb);
    EXPECT_NEAR(seen.contacts.at(0).normal.y, -1.0f, 1e-3);
    EXPECT_GT(seen.relativeVelocity.y, 6.0f);
}

TEST_F(RigidbodyMotionTest, VelocitySetInFixedUpdateIsTheVelocityOfThatStep) {
    GameObject* racer = GameObject::Create("racer");
    racer->transform()->SetPosition({1, 5, 0});
    racer->AddComponent<CapsuleCollider>();
    Rigidbody* rb = Body(racer);
    auto* driver = racer->AddComponent<VelocityDriver>();
    driver->velocity = {1.5f, 0, 4};
    Steps(30);
    ASSERT_GE(driver->positions.size(), 30u);
    for (size_t i = 2; i < driver->positions.size(); ++i) {
        const glm::vec3 step = driver->positions[i] - driver->positions[i - 1];
        EXPECT_NEAR(step.x, 1.5f * DT, 1e-5) << i;
        EXPECT_NEAR(step.z, 4 * DT, 1e-5) << i;
        EXPECT_NEAR(step.y, -G * DT * DT, 1e-5) << i;   // gravity acts within the step on top of vy = 0
    }
    rb->SetUseGravity(false);
    Steps(2);
    const size_t n = driver->positions.size();
    EXPECT_NEAR(driver->positions[n - 1].y - driver->positions[n - 2].y, 0.0f, 1e-6);
}

TEST_F(RigidbodyMotionTest, FrozenRotationStaysWhereAFreeBodyTips) {
    Ground();
    // Dropped with most of its width past the ground's edge (x = 10), a free box tips off it.
    GameObject* boxes[2];
    for (bool frozen : {false, true}) {
        GameObject* box = Box(frozen ? "frozen" : "free", {10.3f, 1, frozen ? 4.0f : -4.0f}, {1, 1, 1});
        Rigidbody* rb = Body(box);
        rb->SetFreezeRotation(frozen);
        if (frozen) rb->SetAngularVelocity({0.5f, 0.5f, 0.5f});   // refused on frozen axes
        boxes[frozen] = box;
    }
    Steps(100);
    EXPECT_LT(boxes[0]->transform()->Up().y, 0.9f);   // the free one tipped over the edge
    EXPECT_EQ(boxes[1]->transform()->Rotation(), glm::quat(1, 0, 0, 0));
    Rigidbody* rb = boxes[1]->GetComponent<Rigidbody>();
    EXPECT_EQ(rb->AngularVelocity(), glm::vec3(0.0f));

    // Per-axis constraints: only spin about y remains.
    rb->SetConstraints(FREEZE_ROTATION_X | FREEZE_ROTATION_Z);
    rb->SetAngularVelocity({1, 2, 3});
    EXPECT_EQ(rb->AngularVelocity(), glm::vec3(0, 2, 0));
}

TEST_F(RigidbodyMotionTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    GameObject* box = Box("box", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = Body(box);
    rb->SetUseGravity(false);
    rb->SetVelocity({0, 0, 2});
    Steps(5);
    box->transform()->SetPosition({5, 20, 0});
    Steps(1);
    EXPECT_NEAR(box->transform()->Position().x, 5.0f, 1e-5);
    EXPECT_NEAR(box->transform()->Position().y, 20.0f, 1e-5);
    EXPECT_NEAR(box->transform()->Position().z, 2 * DT, 1e-5);
    EXPECT_NEAR(rb->Velocity().z, 2.0f, 1e-5);
}

TEST_F(RigidbodyMotionTest, KinematicBodyFollowsMovePositionAndPushesDynamicBodies) {
    Physics::SetGravity({0, 0, 0});
    GameObject* pusher = Box("pusher", {0, 0, 0}, {1, 1, 1});
    Rigidbody* kinematic = Body(pusher);
    kinematic->SetKinematic(true);
    GameObject* crate = Box("crate", {1.2f, 0, 0}, {1, 1, 1});
    Rigidbody* dynamic = Body(crate);
    for (int i = 1; i <= 20; ++i) {
        kinematic->MovePosition({0.1f * i, 0, 0});
        Steps(1);
        EXPECT_NEAR(pusher->transform()->Position().x, 0.1f * i, 1e-5);
    }
    EXPECT_NEAR(kinematic->Velocity().x, 0.1f / DT, 1e-3);   // the sweep velocity of one step
    EXPECT_GT(crate->transform()->Position().x, 2.9f);       // shoved ahead of the pusher
    EXPECT_GT(dynamic->Velocity().x, 1.0f);
    EXPECT_EQ(pusher->GetComponent<ContactLog>()->Count("CollisionEnter:crate"), 1);
}

TEST_F(RigidbodyMotionTest, KinematicBodyWithoutCollidersMovesAndWakesIntoAFallingBodyWithOne) {
    // Such a body collides with nothing (the world keeps it out of Bullet) until it gets a solid
    // collider and turns dynamic: the way an obstacle's debris pieces wait for it to break.
    Ground();
    GameObject* piece = GameObject::Create("piece");
    piece->transform()->SetPosition({0, 2, 0});
    auto* box = piece->AddComponent<BoxCollider>();
    box->SetSize({0.5f, 0.5f, 0.5f});
    box->SetEnabled(false);
    auto* log = piece->AddComponent<ContactLog>();
    Rigidbody* body = Body(piece);
    body->SetKinematic(true);
    Steps(5);
    EXPECT_EQ(piece->transform()->Position(), glm::vec3(0, 2, 0));   // no gravity on a kinematic body
    body->MovePosition({0.3f, 2, 0});
    Steps(1);
    EXPECT_NEAR(piece->transform()->Position().x, 0.3f, 1e-6);
    EXPECT_NEAR(body->Velocity().x, 0.3f / DT, 1e-3);
    Steps(1);
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));   // no move, no velocity
    body->SetVelocity({1, 0, 0});                    // a kinematic body moves only when moved
    Steps(1);
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    EXPECT_NEAR(piece->transform()->Position().x, 0.3f, 1e-6);
    body->SetKinematic(false);
    Steps(2);
    EXPECT_LT(piece->transform()->Position().y, 2.0f);   // a dynamic body falls even without colliders
    box->SetEnabled(true);
    Steps(60);
    EXPECT_NEAR(piece->transform()->Position().y, 0.25f, 0.02f);   // fell and rests on the ground
    EXPECT_EQ(log->Count("CollisionEnter:ground"), 1);
}

TEST_F(RigidbodyMotionTest, BoxShrunkStepByStepKeepsItsContactAndSettlesAtItsNewSize) {
    // A debris piece under a scale tween, and the same shrink through its size: the box is
    // resized in place in every step while it rests, and never loses the ground.
    struct Row {
        const char* what;
        bool byScale;
    };
    const Row rows[] = {{"scale", true}, {"size", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameObject* ground = Ground();
        GameObject* piece = Box("piece", {0, 0.5f, 0}, {1, 1, 1});
        Body(piece);
        Steps(25);
        ASSERT_EQ(piece->GetComponent<ContactLog>()->events, (std::vector<std::string>{"CollisionEnter:ground"}));
        // 4 mm less a step: its bottom rises 2 mm, well within the contact distance.
        for (int i = 1; i <= 125; ++i) {
            const float s = 1.0f - 0.004f * i;
            if (row.byScale) piece->transform()->SetLocalScale(glm::vec3(s));
            else piece->GetComponent<BoxCollider>()->SetSize(glm::vec3(s));
            Steps(1);
        }
        Steps(25);
        EXPECT_NEAR(piece->transform()->Position().y, 0.25f, 0.01f);
        EXPECT_NEAR(glm::length(piece->transform()->EulerAngles()), 0.0f, 0.1f);   // came down flat
        EXPECT_EQ(piece->GetComponent<ContactLog>()->events, (std::vector<std::string>{"CollisionEnter:ground"}));
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 100, hit));
        EXPECT_EQ(hit.gameObject, piece);
        EXPECT_NEAR(hit.distance, 9.5f, 0.01f);
        Destroy(piece);
        Destroy(ground);
        Steps(1);
    }
}
