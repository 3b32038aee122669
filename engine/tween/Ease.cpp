// The easing curves as closed-form functions of t. In-variants accelerate from rest, Out-variants
// decelerate into the end, InOut-variants do both around t = 0.5.
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Turns linear progress into eased progress and supplies printable ease names. Evaluate settles
// NaN and both endpoints first, so the formulas in its switch see only t strictly between 0 and 1.
// The three bounce eases share OutBounce, mirrored or halved, so a change there alters all of
// them. Nothing here keeps state, and a new enumerator needs a case in both switches.
constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;               // overshoot of the Back family (~10 %)
constexpr float BACK_IN_OUT = BACK * 1.525f;   // the same overshoot when split over two halves

// Expects t in [0, 1]. Since n is d squared, neighbouring pieces meet at height 1: at t = 1/d the
// first gives n/d^2 = 1 and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    // Four parabolic hops of decreasing height that land exactly on 1.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Cube(float x) { return x * x * x; }

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact endpoints for every curve (the elastic and expo forms only approach them).
    if (!(t > 0.0f)) return 0.0f;   // also maps NaN to 0
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * PI * 0.5f);
        case Ease::OutSine: return std::sin(t * PI * 0.5f);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        // The second half is the first one turned around the middle: t = 0.25 gives 0.125 and t =
        // 0.75 gives 0.875, and both branches give 0.5 at t = 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t) * 0.5f;
        case Ease::InCubic: return Cube(t);
        case Ease::OutCubic: return 1.0f - Cube(1.0f - t);
        case Ease::InOutCubic: return t < 0.5f ? 4.0f * Cube(t) : 1.0f - Cube(2.0f - 2.0f * t) * 0.5f;
        // The squared term wins early on, so the result dips below 0 before rising: about -0.088
        // at t = 0.5.
        case Ease::InBack: return (BACK + 1.0f) * Cube(t) - BACK * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            // u runs from -1 to 0, which makes this 1 - InBack(1 - t): about 1.088 at t = 0.5.
            return 1.0f + (BACK + 1.0f) * Cube(u) + BACK * u * u;
        }
        case Ease::InOutBack: {
            const float u = 2.0f * t;
            if (t < 0.5f) return u * u * ((BACK_IN_OUT + 1.0f) * u - BACK_IN_OUT) * 0.5f;
            // v runs from -1 to 0 over the second half. At the middle u = 1 and v = -1, and both
            // branches give 0.5.
            const float v = u - 2.0f;
            return (v * v * ((BACK_IN_OUT + 1.0f) * v + BACK_IN_OUT) + 2.0f) * 0.5f;
        }
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half replays the full bounce at double speed and half height. At t = 0.25 it is
            // (1 - OutBounce(0.5)) * 0.5 = (1 - 0.765625) * 0.5, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
        case Ease::InElastic: {
            constexpr float c = 2.0f * PI / 3.0f;   // three oscillations' phase step
            // The 10.75 sets the phase so that the sine reaches -1 at t = 1 (-0.75 * c is minus a
            // quarter turn), which brings the result to 1 there.
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * PI / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0f * PI / 4.5f;
            const float s = std::sin((20.0f * t - 11.125f) * c);
            // At t = 0.5 the phase is -1.125 * c, a quarter turn back, so s = -1 and both branches
            // give 0.5; changing 11.125 or c alone would open a gap in the middle.
            return t < 0.5f ? -std::exp2(20.0f * t - 10.0f) * s * 0.5f : std::exp2(-20.0f * t + 10.0f) * s * 0.5f + 1.0f;
        }
        case Ease::InExpo: return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo: return 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
    }
    // Reached only by a value outside the enumerators, which then plays as linear.
    return t;
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::InSine: return "InSine";
        case Ease::OutSine: return "OutSine";
        case Ease::InOutSine: return "InOutSine";
        case Ease::InQuad: return "InQuad";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::InCubic: return "InCubic";
        case Ease::OutCubic: return "OutCubic";
        case Ease::InOutCubic: return "InOutCubic";
        case Ease::InBack: return "InBack";
        case Ease::OutBack: return "OutBack";
        case Ease::InOutBack: return "InOutBack";
        case Ease::InBounce: return "InBounce";
        case Ease::OutBounce: return "OutBounce";
        case Ease::InOutBounce: return "InOutBounce";
        case Ease::InElastic: return "InElastic";
        case Ease::OutElastic: return "OutElastic";
        case Ease::InOutElastic: return "InOutElastic";
        case Ease::InExpo: return "InExpo";
        case Ease::OutExpo: return "OutExpo";
        case Ease::InOutExpo: return "InOutExpo";
    }
    // Also for values outside the enumerators, so callers get a printable string and not null.
    return "?";
}

}  // namespace engine
