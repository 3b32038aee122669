// Records the device's commands; unknown ids are ignored the way a mixer ignores a finished channel.
#include "engine/audio/SilentAudioBackend.h"

namespace engine {

void SilentAudioBackend::StartVoice(const AudioVoiceStart& voice) {
    _voices[voice.id] = Voice{voice.clip, voice.offset, voice.loop, voice.pitch, voice.gain, false};
    ++_started;
}

void SilentAudioBackend::SetVoiceGain(uint64_t id, float gain) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.gain = gain;
}

void SilentAudioBackend::SetVoicePaused(uint64_t id, bool paused) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.paused = paused;
}

void SilentAudioBackend::StopVoice(uint64_t id) { _voices.erase(id); }

}  // namespace engine
