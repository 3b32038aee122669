// The game's sounds are registered in this test program before any test runs, as the app does at boot.
#include "engine/audio/synth/GameSounds.h"

namespace {

[[maybe_unused]] const bool g_registered = (engine::synth::RegisterGameSounds(), true);

}  // namespace
