// Every sound of the game, made procedurally at start-up instead of loaded from files: the game's
// effects, a seamless ambient loop per terrain kind, a transformation cue per animal and two music
// loops. Clips are deterministic (the same bytes on every run) and named stably:
//   effects      "sfx_start" ... "sfx_button_feed" (EffectNames(), in the game's sound-index order)
//   terrain      "terrain_land", "terrain_air", "terrain_water", "terrain_snow", "terrain_sand",
//                "terrain_wood", "terrain_climb"
//   transitions  "transition_monkey" ... "transition_human"
//   music        "music_main" (race), "music_zoo"
// docs/audio.md describes each sound and how it is made.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

class SoundSynth {
public:
    // The clip with this name, cached for the process: a deferred clip (AudioClip.h) whose shape
    // is known at once and whose samples are made the first time something needs them (the
    // audio device, when a voice of it is about to be heard). Throws std::invalid_argument for an
    // unknown name (the message lists the families of names).
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    // Makes the clip's samples now, bypassing the cache (the same samples as Get's).
    static std::shared_ptr<AudioClip> Generate(const std::string& name);
    // Makes the samples of every clip not yet made, on a few worker threads (benchmarks, tools).
    static void GenerateAll();

    static const std::vector<std::string>& Names();             // every clip, families in the order above
    static const std::vector<std::string>& EffectNames();       // 11, index = the game's sound index
    static const std::vector<std::string>& TerrainNames();
    static const std::vector<std::string>& TransitionNames();   // monkey, horse, fish, elephant, cheetah,
                                                                // eagle, rabbit, squirrel, wolf, camel, human
    static const std::vector<std::string>& MusicNames();
    static bool Has(const std::string& name);
    // Forgets every cached clip (clips already handed out stay valid); for benchmarks.
    static void ClearCache();
};

}  // namespace engine
