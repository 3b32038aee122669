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
    static RacerConfig FromJson(const engine::JsonReader& reader);
    static void RegisterLoader();
    // The loaded config, or the built-in curves and lanes when the file cannot be read.
    static const RacerConfig& Get();
};
