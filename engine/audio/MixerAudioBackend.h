// Sound through SDL2_mixer: one mixer channel per voice, each playing a Mix_Chunk made from the
// clip's float samples, resampled to the device rate (times the voice's pitch) and converted to
// the device's channel layout and sample format. Converted chunks are cached per clip and pitch.
// Only one mixer can be open in a process (SDL_mixer is global).
#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

struct MixerSettings {
    int frequency = 44100;   // Hz requested; the device may choose another
    int channels = 2;        // output channels requested; the device may choose another
    int chunkSize = 1024;    // frames per mixing buffer (latency against dropouts)
};

class MixerAudioBackend : public AudioBackend {
public:
    // Initialises SDL audio and opens the mixer; nullptr with `error` set when either fails.
    static std::unique_ptr<MixerAudioBackend> Open(const MixerSettings& settings, std::string& error);
    ~MixerAudioBackend() override;

    std::string Name() const override { return "sdl-mixer"; }
    void StartVoice(const AudioVoiceStart& voice) override;
    void SetVoiceGain(uint64_t id, float gain) override;
    void SetVoicePaused(uint64_t id, bool paused) override;
    void StopVoice(uint64_t id) override;

    int DeviceFrequency() const { return _frequency; }   // Hz
    int DeviceChannels() const { return _channels; }
    int MixerChannels() const { return static_cast<int>(_channelVoice.size()); }
    // True while the voice's channel is playing and not paused, as the mixer reports it.
    bool VoiceSounding(uint64_t id) const;
    int VoicesOnChannels() const { return static_cast<int>(_voices.size()); }

    // Converts interleaved float frames at `sourceRate` to interleaved float frames at
    // `targetRate` with `targetChannels`, by linear interpolation (wrapping round for loops so the
    // seam stays seamless). Exposed for tests.
    static std::vector<float> Resample(const std::vector<float>& samples, int sourceChannels, double sourceRate,
                                       int targetRate, int targetChannels, bool wrap);

private:
    struct Converted;   // a clip in device format, and its chunk
    struct Playing {
        int channel = -1;
        std::shared_ptr<Converted> converted;
        std::vector<uint8_t> ownData;   // rotated copy for a loop started mid-way
        Mix_Chunk* ownChunk = nullptr;  // view into converted data or ownData (start offset)
    };
    MixerAudioBackend(int frequency, unsigned short format, int channels);
    std::shared_ptr<Converted> Convert(const std::shared_ptr<const AudioClip>& clip, float pitch);
    int FreeChannel();
    void Release(Playing& p);

    int _frequency;
    unsigned short _format;   // SDL_AudioFormat
    int _channels;
    int _frameBytes;          // bytes per device frame
    std::map<std::pair<const AudioClip*, int>, std::shared_ptr<Converted>> _cache;   // key: clip, pitch x 1000
    std::map<uint64_t, Playing> _voices;
    std::vector<uint64_t> _channelVoice;   // voice id on each mixer channel, 0 = free
    bool _warnedPlayFailure = false;
};

}  // namespace engine
