// Keyframe curve evaluation: binary search for the segment, then the cubic Hermite basis with
// the tangents scaled by the segment's length.
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// Builds keyframe curves and samples them at any time. The constructors sort the keys by time and
// AddKey inserts at the sorted place, because the binary search in Evaluate depends on that order.
// A NaN time has no place in such an order, so both ways in reject it with an exception.
bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
}

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    for (const Keyframe& k : _keys)
        if (std::isnan(k.time)) throw std::invalid_argument("AnimationCurve: a keyframe time is NaN");
    // Stable, so keys sharing a time keep their given order: of an inner pair at one time, the
    // first ends the segment before it and the second starts the segment after it, which makes a
    // jump.
    std::stable_sort(_keys.begin(), _keys.end(), ByTime);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero. With slope 0 the curve then reads v0 up to t0 and v1 after
    // it.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return AnimationCurve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve{{t0, v0, 0, 0}, {t1, v1, 0, 0}};
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float v) {
    return AnimationCurve{{t0, v, 0, 0}, {t1, v, 0, 0}};
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) throw std::invalid_argument("AnimationCurve::AddKey: the key's time is NaN");
    auto it = std::upper_bound(_keys.begin(), _keys.end(), key, ByTime);
    it = _keys.insert(it, key);
    return static_cast<int>(it - _keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= KeyCount())
        throw std::out_of_range("AnimationCurve::RemoveKey: index " + std::to_string(index) + " is outside 0.." +
                                std::to_string(KeyCount() - 1));
    _keys.erase(_keys.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    if (!(time > _keys.front().time)) return _keys.front().value;   // NaN reads as the start
    if (time >= _keys.back().time) return _keys.back().value;
    // First key strictly after `time`; the segment is [k0, k1].
    const auto it = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
    // The two range checks above leave only times strictly between the first and last key, so the
    // search result is neither begin nor end and both neighbours exist.
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float span = k1.time - k0.time;
    if (span <= 0.0f) return k1.value;
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;   // stepped segment
    // With flat tangents from (0, 0) to (1, 1), time 0.25 gives s = 0.25 and h01 = 0.15625, which
    // is also the result.
    const float s = (time - k0.time) / span;
    const float s2 = s * s, s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // A line from (0, 0) to (2, 10) has slope 5; at time 1 the terms are 0 + 1.25 + 5 - 1.25 = 5.
    return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
}

}  // namespace engine
