// Named object layers (GameObject::layer, 0..31) used by the physics world's collision matrix and
// by ray casts. The physics world starts with these pairs ignored (see docs/physics.md):
//   RACER  - RACER   racers run through each other
//   SENSOR - RACER   a racer's look-ahead sensors never report other racers
//   SENSOR - SENSOR
// and ray casts with the default mask (Physics::DEFAULT_RAYCAST_LAYERS) skip RACER and
// IGNORE_RAYCAST, so a racer's own probes never hit itself or a rival.
#pragma once
#include <cstdint>

namespace engine {

struct Layers {
    static constexpr int DEFAULT = 0;
    static constexpr int IGNORE_RAYCAST = 2;
    static constexpr int RACER = 8;    // the racers' bodies
    static constexpr int SENSOR = 9;   // trigger colliders that look ahead of a racer
    static constexpr int TRACK = 10;   // the track's solid pieces, which the race camera must see past
    static constexpr int COUNT = 32;

    static constexpr uint32_t Mask(int layer) { return 1u << static_cast<uint32_t>(layer); }
    static constexpr bool IsValid(int layer) { return layer >= 0 && layer < COUNT; }
};

}  // namespace engine
