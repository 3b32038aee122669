// The terrain sounds an animal makes, one clip per kind of ground, plus its transformation clip.
// Any clip may be empty.
#pragma once
#include <memory>

#include "core/Configs.h"
#include "engine/audio/AudioClip.h"

namespace engine {
class JsonReader;
}

struct AudioData {
    using Clip = std::shared_ptr<engine::AudioClip>;
    Clip Transition, Land, Air, Water, Snow, Sand, Wood, Climb;

    // Reads {"Transition": "sfx_...", "Land": ..., ...}: each value names a synthesised clip; a
    // missing or null key leaves that clip empty, an unknown name fails naming the field.
    static AudioData FromJson(const engine::JsonReader& audio);

    // The clip of a terrain kind; none for CLIFF, SLOPE and anything else unlisted.
    Clip GetAudio(Configs::SPEED_TYPE speed) const {
        switch (speed) {
            case Configs::SPEED_TYPE::NONE: return Air;
            case Configs::SPEED_TYPE::LAND: return Land;
            case Configs::SPEED_TYPE::WATER: return Water;
            case Configs::SPEED_TYPE::SNOW: return Snow;
            case Configs::SPEED_TYPE::SAND: return Sand;
            case Configs::SPEED_TYPE::WOOD: return Wood;
            case Configs::SPEED_TYPE::CLIMB: return Climb;
            default: return nullptr;
        }
    }
};
