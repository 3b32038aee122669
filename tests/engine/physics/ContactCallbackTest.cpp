// Collision and trigger enter/exit callbacks: who receives them, in which order, and what
// happens when a collider leaves the world mid-contact.
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestKit.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

using namespace engine;
using namespace physics_test;

namespace {

using Events = std::vector<std::string>;

Events LogOf(GameObject* go) { return go->GetComponent<ContactLog>()->events; }

// A racer-like body: a capsule standing on its feet, rotation frozen, never sleeping.
GameObject* Racer(const std::string& name, const glm::vec3& position, bool gravity) {
    auto* go = GameObject::Create(name);
    go->layer = Layers::RACER;
    go->transform()->SetPosition(position);
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.3f);
    capsule->SetHeight(1);
    capsule->SetCenter({0, 0.5f, 0});
    capsule->SetFriction(0);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetFreezeRotation(true);
    rb->SetSleepingAllowed(false);
    rb->SetUseGravity(gravity);
    go->AddComponent<ContactLog>();
    return go;
}

// Keeps the terrain pieces touched, like the racer's own contact list, and notes its smallest
// size after any exit.
struct ContactList : Component {
    std::vector<std::string> pieces;
    size_t smallestAfterExit = 99;
    bool WantsUpdate() const override { return false; }
    void OnCollisionEnter(const Collision& c) override { pieces.push_back(c.gameObject->Name()); }
    void OnCollisionExit(const Collision& c) override {
        std::erase(pieces, c.gameObject->Name());
        smallestAfterExit = std::min(smallestAfterExit, pieces.size());
    }
};

struct DestroyOnTouch : Component {
    bool WantsUpdate() const override { return false; }
    void OnCollisionEnter(const Collision& c) override {
        Destroy(c.gameObject);
        Destroy(gameObject());
    }
};

}  // namespace

TEST(ContactCallbackTest, ChildSensorOfAMovingBodyReportsToItsObjectTheBodyAndThePiece) {
    Engine engine;
    GameObject* racer = Racer("racer", {0, 1, -6}, false);
    racer->AddComponent<VelocityDriver>()->velocity = {0, 0, 5};
    // The sensor hangs below the racer, at the height of the low pieces; the capsule passes above.
    GameObject* sensor = Box("sensor", {0, -0.8f, 0}, {0.4f, 0.4f, 0.4f}, racer->transform());
    sensor->layer = Layers::SENSOR;
    sensor->GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject* piece = Box("piece", {0, 0.1f, 0}, {2, 0.4f, 2});
    GameObject* zone = Box("zone", {0, 0.2f, 4}, {2, 0.4f, 2});   // a trigger: the sensor ignores it
    zone->GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject* finish = Box("finish", {0, 1.5f, 8}, {2, 4, 1});   // the capsule runs through it
    finish->GetComponent<BoxCollider>()->SetTrigger(true);

    engine.RunFor(4);
    EXPECT_GT(racer->transform()->Position().z, 12.0f);
    EXPECT_EQ(LogOf(sensor), (Events{"TriggerEnter:piece", "TriggerExit:piece"}));
    EXPECT_EQ(LogOf(racer),
              (Events{"TriggerEnter:piece", "TriggerExit:piece", "TriggerEnter:finish", "TriggerExit:finish"}));
    EXPECT_EQ(LogOf(piece), (Events{"TriggerEnter:sensor", "TriggerExit:sensor"}));
    EXPECT_EQ(LogOf(finish), (Events{"TriggerEnter:racer", "TriggerExit:racer"}));
    EXPECT_TRUE(LogOf(zone).empty());
    // Triggers push nothing: the racer kept its line and speed.
    EXPECT_NEAR(racer->transform()->Position().y, 1.0f, 1e-5);
    EXPECT_NEAR(racer->GetComponent<Rigidbody>()->Velocity().z, 5.0f, 1e-5);
}

TEST(ContactCallbackTest, LayerMatrixDecidesWhoCollides) {
    struct Row {
        int layerA, layerB;
        bool ignore, restore;
        bool collide;
    };
    const Row rows[] = {
        {Layers::RACER, Layers::RACER, false, false, false},   // racers pass through each other
        {Layers::DEFAULT, Layers::RACER, false, false, true},
        {12, 13, true, false, false},
        {12, 13, true, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.layerA << "-" << row.layerB << " ignore " << row.ignore);
        Engine engine;
        if (row.ignore) Physics::IgnoreLayerCollision(row.layerA, row.layerB);
        GameObject* a = Racer("a", {0, 0, -2}, false);
        GameObject* b = Racer("b", {0, 0, 2}, false);
        a->layer = row.layerA;
        b->layer = row.layerB;
        a->AddComponent<VelocityDriver>()->velocity = {0, 0, 2};
        engine.RunFor(0.5);
        if (row.restore) Physics::IgnoreLayerCollision(row.layerA, row.layerB, false);
        engine.RunFor(2);
        EXPECT_EQ(a->transform()->Position().z > b->transform()->Position().z, !row.collide);
        EXPECT_EQ(a->GetComponent<ContactLog>()->Count("CollisionEnter:b"), row.collide ? 1 : 0);
        EXPECT_EQ(b->GetComponent<ContactLog>()->Count("CollisionEnter:a"), row.collide ? 1 : 0);
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(row.layerA, row.layerB), !row.collide);
    }
}

TEST(ContactCallbackTest, WalkingOntoTheNextPieceEntersItBeforeLeavingTheLast) {
    Engine engine;
    GameObject* a = Ground("A", 0, 5, 10);    // z 0..10
    GameObject* b = Ground("B", 0, 15, 10);   // z 10..20, flush with A
    GameObject* racer = Racer("racer", {0, 0, 8}, true);
    auto* list = racer->AddComponent<ContactList>();
    racer->AddComponent<VelocityDriver>()->velocity = {0, 0, 3};
    engine.RunFor(2);
    EXPECT_EQ(LogOf(racer), (Events{"CollisionEnter:A", "CollisionEnter:B", "CollisionExit:A"}));
    EXPECT_EQ(list->pieces, (std::vector<std::string>{"B"}));
    EXPECT_EQ(list->smallestAfterExit, 1u);   // never airborne in between
    EXPECT_EQ(LogOf(a), (Events{"CollisionEnter:racer", "CollisionExit:racer"}));
    EXPECT_EQ(LogOf(b), (Events{"CollisionEnter:racer"}));
}

TEST(ContactCallbackTest, BodySkimmingTheGroundWithItsVelocitySetKeepsOneContact) {
    struct Row {
        bool gravity;
        bool compound;   // a second collider on a child makes the body a compound of two
    };
    for (const Row row : {Row{true, false}, Row{false, false}, Row{true, true}, Row{false, true}}) {
        SCOPED_TRACE(::testing::Message() << "gravity " << row.gravity << " compound " << row.compound);
        Engine engine;
        Ground("ground", 0, 100, 200);
        GameObject* racer = Racer("racer", {0, 0, 2}, row.gravity);
        if (row.compound) Box("head", {0, 1.2f, 0}, {0.3f, 0.3f, 0.3f}, racer->transform());
        racer->AddComponent<VelocityDriver>()->velocity = {0, 0, 3};
        engine.RunFor(20);
        EXPECT_EQ(LogOf(racer), (Events{"CollisionEnter:ground"}));
        EXPECT_NEAR(racer->transform()->Position().y, 0.0f, 1e-3);
        EXPECT_NEAR(racer->transform()->Position().z, 2 + 3 * 20.0f, 0.1f);   // frictionless: full speed
    }
}

TEST(ContactCallbackTest, ColliderLeavingTheWorldMidContactSendsNoExitAndReentersFresh) {
    struct Row {
        const char* what;
        bool onGround;       // remove the ground's collider, else the box's
        bool deactivate;     // SetActive(false) on the object, else SetEnabled(false) on the collider
    };
    const Row rows[] = {
        {"box collider made a trigger", false, false},
        {"box collider disabled", false, false},
        {"box object deactivated", false, true},
        {"ground collider disabled", true, false},
        {"ground object deactivated", true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Engine engine;
        GameObject* ground = Ground();
        GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1});   // resting on the ground, no gravity
        Body(box)->SetUseGravity(false);
        engine.RunFor(0.2);
        ASSERT_EQ(LogOf(box), (Events{"CollisionEnter:ground"}));
        GameObject* target = row.onGround ? ground : box;
        const bool trigger = std::string(row.what).find("trigger") != std::string::npos;
        const auto remove = [&](bool on) {
            if (trigger) target->GetComponent<BoxCollider>()->SetTrigger(!on);
            else if (row.deactivate) target->SetActive(on);
            else target->GetComponent<BoxCollider>()->SetEnabled(on);
        };
        remove(false);
        engine.RunFor(0.2);
        if (trigger) {
            // As a trigger it overlaps the ground: a fresh trigger enter, no collision exit.
            EXPECT_EQ(LogOf(box), (Events{"CollisionEnter:ground", "TriggerEnter:ground"}));
            EXPECT_EQ(LogOf(ground), (Events{"CollisionEnter:box", "TriggerEnter:box"}));
            continue;
        }
        EXPECT_EQ(LogOf(box), (Events{"CollisionEnter:ground"}));   // no exit while it was gone
        remove(true);
        engine.RunFor(0.2);
        EXPECT_EQ(LogOf(box), (Events{"CollisionEnter:ground", "CollisionEnter:ground"}));
        EXPECT_EQ(LogOf(ground), (Events{"CollisionEnter:box", "CollisionEnter:box"}));
    }
}

TEST(ContactCallbackTest, DestroyingObjectsMidContactOrInsideACallbackIsSafe) {
    Engine engine;
    Events all;
    GameObject* ground = Ground();
    GameObject* box = Box("box", {0, 0.5f, 0}, {1, 1, 1});
    Body(box);
    ground->GetComponent<ContactLog>()->sink = box->GetComponent<ContactLog>()->sink = &all;
    engine.RunFor(0.2);
    // Each pair reports to the side created first, then to the other.
    EXPECT_EQ(all, (Events{"ground>CollisionEnter:box", "box>CollisionEnter:ground"}));

    Destroy(ground);   // gone at the end of this frame; the box gets no exit and falls
    engine.RunFor(0.5);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_LT(box->transform()->Position().y, 0.0f);

    // A body that destroys what it hits, and itself, from inside its collision callback.
    GameObject* crate = Box("crate", {0, -5, 0}, {4, 1, 4});
    crate->GetComponent<ContactLog>()->sink = &all;
    Ref<GameObject> boxRef(box), crateRef(crate);
    box->AddComponent<DestroyOnTouch>();
    engine.RunFor(2);
    EXPECT_FALSE(boxRef);
    EXPECT_FALSE(crateRef);
    EXPECT_EQ(all, (Events{"ground>CollisionEnter:box", "box>CollisionEnter:ground", "box>CollisionEnter:crate",
                           "crate>CollisionEnter:box"}));
    engine.RunFor(0.2);
}

TEST(ContactCallbackTest, ChildCollidersAreTheBodysAndReportToBothObjects) {
    Engine engine;
    GameObject* ground = Ground();
    GameObject* cart = GameObject::Create("cart");
    cart->transform()->SetPosition({0, 4, 0});
    cart->AddComponent<ContactLog>();
    Rigidbody* rb = Body(cart);
    rb->SetFreezeRotation(true);
    GameObject* wheel = Box("wheel", {0, -1, 0}, {1, 1, 1}, cart->transform());
    engine.RunFor(2);
    EXPECT_NEAR(cart->transform()->Position().y, 1.5f, 0.02f);   // the wheel rests on the ground
    EXPECT_EQ(wheel->GetComponent<Collider>()->AttachedRigidbody(), rb);
    EXPECT_EQ(LogOf(wheel), (Events{"CollisionEnter:ground"}));
    EXPECT_EQ(LogOf(cart), (Events{"CollisionEnter:ground"}));
    EXPECT_EQ(LogOf(ground), (Events{"CollisionEnter:wheel"}));
    EXPECT_EQ(ground->GetComponent<ContactLog>()->collisions.at(0).rigidbody, rb);

    // A static collider re-parented under the cart becomes part of it.
    GameObject* roof = Box("roof", {5, 5, 0}, {1, 0.2f, 1});
    EXPECT_EQ(roof->GetComponent<Collider>()->AttachedRigidbody(), nullptr);
    roof->transform()->SetParent(cart->transform());
    EXPECT_EQ(roof->GetComponent<Collider>()->AttachedRigidbody(), rb);
}

TEST(ContactCallbackTest, BoxTriggerEntersExactlyWhileTheBoxesOverlap) {
    // A trigger box riding on a kinematic body (the look-ahead sensor's set-up) next to a static
    // box. Bounding boxes are padded by 2 cm, so the near misses reach the narrow phase.
    struct Row {
        const char* name;
        glm::vec3 probeEuler, wallEuler;   // degrees
        glm::vec3 offset;                  // probe centre from the wall's, m
        bool enters;
        bool wallIsBody = false;           // the wall a floating body of its one box
    };
    const float diagonal = std::sqrt(2.0f);   // crossing edges of two unit cubes turned 45 degrees
    const Row rows[] = {
        {"faces overlapping by 1 mm", {0, 0, 0}, {0, 0, 0}, {0.999f, 0, 0}, true},
        {"faces 1 mm apart", {0, 0, 0}, {0, 0, 0}, {1.001f, 0, 0}, false},
        {"a turned corner 1 cm short of the face", {0, 45, 0}, {0, 0, 0}, {0.5f + diagonal / 2 + 0.01f, 0, 0}, false},
        {"a turned corner 1 cm into the face", {0, 45, 0}, {0, 0, 0}, {0.5f + diagonal / 2 - 0.01f, 0, 0}, true},
        {"crossing edges 1 cm apart", {0, 0, 45}, {45, 0, 0}, {0, diagonal + 0.01f, 0}, false},
        {"crossing edges 1 cm into each other", {0, 0, 45}, {45, 0, 0}, {0, diagonal - 0.01f, 0}, true},
        {"unturned, corner into corner by 1 mm", {0, 0, 0}, {0, 0, 0}, {0.999f, 0.999f, 0.999f}, true},
        {"unturned, corner by corner 1 mm apart along z", {0, 0, 0}, {0, 0, 0}, {0.999f, 0.999f, 1.001f}, false},
        {"both turned alike, 1 cm into each other", {0, 30, 0}, {0, 30, 0}, {0.99f * 0.8660254f, 0, -0.99f * 0.5f}, true},
        {"both turned alike, 1 cm apart", {0, 30, 0}, {0, 30, 0}, {1.01f * 0.8660254f, 0, -1.01f * 0.5f}, false},
        {"a body's box overlapping by 1 mm", {0, 0, 0}, {0, 0, 0}, {0.999f, 0, 0}, true, true},
        {"a body's box 1 mm apart", {0, 0, 0}, {0, 0, 0}, {1.001f, 0, 0}, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Engine engine;
        GameObject* wall = Box("wall", {0, 5, 0}, {1, 1, 1});
        wall->transform()->SetEulerAngles(row.wallEuler);
        if (row.wallIsBody) Body(wall)->SetUseGravity(false);
        GameObject* carrier = GameObject::Create("carrier");
        carrier->transform()->SetPosition(glm::vec3(0, 5, 0) + row.offset);
        Rigidbody* body = Body(carrier);
        body->SetKinematic(true);
        GameObject* probe = Box("probe", {0, 0, 0}, {1, 1, 1}, carrier->transform());
        probe->transform()->SetLocalEulerAngles(row.probeEuler);
        probe->GetComponent<BoxCollider>()->SetTrigger(true);
        engine.RunFor(0.1);
        EXPECT_EQ(LogOf(probe), row.enters ? Events{"TriggerEnter:wall"} : Events{});
        EXPECT_EQ(LogOf(wall), row.enters ? Events{"TriggerEnter:probe"} : Events{});
        // Moving the probe clear ends the pair.
        carrier->transform()->SetPosition({0, 5, 10});
        engine.RunFor(0.1);
        EXPECT_EQ(LogOf(probe), row.enters ? (Events{"TriggerEnter:wall", "TriggerExit:wall"}) : Events{});
    }
}
