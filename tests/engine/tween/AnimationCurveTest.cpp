// Keyframe curves: Hermite segments, clamping outside the keys, the helper shapes and steps.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/tween/AnimationCurve.h"

using namespace engine;

// Checks AnimationCurve::Evaluate against values worked out by hand: along a curved segment,
// before and after the keys, on the ready-made shapes and around a stepped key. No engine is
// started, as a curve is evaluated directly. The last test also edits the key list and relies on
// the index that AddKey returns.
TEST(AnimationCurveTest, HermiteSegmentMatchesTheCubicBasis) {
    // Keys (0, 0, out 2) and (2, 4, in 0): p(s) = h10*2*2 + h01*4 with s = t / 2.
    const AnimationCurve c{{0, 0, 0, 2}, {2, 4, 0, 0}};
    // The slope 2 is per unit of time, so it is scaled by the segment length 2; the start value 0
    // and the in tangent 0 drop the other two basis terms. At t = 1, s is 0.5 and the sum is 0.125
    // * 4 + 0.5 * 4 = 2.5.
    auto expected = [](float t) {
        const float s = t / 2, s2 = s * s, s3 = s2 * s;
        return (s3 - 2 * s2 + s) * 2 * 2 + (-2 * s3 + 3 * s2) * 4;
    };
    for (float t : {0.0f, 0.25f, 0.5f, 1.0f, 1.5f, 1.9f, 2.0f}) EXPECT_NEAR(c.Evaluate(t), expected(t), 1e-5f) << t;
    EXPECT_NEAR(c.Evaluate(1.0f), 2.5f, 1e-5f);
}

TEST(AnimationCurveTest, ClampsOutsideItsKeysAndEmptyIsZero) {
    const AnimationCurve c = AnimationCurve::Linear(1, 10, 3, 30);
    EXPECT_FLOAT_EQ(c.Evaluate(-5), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 10);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 20);
    EXPECT_FLOAT_EQ(c.Evaluate(3), 30);
    EXPECT_FLOAT_EQ(c.Evaluate(99), 30);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    const AnimationCurve single{{0.5f, 7, 0, 0}};
    EXPECT_FLOAT_EQ(single.Evaluate(100), 7);
}

TEST(AnimationCurveTest, HelperShapes) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 1, 1);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    const AnimationCurve flat = AnimationCurve::Constant(0, 1, 0.4f);
    // 0.125 is exact in binary, so the loop does reach t = 1.
    for (float t = 0; t <= 1.0f; t += 0.125f) EXPECT_NEAR(linear.Evaluate(t), t, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);   // smoothstep 3s^2 - 2s^3
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
    EXPECT_FLOAT_EQ(flat.Evaluate(0.7f), 0.4f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrderAndInfiniteTangentsStep) {
    AnimationCurve c;
    c.AddKey(1, 10);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(Keyframe{0.5f, 5, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()}), 1);
    ASSERT_EQ(c.KeyCount(), 3);
    EXPECT_FLOAT_EQ(c.Keys()[2].time, 1);
    EXPECT_FLOAT_EQ(c.Evaluate(0.75f), 5);   // stepped after the middle key
    EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0);   // and into it
    c.RemoveKey(1);
    // With equal tangents at both keys the tangent terms cancel half way, leaving the mean of 0
    // and 10.
    EXPECT_NEAR(c.Evaluate(0.5f), 5, 1e-5f);
    EXPECT_THROW(c.RemoveKey(5), std::out_of_range);
}
