// Hop heights: each hop is the parabola 4 h s (1 - s) over the hop's own progress s.
#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpTween::JumpTween(Getter getter, Setter setter, glm::vec3 end, float power, int numJumps, double duration)
    : ValueTween<glm::vec3>(std::move(getter), std::move(setter), end, duration),
      _power(power),
      _numJumps(std::max(1, numJumps)) {}

void JumpTween::Apply(int loop, float eased) {
    if (!_setter) return;
    glm::vec3 v = Sample(loop, eased);
    const float hops = eased * static_cast<float>(_numJumps);
    if (hops > 0 && hops < static_cast<float>(_numJumps)) {
        const float s = hops - std::floor(hops);
        v.y += 4.0f * _power * s * (1.0f - s);
    }
    _setter(v);
}

}  // namespace engine
