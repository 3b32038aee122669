// The game's sounds handed to SoundSynth: every clip's name and length, and the recipe that makes
// it. Called once at boot by every program that plays or checks the game's sounds (the app, the
// tests, the benchmarks, the fuzz targets); later calls do nothing.
#pragma once

namespace engine::synth {

void RegisterGameSounds();

}  // namespace engine::synth
