// Two runs of the same scene give bit-identical poses.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestKit.h"

using namespace engine;
using namespace physics_test;

namespace {

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
    // Compares each float exactly, with no tolerance, so the smallest drift between runs counts as
    // a difference.
    bool operator==(const Pose&) const = default;
};

std::vector<Pose> RunScene() {
    Engine engine;
    Ground();
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 12; ++i) {
        // Box 5 starts at (0.6, 5, 0.2). Neighbours' centres are at least 0.87 m apart, just over
        // a cube's diagonal, so no tilt makes them overlap at the start.
        GameObject* box = Box("box" + std::to_string(i), {0.3f * (i % 3), 1 + 0.8f * i, 0.2f * (i % 4)}, {0.5f, 0.5f, 0.5f});
        box->transform()->SetEulerAngles({7.0f * i, 11.0f * i, 0});
        Body(box, 1 + 0.1f * i)->AddExplosionForce(200, {0, 0, 0}, 20);
        boxes.push_back(box);
    }
    engine.RunFor(3);
    // Poses are copied out by value because the local engine is destroyed on return.
    std::vector<Pose> poses;
    for (GameObject* box : boxes) poses.push_back({box->transform()->Position(), box->transform()->Rotation()});
    return poses;
}

}  // namespace

TEST(PhysicsDeterminismTest, TwoIdenticalRunsGiveIdenticalPoses) {
    const auto first = RunScene();
    const auto second = RunScene();
    // Must stop here on a mismatch, since the loop indexes both vectors by the first one's size.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "box " << i;
    // The pile really moved (the run is not trivially identical).
    EXPECT_NE(first[5].position, glm::vec3(0.3f * 2, 1 + 0.8f * 5, 0.2f));
}
