// Blend-shape weights (clamped to 0..100, by index and by name) and the vertex morph they drive.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/BlendShapes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
class BlendShapesTest : public ::testing::Test {
protected:
    void SetUp() override {
        shapes = GameObject::Create("SquirrelBody")->AddComponent<BlendShapes>();
        // Two offsets, one for each vertex of the base mesh in the morph test. Shapes are numbered
        // in the order they are added: "Fly" is 0 and "Tuck", which has no offsets, is 1.
        shapes->AddBlendShape("Fly", {{0, 1, 0}, {0, 0, 2}});
        shapes->AddBlendShape("Tuck");
    }
    Engine engine;
    BlendShapes* shapes = nullptr;
};
}  // namespace

TEST_F(BlendShapesTest, WeightsClampToZeroToHundred) {
    struct Row { float set; float read; };
    // Infinity is clamped like any other large value, while NaN is refused (see the bad inputs).
    const Row rows[] = {{0, 0}, {37.5f, 37.5f}, {100, 100}, {150, 100}, {-20, 0},
                        {std::numeric_limits<float>::infinity(), 100}};
    for (const Row& r : rows) {
        shapes->SetBlendShapeWeight(0, r.set);
        EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(0), r.read) << "set " << r.set;
    }
}

TEST_F(BlendShapesTest, NamesAndBadInputs) {
    EXPECT_EQ(shapes->BlendShapeCount(), 2);
    EXPECT_EQ(shapes->GetBlendShapeIndex("Tuck"), 1);
    EXPECT_EQ(shapes->GetBlendShapeIndex("Walk"), -1);
    shapes->SetBlendShapeWeight("Tuck", 60);
    EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(1), 60);

    shapes->SetBlendShapeWeight(0, 40);
    Log::StartCapture();
    // Index 2 is one past the last shape. Each of the three bad sets logs one message, in call
    // order.
    shapes->SetBlendShapeWeight(2, 50);
    shapes->SetBlendShapeWeight("Walk", 50);
    shapes->SetBlendShapeWeight(0, std::nanf(""));
    const auto logs = Log::StopCapture();
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_NE(logs[0].find("SquirrelBody"), std::string::npos);
    EXPECT_NE(logs[1].find("\"Walk\""), std::string::npos);
    EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(0), 40);   // NaN refused
    // Reading a bad index gives 0.
    EXPECT_FLOAT_EQ(shapes->GetBlendShapeWeight(7), 0);
    EXPECT_THROW(shapes->AddBlendShape("Fly"), std::invalid_argument);
}

TEST_F(BlendShapesTest, ApplyMorphsByWeightAndSkipsMismatchedShapes) {
    const std::vector<glm::vec3> base{{1, 0, 0}, {0, 0, 0}};
    std::vector<glm::vec3> out;
    shapes->SetBlendShapeWeight(0, 50);
    // Weight 50 scales the offsets by 0.5: (1, 0, 0) + 0.5 * (0, 1, 0) = (1, 0.5, 0), and the
    // second vertex moves by 0.5 * (0, 0, 2).
    shapes->Apply(base, out);
    EXPECT_EQ(out[0], glm::vec3(1, 0.5f, 0));
    EXPECT_EQ(out[1], glm::vec3(0, 0, 1));

    Log::StartCapture();
    const std::vector<glm::vec3> other{{0, 0, 0}};
    // One vertex against the two offsets of "Fly": the shape is left out, the base is copied
    // through and `out` shrinks to its size. The second call must not log again.
    shapes->Apply(other, out);
    shapes->Apply(other, out);
    EXPECT_EQ(Log::StopCapture().size(), 1u);
    EXPECT_EQ(out, other);
}
