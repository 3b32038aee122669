// A tween of one value read through a getter and written through a setter: float, vec2, vec3,
// vec4 (colours) or quat. Floats and vectors interpolate component-wise (an overshooting ease
// overshoots), quaternions by spherical interpolation on the shortest arc. Instantiated in
// ValueTween.cpp for exactly these types.
#pragma once
#include <concepts>
#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
concept TweenValue = std::same_as<T, float> || std::same_as<T, glm::vec2> || std::same_as<T, glm::vec3> ||
                     std::same_as<T, glm::vec4> || std::same_as<T, glm::quat>;

template <TweenValue T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    // Reads the start through getter when it starts; writes every frame through setter.
    ValueTween(Getter getter, Setter setter, T end, double duration);
    // Starts from a fixed value instead of reading one (the value tweens of Tweens::Value).
    void SetFixedStart(T start);
    // Incremental loops add the change once per loop; with a period (360 for Euler angles) the
    // accumulated offset is kept modulo it so that endless spins keep their precision.
    void SetIncrementPeriod(float period) { _period = period; }

    T StartValue() const { return _start; }
    T EndValue() const { return _end; }
    void ReleaseCallbacks() override;

protected:
    bool Capture() override;
    double Distance() const override;
    void Apply(int loop, float eased) override;
    // The value at loop index `loop` (incremental loops) and eased progress.
    T Sample(int loop, float eased) const;

    Setter _setter;       // read every frame: first, next to the values it writes

private:
    T _start{};
    T _end{};
    float _period = 0;    // 0 = offsets are not wrapped
    bool _hasFixedStart = false;
    mutable int _offsetLoop = 0;   // the loop index _offset was computed for (0 = none)
    mutable T _offset{};
    T _endArg;            // the end as given (an offset when relative)
    T _fixedStart{};

protected:
    Getter _getter;       // read once, at the start
};

extern template class ValueTween<float>;
extern template class ValueTween<glm::vec2>;
extern template class ValueTween<glm::vec3>;
extern template class ValueTween<glm::vec4>;
extern template class ValueTween<glm::quat>;

}  // namespace engine
