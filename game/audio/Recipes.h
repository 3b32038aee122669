// The recipes of every synthesised clip, one function per family. Each takes the clip's index in
// its family's name list (GameSounds.h) and returns the finished, normalised clip.
#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"

namespace SoundRecipes {

std::shared_ptr<engine::AudioClip> MakeEffect(int index);       // game effects, in sound-index order
std::shared_ptr<engine::AudioClip> MakeTerrainLoop(int index);  // land, air, water, snow, sand, wood, climb
std::shared_ptr<engine::AudioClip> MakeTransition(int index);   // one cue per animal
std::shared_ptr<engine::AudioClip> MakeMusic(int index);        // race loop, zoo loop

// Peak levels the recipes normalise to (all below the 0.9 ceiling, leaving room for the mix).
inline constexpr float EFFECT_PEAK = 0.85f;
inline constexpr float TRANSITION_PEAK = 0.8f;
inline constexpr float TERRAIN_PEAK = 0.6f;
inline constexpr float MUSIC_PEAK = 0.75f;

}  // namespace SoundRecipes
