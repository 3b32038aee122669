// The exact capsule-box narrow phase against Bullet's own convex algorithm (GJK) on the same
// pairs: the same contacts, within GJK's precision, in both orders of the pair.
#include <gtest/gtest.h>

#include <btBulletCollisionCommon.h>

#include "engine/physics/CapsuleBoxAlgorithm.h"

using namespace engine;

namespace {

struct Contact {
    int count = 0;
    btVector3 normal{0, 0, 0}, onB{0, 0, 0};
    btScalar distance = 0;
};

// One narrow-phase pass of the pair through `dispatcher`, capsule first or box first.
Contact NarrowPhase(btCollisionDispatcher& dispatcher, btCollisionObject& capsule, btCollisionObject& box, bool boxFirst) {
    btCollisionObject& first = boxFirst ? box : capsule;
    btCollisionObject& second = boxFirst ? capsule : box;
    const btCollisionObjectWrapper w0(nullptr, first.getCollisionShape(), &first, first.getWorldTransform(), -1, -1);
    const btCollisionObjectWrapper w1(nullptr, second.getCollisionShape(), &second, second.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&w0, &w1);
    btDispatcherInfo info;
    algorithm->processCollision(&w0, &w1, info, &result);
    Contact c;
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    if (manifolds.size() == 1 && manifolds[0]->getNumContacts() > 0) {
        const btManifoldPoint& p = manifolds[0]->getContactPoint(0);
        c.count = manifolds[0]->getNumContacts();
        c.normal = p.m_normalWorldOnB;
        c.onB = p.getPositionWorldOnB();
        c.distance = p.getDistance();
    }
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return c;
}

}  // namespace

TEST(CapsuleBoxContactTest, MatchesBulletsConvexAlgorithm) {
    struct Row {
        const char* name;
        btVector3 position;   // capsule centre, the box being 4 x 1 x 4 centred at the origin
        btVector3 tilt;       // capsule rotation axis * angle (rad)
        btVector3 boxTilt;
        bool touches;         // a contact within Bullet's breaking distance
        bool parallel;        // the capsule's axis parallel to the face: any point along it is closest
    };
    const Row rows[] = {
        {"standing on the top face", {0.3f, 0.5f + 0.55f, -0.7f}, {0, 0, 0}, {0, 0, 0}, true, false},
        {"skimming 1 cm above", {0.3f, 0.5f + 0.56f, 1.2f}, {0, 0, 0}, {0, 0, 0}, true, false},
        {"sunk 3 cm", {-1.0f, 0.5f + 0.52f, 0}, {0, 0, 0}, {0, 0, 0}, true, false},
        {"over the edge", {2.1f, 0.5f + 0.5f, 0.4f}, {0, 0, 0}, {0, 0, 0}, true, false},
        {"over the corner", {2.05f, 0.5f + 0.52f, 2.05f}, {0, 0, 0}, {0, 0, 0}, true, false},
        {"tipped against the side", {2.0f + 0.3f, 0.2f, 0.5f}, {0, 0, 0.3f}, {0, 0, 0}, true, false},
        {"tilted on a turned box", {0.2f, 1.0f, 0.1f}, {0.2f, 0, 0.4f}, {0, 0.7f, 0.1f}, true, false},
        {"upright against the side", {2.0f + 0.24f, 0.2f, 0.5f}, {0, 0, 0}, {0, 0, 0}, true, true},
        {"lying flat", {0.4f, 0.5f + 0.249f, 0}, {0, 0, 1.5707963f}, {0, 0, 0}, true, true},
        {"sunk past its radius (Bullet's own path)", {0.5f, 0.5f + 0.2f, 0}, {0, 0, 0}, {0, 0, 0}, true, false},
        {"10 cm above", {0, 0.5f + 0.65f, 0}, {0, 0, 0}, {0, 0, 0}, false, false},
    };
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher bullet(&config);
    btCollisionDispatcher exact(&config);
    CapsuleBoxAlgorithm::CreateFunc capsuleBox, boxCapsule;
    boxCapsule.m_swapped = true;
    exact.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
    exact.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
    btCapsuleShape capsuleShape(0.25f, 0.6f);   // a racer's: 1.1 m tall
    btBoxShape boxShape(btVector3(2, 0.5f, 2));
    boxShape.setMargin(0.04f);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        btCollisionObject capsule, box;
        capsule.setCollisionShape(&capsuleShape);
        box.setCollisionShape(&boxShape);
        const auto turn = [](const btVector3& v) {
            return v.length() > 0 ? btQuaternion(v.normalized(), v.length()) : btQuaternion::getIdentity();
        };
        capsule.setWorldTransform(btTransform(turn(row.tilt), row.position));
        box.setWorldTransform(btTransform(turn(row.boxTilt), btVector3(0, 0, 0)));
        for (const bool boxFirst : {false, true}) {
            SCOPED_TRACE(boxFirst ? "box first" : "capsule first");
            const Contact want = NarrowPhase(bullet, capsule, box, boxFirst);
            const Contact got = NarrowPhase(exact, capsule, box, boxFirst);
            EXPECT_EQ(got.count, want.count);
            EXPECT_EQ(got.count > 0, row.touches);
            if (got.count == 0 || want.count == 0) continue;
            EXPECT_NEAR(got.distance, want.distance, 2e-4f);
            EXPECT_NEAR((got.normal - want.normal).length(), 0, 2e-3f);
            if (!row.parallel) {
                EXPECT_NEAR((got.onB - want.onB).length(), 0, 1e-3f);
            }
        }
    }
}

TEST(CapsuleBoxContactTest, SegmentBoxClosestPoints) {
    const btVector3 half(1, 1, 1);
    btVector3 onSegment, onBox;
    // Crossing above a top edge diagonally: the closest pair is on the edge, not at an end.
    ASSERT_TRUE(SegmentBoxClosest({-3, 2, 1.5f}, {3, 2, 0.5f}, half, onSegment, onBox));
    EXPECT_NEAR(onSegment.y() - onBox.y(), 1, 1e-5);
    EXPECT_NEAR(onBox.z(), 1, 1e-5);
    EXPECT_NEAR(onBox.y(), 1, 1e-5);
    // Its lower end inside: they intersect.
    EXPECT_FALSE(SegmentBoxClosest({0, 3, 0}, {0, 0.5f, 0}, half, onSegment, onBox));
    // A point segment off a corner.
    ASSERT_TRUE(SegmentBoxClosest({2, 2, 2}, {2, 2, 2}, half, onSegment, onBox));
    EXPECT_NEAR((onBox - btVector3(1, 1, 1)).length(), 0, 1e-6);
}
