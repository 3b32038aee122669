// Writes a clip as a 16-bit PCM WAV file, to listen to synthesised sounds or measure them with
// external tools (sox, audacity).
#pragma once
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Throws std::runtime_error naming the path when the file cannot be written.
void WriteWav(const AudioClip& clip, const std::string& path);

}  // namespace engine
