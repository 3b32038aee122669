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
    // The clip with this name, made on first use and cached for the process. Throws
    // std::invalid_argument for an unknown name (the message lists the families of names).
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    // Makes the clip anew, bypassing the cache (same samples as Get).
    static std::shared_ptr<AudioClip> Generate(const std::string& name);
    // Makes every clip not yet cached (the game calls it once at start-up).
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
