// The output side of the audio device: what actually makes (or does not make) sound. The device
// keeps the play state of every voice on the engine clock and tells its backend only what changed:
// a voice starts (at an offset into its clip), its gain or pause changes, it stops. Voice ids are
// unique for the life of the device and never reused.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

struct AudioVoiceStart {
    uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;   // never null
    double offset = 0;    // seconds into the clip where playback begins
    bool loop = false;    // repeat the whole clip until stopped
    float pitch = 1;      // playback rate factor, 0.25..4
    float gain = 1;       // 0..1 (source volume x one-shot scale, 0 when muted)
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    // True when the backend makes something of the samples (sound, a file): clips must then be
    // made before their voices start. A silent backend only needs their lengths.
    virtual bool Audible() const { return false; }
    // `seconds` of the engine's unscaled clock went by with the voices as last told: a backend
    // that renders on the engine's clock (a recording) mixes that much. Device backends ignore it.
    virtual void Elapse(double seconds) { (void)seconds; }
    virtual void StartVoice(const AudioVoiceStart& voice) = 0;
    virtual void SetVoiceGain(uint64_t id, float gain) = 0;
    virtual void SetVoicePaused(uint64_t id, bool paused) = 0;
    virtual void StopVoice(uint64_t id) = 0;
};

}  // namespace engine
