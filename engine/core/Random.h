// The engine's seedable random numbers (one stream for the whole game; seeded from the engine
// config so that runs with the same seed and script are identical).
#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

namespace engine {

struct Random {
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);       // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                                        // [0, 1]
    static glm::vec3 InsideUnitSphere();
};

// A second seeded stream for what only shows (particles, the decoys of the start panel's roll).
// Looks must not draw from Random: how many draws an effect takes depends on what is on screen (a
// burst still playing from the race before, a panel shown or skipped), and every draw it took
// would move the rivals' draws after it, so the same race seed would give a different race.
struct EffectRandom {
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);       // returns min when max <= min
    static float Range(float minInclusive, float maxInclusive);
    static float Value();                                        // [0, 1]
    static glm::vec3 InsideUnitSphere();
};

}  // namespace engine
