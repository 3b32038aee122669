// A racer's look-ahead: a trigger box some way in front of the racer's body whose trigger
// entries reach the racer's object, so the rivals' driver and the player's assist hear of each
// terrain piece and obstacle before the racer is on it. It is switched on only while its racer
// runs, so the piece under it at the start is reported once the race has begun (a driver ignores
// terrain met before the start).
#pragma once
#include "engine/core/Component.h"

namespace engine {
class BoxCollider;
}
class PlayerController;

class RacerSensor : public engine::Component {
public:
    static constexpr float REACH = 2.5f;    // m from the racer's origin to the box's front face
    static constexpr float LENGTH = 1.0f;   // m along the running direction
    static constexpr float HEIGHT = 1.0f;   // m
    // m of the box below the racer's feet. Ground ahead is met when its surface is within
    // DEPTH below to HEIGHT - DEPTH above the feet; so the top of a wall (at least 1 high) is
    // met only near the top of the climb, not from the wall's foot through the wall.
    static constexpr float DEPTH = 0.4f;

    // Adds the sensor object under `racer` (layer SENSOR).
    static RacerSensor* Attach(PlayerController* racer);

    void FixedUpdate() override;

private:
    engine::Ref<PlayerController> _racer;
    engine::Ref<engine::BoxCollider> _box;
};
