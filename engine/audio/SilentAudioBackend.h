// The default backend: makes no sound and remembers exactly what it was told, so tests and
// headless runs can check what would be heard (which voices, their gain and pause state) and how
// many voices were ever started.
#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        double offset = 0;   // seconds into the clip at the start
        bool loop = false;
        float pitch = 1;
        float gain = 1;
        bool paused = false;
    };

    std::string Name() const override { return "silent"; }
    void StartVoice(const AudioVoiceStart& voice) override;
    void SetVoiceGain(uint64_t id, float gain) override;
    void SetVoicePaused(uint64_t id, bool paused) override;
    void StopVoice(uint64_t id) override;

    const std::map<uint64_t, Voice>& Voices() const { return _voices; }   // started and not stopped
    long VoicesStarted() const { return _started; }

private:
    std::map<uint64_t, Voice> _voices;
    long _started = 0;
};

}  // namespace engine
