// The racer template's numbers (assets/racer.json): the speed-ramp curves, the three racers' start
// lanes and reaction ranges, and the race's default terrain clips. Loaded as "Racer/Config".
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/AudioData.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class JsonReader;
}

struct RacerConfig {
    struct RacerEntry {
        std::string name;
        bool isPlayer = false;
        glm::vec3 startPos{0.0f};
        glm::vec2 reactionTimeRange{0.0f};   // s [min, max]; rivals only
    };
    engine::AnimationCurve accelerationCurve;
    engine::AnimationCurve decelerationCurve;
    std::vector<RacerEntry> racers;   // player first, then the rivals
    AudioData terrainAudioData;

    static constexpr const char* PATH = "Racer/Config";
    static constexpr const char* FILE = "racer.json";
    // The reader the loader and check-content share: both ramps (2..32 keys of time, value,
    // inTangent, outTangent; times 0 -> 1 rising, values 0 -> 1), exactly three racers (the player
    // first, then two rivals with [min, max] reaction seconds, 0.05 <= min <= max <= 10) on the
    // lanes x = -1.5, 0, 1.5, and the default terrain clips. Unknown keys are refused.
    static RacerConfig FromJson(const engine::JsonReader& reader);
    static void RegisterLoader();
    // The loaded config, or the built-in curves and lanes when the file cannot be read.
    static const RacerConfig& Get();
};
