// A curve of keyframes with tangents, evaluated as cubic Hermite segments between neighbouring
// keys and held at the first/last key's value outside the key range. Used for the racers' speed
// ramps, the camera shake decay and as a custom tween ease (progress 0..1 -> eased progress).
// An empty curve evaluates to 0. An infinite tangent on either side of a segment makes it a step
// (the value holds until the next key).
#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;          // curve time (seconds or a 0..1 fraction, as the user defines)
    float value = 0;
    float inTangent = 0;     // slope (value per time unit) arriving at the key
    float outTangent = 0;    // slope leaving the key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // An S-curve from (t0, v0) to (t1, v1) with flat ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
    // The value v from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float v);

    float Evaluate(float time) const;

    // Inserts a key, keeping keys sorted by time (a key at an existing time goes after it);
    // returns its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
    void RemoveKey(int index);
    void Clear() { _keys.clear(); }

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int KeyCount() const { return static_cast<int>(_keys.size()); }
    bool Empty() const { return _keys.empty(); }

private:
    std::vector<Keyframe> _keys;   // sorted by time
};

}  // namespace engine
