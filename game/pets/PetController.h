// The hover of a spirit companion: the model drifts inside a sphere of RADIUS around its slot,
// at SPEED, always towards a fresh random point (linear, speed-based), for as long as it is active.
// The companion is parented to the racer's pet slot, so the drift is relative to the racer.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

class PetController : public engine::Component {
public:
    static constexpr float RADIUS = 0.03f;   // units around the slot
    static constexpr float SPEED = 0.1f;     // units per second

    glm::vec3 Target() const { return _target; }   // the point it is moving to (local space)

protected:
    void Start() override;
    void OnDisable() override;

private:
    void SetTarget();

    engine::Tween _move;
    glm::vec3 _target{0};
};
