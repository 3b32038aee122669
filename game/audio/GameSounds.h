// The game's sounds handed to SoundSynth: every clip's name and length, and the recipe that makes
// it. Register() is called once at boot by every program that plays or checks the game's sounds
// (the app, the tests, the benchmarks, the fuzz targets); later calls do nothing. The families, in
// registration order:
//   effects      "sfx_start" ... "sfx_button_feed" (EffectNames(), in the game's sound-index order)
//   terrain      "terrain_land" ... "terrain_climb"
//   transitions  "transition_monkey" ... "transition_human"
//   music        "music_main" (race), "music_zoo"
// docs/audio.md describes each sound and how it is made.
#pragma once
#include <string>
#include <vector>

namespace GameSounds {

void Register();

// The clip names of each family, as registered (empty before Register()).
const std::vector<std::string>& EffectNames();       // 11, index = the game's sound index
const std::vector<std::string>& TerrainNames();      // land, air, water, snow, sand, wood, climb
const std::vector<std::string>& TransitionNames();   // monkey, horse, fish, elephant, cheetah,
                                                     // eagle, rabbit, squirrel, wolf, camel, human
const std::vector<std::string>& MusicNames();        // race loop, zoo loop

}  // namespace GameSounds
