// The catalogue of the game's sounds: names in the order the game indexes them, lengths in frames
// at 44.1 kHz (the recipes' own: a test makes every clip and compares; a recipe that changes its
// length must change its row).
#include "audio/GameSounds.h"

#include <mutex>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/synth/Instruments.h"
#include "audio/Recipes.h"

namespace GameSounds {

namespace {
// These four strings are the family keys. Register() files each family under one and the name
// getters below look it up by the same one, so both sides must keep using the same constant.
const char* const EFFECTS = "effects";
const char* const TERRAIN = "terrain";
const char* const TRANSITIONS = "transitions";
const char* const MUSIC = "music";
}  // namespace

// Each row's position matters as much as its name: MakeEffect and MakeMusic use their index
// directly on a fixed recipe table, with no range check, so rows and recipes must be added,
// removed or moved together. Lengths are seconds times 44100, counted per frame and not per
// channel: "sfx_start" is a 1.1 s buffer, 1.1 * 44100 = 48510, and the stereo "music_main" is 8
// bars * 4 beats * 18900 = 604800.
void Register() {
    static std::once_flag once;
    // Threads that arrive during the first call wait here until it finishes, so all four families
    // are registered once Register() returns. If the lambda throws, the flag stays unset and the
    // next call runs it again from the first family.
    std::call_once(once, [] {
        // It captures nothing, so it does not depend on this scope and the same hook can serve all
        // four families.
        const auto releaseScratch = [] { engine::synth::ReleaseScratch(); };   // the work arrays grew to the clip's longest note
        // Mono one-shots, in the game's sound-index order.
        engine::SoundSynth::Register({
            .family = EFFECTS,
            .namePattern = "sfx_*",
            .channels = 1,
            .loopable = false,
            .clips = {{"sfx_start", 48510},
                      {"sfx_win", 101430},
                      {"sfx_spin", 35280},
                      {"sfx_click_animal", 12348},
                      {"sfx_confeti", 70560},
                      {"sfx_click_boost", 31752},
                      {"sfx_level_up", 70560},
                      {"sfx_button", 7056},
                      {"sfx_obstacle_block", 16758},
                      {"sfx_obstacle_destroy", 41895},
                      {"sfx_button_feed", 24255}},
            .make = SoundRecipes::MakeEffect,
            .afterMake = releaseScratch,
        });
        // Mono seamless loops.
        engine::SoundSynth::Register({
            .family = TERRAIN,
            .namePattern = "terrain_*",
            .channels = 1,
            .loopable = true,
            .clips = {{"terrain_land", 52920},
                      {"terrain_air", 88200},
                      {"terrain_water", 79380},
                      {"terrain_snow", 52920},
                      {"terrain_sand", 52920},
                      {"terrain_wood", 52920},
                      {"terrain_climb", 70560}},
            .make = SoundRecipes::MakeTerrainLoop,
            .afterMake = releaseScratch,
        });
        // Mono one-shots, one per animal.
        engine::SoundSynth::Register({
            .family = TRANSITIONS,
            .namePattern = "transition_*",
            .channels = 1,
            .loopable = false,
            .clips = {{"transition_monkey", 33075},
                      {"transition_horse", 38808},
                      {"transition_fish", 29988},
                      {"transition_elephant", 35280},
                      {"transition_cheetah", 29988},
                      {"transition_eagle", 31752},
                      {"transition_rabbit", 27342},
                      {"transition_squirrel", 24696},
                      {"transition_wolf", 44100},
                      {"transition_camel", 34398},
                      {"transition_human", 22932}},
            .make = SoundRecipes::MakeTransition,
            .afterMake = releaseScratch,
        });
        // Stereo seamless loops.
        engine::SoundSynth::Register({
            .family = MUSIC,
            .namePattern = "music_*",
            .channels = 2,
            .loopable = true,
            .clips = {{"music_main", 604800}, {"music_zoo", 504000}},
            .make = SoundRecipes::MakeMusic,
            .afterMake = releaseScratch,
        });
    });
}

// Names come in row order, so a position here is also the index for MakeEffect: 3 is
// "sfx_click_animal" and RECIPES[3] is ClickAnimal. The getters do not call Register() themselves.
const std::vector<std::string>& EffectNames() { return engine::SoundSynth::FamilyNames(EFFECTS); }
const std::vector<std::string>& TerrainNames() { return engine::SoundSynth::FamilyNames(TERRAIN); }
const std::vector<std::string>& TransitionNames() { return engine::SoundSynth::FamilyNames(TRANSITIONS); }
// Position 0 is "music_main", made by Main, and 1 is "music_zoo", made by Zoo.
const std::vector<std::string>& MusicNames() { return engine::SoundSynth::FamilyNames(MUSIC); }

}  // namespace GameSounds
