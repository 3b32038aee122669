// A position tween that hops: the position moves from start to end like a move tween, and the
// height gains `numJumps` parabolic arcs of `power` units each (apex in the middle of every hop,
// back on the straight path at every landing). The ease shapes the whole motion.
#pragma once
#include <glm/glm.hpp>

#include "engine/tween/ValueTween.h"

namespace engine {

class JumpTween : public ValueTween<glm::vec3> {
public:
    JumpTween(Getter getter, Setter setter, glm::vec3 end, float power, int numJumps, double duration);

protected:
    void Apply(int loop, float eased) override;

private:
    float _power;    // apex height above the straight path, world units
    int _numJumps;   // at least 1
};

}  // namespace engine
