// Ray casts: nearest solid collider, triggers and racers skipped by default, layer masks, and
// colliders changed at run time seen at once.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "PhysicsTestKit.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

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

// Signed distance from the mirror's box or capsule to a world point (m, negative inside), and
// the shape's outward normal at the surface nearest to it.
float Sdf(const btCollisionObject& o, const btVector3& point, btVector3* normal = nullptr) {
    const btTransform& pose = o.getWorldTransform();
    const btVector3 local = pose.invXform(point);
    btVector3 n(0, 0, 0);
    float d = 0;
    if (o.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const btVector3 half = static_cast<const btBoxShape*>(o.getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 q = local.absolute() - half;
        const int axis = q.maxAxis();
        d = btVector3(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f)).length() + std::min(q[axis], 0.0f);
        n[axis] = local[axis] > 0 ? 1 : -1;
    } else {
        const auto* capsule = static_cast<const btCapsuleShape*>(o.getCollisionShape());
        btVector3 core(0, 0, 0);
        const int up = capsule->getUpAxis();
        core[up] = btClamped(local[up], -capsule->getHalfHeight(), capsule->getHalfHeight());
        d = (local - core).length() - capsule->getRadius();
        n = (local - core).normalized();
    }
    if (normal) *normal = pose.getBasis() * n;
    return d;
}

// The least signed distance of the shape to the ray's points between t0 and t1 (m along the
// ray). The distance of a convex shape is convex along a line, so a ternary search finds it.
float LeastSdf(const btCollisionObject& o, const btVector3& origin, const btVector3& direction, float t0, float t1) {
    for (int i = 0; i < 200 && t1 - t0 > 1e-6f; ++i) {
        const float a = t0 + (t1 - t0) / 3, b = t1 - (t1 - t0) / 3;
        if (Sdf(o, origin + direction * a) < Sdf(o, origin + direction * b)) t1 = b;
        else t0 = a;
    }
    return Sdf(o, origin + direction * (0.5f * (t0 + t1)));
}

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
        {"starts inside the rival", {0, 3.5f, 0}, {0, -1, 0}, inf, Physics::ALL_LAYERS, "ground", 3.5f, {0, 1, 0}},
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

// The same ray asked twice is answered from memory until the world changes: every change a ray
// can see between two steps (a collider turned off, on or into a trigger, a new box, a body
// placed by code and pushed with SyncTransforms, a step) must reach the repeated ray.
TEST(PhysicsRaycastMemory, RepeatedRaySeesEveryChangeBetweenSteps) {
    struct Scene {
        Engine& engine;
        GameObject *crate, *rival;
    };
    struct Row {
        const char* what;
        std::function<void(Scene&)> change;
        const char* after;   // the nearest hit of the ray down at x = 3 after the change (the crate before)
    };
    const Row rows[] = {
        {"the crate turned off", [](Scene& s) { s.crate->GetComponent<Collider>()->SetEnabled(false); }, "ground"},
        {"the crate made a trigger", [](Scene& s) { s.crate->GetComponent<Collider>()->SetTrigger(true); }, "ground"},
        {"the crate's object deactivated", [](Scene& s) { s.crate->SetActive(false); }, "ground"},
        {"a shelf built over the crate", [](Scene&) { Box("shelf", {3, 4, 0}, {2, 0.2f, 2}); }, "shelf"},
        {"the crate moved away by code and synced", [](Scene& s) {
             s.crate->transform()->SetPosition({-6, 0.5f, 0});
             Physics::SyncTransforms();
         }, "ground"},
        {"the rival placed over the crate, then a step", [](Scene& s) {
             s.rival->transform()->SetPosition({3, 6, 0});
             s.engine.Frame();
         }, "rival"},
        {"the crate moved away, then a step", [](Scene& s) {
             s.crate->transform()->SetPosition({-6, 0.5f, 0});
             s.engine.Frame();
         }, "ground"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Engine engine;
        Ground();
        Scene scene{engine, Box("crate", {3, 0.5f, 0}, {1, 1, 1}), GameObject::Create("rival")};
        scene.rival->AddComponent<CapsuleCollider>();
        scene.rival->transform()->SetPosition({-3, 3, 0});
        Body(scene.rival)->SetUseGravity(false);
        engine.Frame();
        const auto nearest = [] {
            RaycastHit hit;
            return Physics::Raycast({3, 10, 0}, {0, -1, 0}, 20, hit, Physics::ALL_LAYERS) ? hit.gameObject->Name() : "";
        };
        ASSERT_EQ(nearest(), "crate");
        ASSERT_EQ(nearest(), "crate");   // now from memory
        row.change(scene);
        EXPECT_EQ(nearest(), row.after);
    }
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


// The exact ray tests on turned boxes and a thin plate, capsules along each axis, a body of two
// child boxes and a body of one capsule, with rays from all around the scene (never from inside a
// shape: the nearest pass 1.2 m above or below the ground) toward points on and near the shapes. Each hit lies on its shape's surface, with its
// normal, where the ray first enters it; each shape passed over is missed by the ray. Bullet's own
// ray test on the same shapes meets the same colliders, but for rays that only graze a shape
// (Bullet's convex cast settles to about a millimetre and is further off on large boxes).
TEST(PhysicsRaycastExact, HitsAreExactAndAgreeWithBulletsRayTest) {
    Engine engine;
    struct Piece {
        const char* name;
        glm::vec3 position, euler;   // degrees
        glm::vec3 size;              // a box's size, or (radius, height, direction) of a capsule
        bool capsule;
        int parent;                  // index of the body's piece, or -1
    };
    const Piece pieces[] = {
        {"ground", {0, -0.5f, 0}, {0, 0, 0}, {20, 1, 20}, false, -1},
        {"crate", {2, 0.6f, 1}, {20, 35, 10}, {1.2f, 0.8f, 0.8f}, false, -1},
        {"plate", {-1.5f, 1.2f, 2}, {5, -30, 60}, {2, 0.04f, 0.3f}, false, -1},
        {"post", {-2, 0.6f, -1}, {0, 0, 0}, {0.3f, 1.2f, 1}, true, -1},
        {"log", {1, 0.3f, -2.5f}, {0, 40, 0}, {0.25f, 2, 0}, true, -1},
        {"pipe", {-3, 1.5f, 1.5f}, {30, 0, 15}, {0.2f, 1.5f, 2}, true, -1},
        {"cart", {0, 2.5f, -1}, {0, 25, 0}, {0, 0, 0}, false, -1},   // a body: the next two are its parts
        {"cart left", {-0.5f, 0, 0}, {0, 0, 0}, {0.6f, 0.6f, 0.6f}, false, 6},
        {"cart right", {0.5f, 0.1f, 0}, {0, 0, 45}, {0.5f, 0.3f, 0.7f}, false, 6},
        {"rider", {3, 2, -2}, {0, 0, 20}, {0.35f, 1.1f, 1}, true, -1},   // a body of its own
    };
    std::vector<GameObject*> objects;
    for (const Piece& piece : pieces) {
        GameObject* go = GameObject::Create(piece.name, piece.parent >= 0 ? objects[piece.parent]->transform() : nullptr);
        go->transform()->SetLocalPosition(piece.position);
        go->transform()->SetLocalEulerAngles(piece.euler);
        objects.push_back(go);
        if (piece.size == glm::vec3(0.0f)) continue;
        if (piece.capsule) {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(piece.size.x);
            c->SetHeight(piece.size.y);
            c->SetDirection(static_cast<int>(piece.size.z));
        } else {
            go->AddComponent<BoxCollider>()->SetSize(piece.size);
        }
    }
    for (GameObject* go : {objects[6], objects[9]}) go->AddComponent<Rigidbody>()->SetKinematic(true);
    engine.Frame();

    // The same shapes, each its own object at its collider's world pose, in a bare Bullet world.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &config);
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> mirrors;
    for (size_t i = 0; i < std::size(pieces); ++i) {
        auto* collider = objects[i]->GetComponent<Collider>();
        if (!collider) continue;
        const Piece& piece = pieces[i];
        if (piece.capsule) {
            const float r = piece.size.x, h = piece.size.y - 2 * piece.size.x;
            switch (static_cast<int>(piece.size.z)) {
                case 0: shapes.push_back(std::make_unique<btCapsuleShapeX>(r, h)); break;
                case 2: shapes.push_back(std::make_unique<btCapsuleShapeZ>(r, h)); break;
                default: shapes.push_back(std::make_unique<btCapsuleShape>(r, h)); break;
            }
        } else {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(piece.size.x, piece.size.y, piece.size.z) * 0.5f));
        }
        const Transform* t = objects[i]->transform();
        const glm::quat q = t->Rotation();
        const glm::vec3 p = t->Position();
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z)));
        o->setUserPointer(collider);
        world.addCollisionObject(o.get());
        mirrors.push_back(std::move(o));
    }
    world.updateAabbs();

    // Rays from a sphere around the scene toward points scattered around the pieces.
    uint32_t state = 12345;
    const auto uniform = [&state](float lo, float hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    constexpr float GRAZE = 0.02f;   // m: Bullet's convex cast may see a hit that far off, on the ground box
    int hits = 0, misses = 0, grazes = 0;
    for (int k = 0; k < 600; ++k) {
        SCOPED_TRACE(k);
        const float theta = uniform(0, 6.2831853f), z = uniform(0.1f, 1.0f) * (k % 5 == 0 ? -1 : 1);   // some from below
        const glm::vec3 origin = glm::vec3(std::sqrt(1 - z * z) * std::cos(theta), z, std::sqrt(1 - z * z) * std::sin(theta)) * 12.0f;
        const Transform* aim = objects[1 + k % (std::size(pieces) - 1)]->transform();
        const glm::vec3 target = aim->Position() + glm::vec3(uniform(-0.8f, 0.8f), uniform(-0.8f, 0.8f), uniform(-0.8f, 0.8f));
        const glm::vec3 direction = target - origin;
        const float length = k % 4 == 0 ? glm::length(direction) : 30.0f;   // some end short of the far side
        const glm::vec3 unit = glm::normalize(direction);
        const btVector3 from(origin.x, origin.y, origin.z), along(unit.x, unit.y, unit.z);
        const btVector3 to = from + along * length;

        btCollisionWorld::AllHitsRayResultCallback bullet(from, to);
        world.rayTest(from, to, bullet);
        const auto all = Physics::RaycastAll(origin, direction, length, Physics::ALL_LAYERS);
        for (size_t i = 1; i < all.size(); ++i) EXPECT_LE(all[i - 1].distance, all[i].distance);
        for (const auto& mirror : mirrors) {
            const auto* collider = static_cast<const Collider*>(mirror->getUserPointer());
            SCOPED_TRACE(collider->gameObject()->Name());
            const auto ours = std::find_if(all.begin(), all.end(), [&](const RaycastHit& h) { return h.collider == collider; });
            bool bulletHit = false;
            for (int i = 0; i < bullet.m_collisionObjects.size(); ++i) bulletHit |= bullet.m_collisionObjects[i] == mirror.get();
            if (ours == all.end()) {
                EXPECT_GT(LeastSdf(*mirror, from, along, 0, length), -1e-5f);   // never through a shape
            } else {
                const float d = ours->distance;
                btVector3 normal;
                EXPECT_NEAR(Sdf(*mirror, btVector3(ours->point.x, ours->point.y, ours->point.z), &normal), 0, 2e-4f);   // float, 30 m out
                EXPECT_NEAR(glm::length(ours->normal - glm::vec3(normal.x(), normal.y(), normal.z())), 0, 1e-3f);
                EXPECT_NEAR(glm::length(ours->point - (origin + unit * d)), 0, 2e-4f);
                if (d > 1e-3f) {
                    EXPECT_GT(LeastSdf(*mirror, from, along, 0, d - 1e-3f), 0);   // where the ray first enters
                }
                EXPECT_EQ(ours->rigidbody, collider->AttachedRigidbody());
            }
            if (bulletHit != (ours != all.end())) {
                ++grazes;
                EXPECT_LT(std::abs(LeastSdf(*mirror, from, along, 0, length)), GRAZE);
            }
        }
        RaycastHit hit;
        const bool found = Physics::Raycast(origin, direction, length, hit, Physics::ALL_LAYERS);
        ASSERT_EQ(found, !all.empty());
        if (!found) {
            ++misses;
            continue;
        }
        ++hits;
        EXPECT_EQ(hit.collider, all[0].collider);
        EXPECT_EQ(hit.distance, all[0].distance);
        EXPECT_EQ(hit.normal, all[0].normal);
    }
    EXPECT_GT(hits, 300);   // the rays do meet the pieces, and some pass them all
    EXPECT_GT(misses, 10);
    EXPECT_LT(grazes, 10);
}
