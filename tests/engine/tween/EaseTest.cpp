// Easing curves: exact endpoints, known midpoints and the overshoot of the Back/Elastic families.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {
// Samples the easing functions through Evaluate(ease, t). One test puts the ALL table through the
// endpoint and clamping rules, the next compares single points with closed-form values, and the
// last scans whole curves for their extremes. An Ease missing from ALL skips the endpoint test, so
// a new one has to be added here by hand.
constexpr Ease ALL[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,
                        Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic,
                        Ease::InBack,     Ease::OutBack,   Ease::InOutBack,  Ease::InBounce,     Ease::OutBounce,
                        Ease::InOutBounce, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic, Ease::InExpo,
                        Ease::OutExpo,    Ease::InOutExpo};
}

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
    for (Ease e : ALL) {
        SCOPED_TRACE(EaseName(e));
        // Exact, not near: an exponential such as 2^(10(t - 1)) still gives about 0.001 at t = 0,
        // which would leave a visible remainder at the end of a tween.
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f);
        // NaN fails every ordered comparison, so a clamp built on those alone could let it
        // through.
        EXPECT_EQ(Evaluate(e, NAN), 0.0f);
        // Close to the ends the curve is close to the end values (no jump at the boundary).
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.01f);
        EXPECT_NEAR(Evaluate(e, 1.0f - 1e-4f), 1.0f, 0.01f);
    }
}

TEST(EaseTest, KnownValues) {
    struct Row { Ease ease; float t; float expected; };
    // OutBounce begins as 7.5625 t^2, which is 1 at t = 1 / 2.75 because 2.75 squared is 7.5625.
    // InExpo at 0.5 is 2^-5 = 1/32.
    const Row rows[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.5f, 0.5f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},   // the first landing
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(EaseName(r.ease)) + " at " + std::to_string(r.t));
        EXPECT_NEAR(Evaluate(r.ease, r.t), r.expected, 1e-5f);
    }
}

TEST(EaseTest, BackOvershootsByAboutTenPercentAndElasticOscillates) {
    float maxOutBack = 0, minInBack = 0, maxOutElastic = 0;
    // Steps of 0.001 come close enough to both Back extremes, near t = 0.58 for OutBack and t =
    // 0.42 for InBack, to stay within the tolerance.
    for (int i = 1; i < 1000; ++i) {
        const float t = i / 1000.0f;
        maxOutBack = std::max(maxOutBack, Evaluate(Ease::OutBack, t));
        minInBack = std::min(minInBack, Evaluate(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, Evaluate(Ease::OutElastic, t));
    }
    // The 1.70158 factor gives a 10 % overshoot.
    EXPECT_NEAR(maxOutBack, 1.1f, 0.002f);
    // InBack is OutBack mirrored, so it dips as far below 0 as the other rises above 1.
    EXPECT_NEAR(minInBack, -0.1f, 0.002f);
    EXPECT_GT(maxOutElastic, 1.2f);
    // Quad, cubic and sine never leave [0, 1].
    for (Ease e : {Ease::InQuad, Ease::OutQuad, Ease::InOutCubic, Ease::InOutSine})
        for (int i = 0; i <= 100; ++i) {
            // No tolerance here: rounding must not push a value out of the range, not even at the
            // ends.
            const float v = Evaluate(e, i / 100.0f);
            EXPECT_GE(v, 0.0f);
            EXPECT_LE(v, 1.0f);
        }
}
