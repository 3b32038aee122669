// Sound through the SDL audio device: SDL's audio thread pulls 16-bit stereo blocks from our own
// SoftwareMixer (every voice summed in floats, then the master bus's limiter), at whatever rate
// the device runs. Commands from the main thread take SDL's device lock, so the callback never
// sees a half-changed voice. Only one can be open in a process.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoftwareMixer.h"

namespace engine {

struct MixerSettings {
    int frequency = 44100;   // Hz requested; the device may choose another (the mixer follows it)
    int chunkSize = 1024;    // frames per block (latency against dropouts)
};

class MixerAudioBackend : public AudioBackend {
public:
    // Initialises SDL audio and opens the device; nullptr with `error` set when either fails.
    static std::unique_ptr<MixerAudioBackend> Open(const MixerSettings& settings, std::string& error);
    ~MixerAudioBackend() override;

    std::string Name() const override { return "sdl-mixer"; }
    bool Audible() const override { return true; }
    void StartVoice(const AudioVoiceStart& voice) override;
    void SetVoiceGain(uint64_t id, float gain) override;
    void SetVoicePaused(uint64_t id, bool paused) override;
    void StopVoice(uint64_t id) override;

    int DeviceFrequency() const { return _frequency; }   // Hz
    int DeviceChannels() const { return 2; }             // SDL converts for other layouts
    // True while the voice has samples left in the mixer and is not paused.
    bool VoiceSounding(uint64_t id) const;
    int VoicesInMixer() const;

private:
    MixerAudioBackend() = default;
    static void Callback(void* self, uint8_t* stream, int bytes);

    uint32_t _device = 0;   // SDL_AudioDeviceID
    int _frequency = 0;
    std::unique_ptr<SoftwareMixer> _mixer;
};

}  // namespace engine
