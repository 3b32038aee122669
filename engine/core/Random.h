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

}  // namespace engine
