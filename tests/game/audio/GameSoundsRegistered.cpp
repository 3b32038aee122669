// The game's sounds are registered in this test program (scenes, levels and zoo play them) before any test runs, as the app does at boot.
#include "audio/GameSounds.h"

namespace {

[[maybe_unused]] const bool g_registered = (GameSounds::Register(), true);

}  // namespace
