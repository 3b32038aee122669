// Interpolation rules per value type and the value tween itself.
#include "engine/tween/ValueTween.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// --- floats and vectors ---
template <class T> T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
// The total shift after `loops` whole passes: from 2 to 5, loop 3 shifts by 9.
template <class T> T Offset(const T& start, const T& end, int loops) { return (end - start) * static_cast<float>(loops); }
template <class T> T AddOffset(const T& v, const T& offset) { return v + offset; }
template <class T> T Relative(const T& current, const T& delta) { return current + delta; }
// fmod keeps the sign, so -400 with period 360 becomes -40.
float Wrap(float v, float period) { return std::fmod(v, period); }
template <int N> glm::vec<N, float> Wrap(const glm::vec<N, float>& v, float period) {
    glm::vec<N, float> out;
    for (int i = 0; i < N; ++i) out[i] = std::fmod(v[i], period);
    return out;
}
double Length(float v) { return std::abs(v); }
template <int N> double Length(const glm::vec<N, float>& v) { return glm::length(v); }

// --- quaternions: offsets are rotations, lengths are angles in degrees ---
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
    // b and -b are the same rotation; a negative dot product means that -b is the nearer one.
    return glm::normalize(glm::slerp(a, glm::dot(a, b) < 0 ? -b : b, t));   // shortest arc
}
glm::quat Offset(const glm::quat& start, const glm::quat& end, int loops) {
    // The rotation that takes start to end when multiplied from the left; AddOffset must use the
    // same side, or loops would not join up.
    glm::quat delta = glm::normalize(end * glm::inverse(start));
    if (delta.w < 0) delta = -delta;
    const float angle = glm::angle(delta);
    // A rotation this small has no dependable axis, so the offset is the identity.
    if (angle < 1e-6f) return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(angle * static_cast<float>(loops), glm::axis(delta));
}
glm::quat AddOffset(const glm::quat& v, const glm::quat& offset) { return glm::normalize(offset * v); }
// Multiplied from the right, so a relative rotation turns about the object's own current axes.
glm::quat Relative(const glm::quat& current, const glm::quat& delta) { return glm::normalize(current * delta); }
glm::quat Wrap(const glm::quat& v, float) { return v; }
double Length(const glm::quat& v) {   // v is the rotation from start to end
    // w is the cosine of half the angle. The absolute value picks the shorter way round, and the
    // cap keeps rounding above 1 from making acos return NaN.
    const float w = std::min(1.0f, std::abs(v.w));
    return glm::degrees(2.0 * std::acos(static_cast<double>(w)));
}
double Distance(const glm::quat& a, const glm::quat& b) { return Length(glm::normalize(b * glm::inverse(a))); }
template <class T> double Distance(const T& a, const T& b) { return Length(b - a); }

}  // namespace

template <TweenValue T>
ValueTween<T>::ValueTween(Getter getter, Setter setter, T end, double duration)
    : TweenCore(duration), _setter(std::move(setter)), _endArg(end), _getter(std::move(getter)) {}

template <TweenValue T>
void ValueTween<T>::SetFixedStart(T start) {
    _fixedStart = start;
    _hasFixedStart = true;
}

template <TweenValue T>
bool ValueTween<T>::Capture() {
    // Without any source for a start nothing is captured, and the members keep their values.
    if (!_hasFixedStart && !_getter) return false;
    const T current = _hasFixedStart ? _fixedStart : _getter();
    // Relative is resolved before From swaps the ends: current 2 with end 3 gives a target of 5,
    // and From then runs from 5 to 2.
    const T target = IsRelative() ? Relative(current, _endArg) : _endArg;
    _start = IsFrom() ? target : current;
    _end = IsFrom() ? current : target;
    // Start and end may have changed, so the cached offset no longer counts.
    _offsetLoop = 0;
    return true;
}

template <TweenValue T>
double ValueTween<T>::Distance() const {
    // Qualified because the member hides the free function of the same name.
    return engine::Distance(_start, _end);
}

template <TweenValue T>
T ValueTween<T>::Sample(int loop, float eased) const {
    // From 0 to 10 in loop 2 at eased 0.5, this gives 5 and the offset adds 20, so 25 is written.
    T v = Lerp(_start, _end, eased);
    if (loop > 0) {
        if (loop != _offsetLoop) {   // once per loop, not per frame
            _offset = Offset(_start, _end, loop);
            if (_period > 0) _offset = Wrap(_offset, _period);
            _offsetLoop = loop;
        }
        v = AddOffset(v, _offset);
    }
    return v;
}

template <TweenValue T>
void ValueTween<T>::Apply(int loop, float eased) {
    if (_setter) _setter(Sample(loop, eased));
}

template <TweenValue T>
void ValueTween<T>::ReleaseCallbacks() {
    // Emptying both functions destroys their captures; Apply tests the setter, so a later call
    // writes nothing.
    TweenCore::ReleaseCallbacks();
    _getter = nullptr;
    _setter = nullptr;
}

template class ValueTween<float>;
template class ValueTween<glm::vec2>;
template class ValueTween<glm::vec3>;
template class ValueTween<glm::vec4>;
template class ValueTween<glm::quat>;

}  // namespace engine
