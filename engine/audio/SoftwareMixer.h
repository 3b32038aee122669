// The game's own mixer: every voice summed in floats (no clipping inside the sum), then the master
// bus (Limiter.h) and 16-bit stereo out. Both outputs use it: the sound device's callback
// (MixerAudioBackend) and the recording of a run to a WAV file (RecordingAudioBackend), so what a
// file holds is what a player hears.
//
// Not thread-safe by itself: the device backend locks around every call, as its callback runs
// on SDL's audio thread. Tracks (a clip at the output rate and a pitch) are made by Track() on
// the caller's thread; a clip at the output rate and pitch 1 is read in place.
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Limiter.h"

namespace engine {

class SoftwareMixer {
public:
    struct Track {
        std::shared_ptr<const AudioClip> clip;   // kept alive while the track plays
        int channels = 1;
        size_t frames = 0;                       // at the mixer's rate
        const int16_t* data = nullptr;           // the clip's own samples, or `resampled`
        std::vector<int16_t> resampled;
    };

    explicit SoftwareMixer(int sampleRate, const Limiter::Settings& bus = {});

    int SampleRate() const { return _rate; }
    const Limiter& Bus() const { return _bus; }

    // The clip at the mixer's rate and `pitch`, made now (and its samples too, if they are not
    // yet), shared with voices already playing it. Null for a clip without frames.
    std::shared_ptr<const Track> TrackFor(const std::shared_ptr<const AudioClip>& clip, float pitch);

    // Starts voice `id` `offsetSeconds` into its clip (seconds of the clip; wrapped for a loop).
    void Start(uint64_t id, std::shared_ptr<const Track> track, float pitch, double offsetSeconds, bool loop, float gain);
    void SetGain(uint64_t id, float gain);
    void SetPaused(uint64_t id, bool paused);
    void Stop(uint64_t id);
    void StopAll() { _voices.clear(); }
    // True while the voice has samples left to play and is not paused.
    bool Sounding(uint64_t id) const;
    size_t VoiceCount() const { return _voices.size(); }

    // Mixes the next `frames` stereo frames through the master bus into `out` (interleaved).
    // The bus delays its output by Bus().LatencyFrames().
    void Mix(int16_t* out, size_t frames);
    // The same after the bus but before 16 bits (for measurements), and the raw sum before it.
    void MixFloat(float* out, size_t frames, bool throughBus = true);

    // Linear interpolation of interleaved float frames from `sourceRate` to `targetRate` and
    // `targetChannels` (mono is copied to both sides, stereo averaged to mono); wraps round for a
    // loop so the seam stays seamless.
    static std::vector<float> Resample(const std::vector<float>& samples, int sourceChannels, double sourceRate,
                                       int targetRate, int targetChannels, bool wrap);

private:
    struct Voice {
        std::shared_ptr<const Track> track;
        size_t position = 0;   // next frame of the track
        bool loop = false;
        bool paused = false;
        float gain = 1;
        float lastGain = 1;    // the gain at the end of the previous block (ramped across a block)
    };
    void Sum(float* out, size_t frames);

    int _rate;
    Limiter _bus;
    std::map<uint64_t, Voice> _voices;
    std::map<std::pair<const AudioClip*, int>, std::weak_ptr<const Track>> _tracks;   // key: clip, pitch x 1000
    std::vector<float> _scratch;
};

}  // namespace engine
