// A sound held in memory: interleaved 16-bit PCM samples (mono or stereo) at a sample rate, made
// from float samples in [-1, 1] (clamped, then rounded to the nearest of 32767 steps: what a WAV
// file or a 16-bit sound device holds, half the memory of floats). Clips are immutable once made
// and shared by pointer (std::shared_ptr<AudioClip>) between the sources that play them.
//
// A deferred clip knows its shape (rate, channels, frames, loopable) at once but makes its samples
// only when something needs them: the first Pcm() or Prepare(), on whichever thread asks first
// (the others wait for it). Play state only needs the shape, so a run that is heard by nobody
// never makes the samples at all.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

struct AudioClipShape {
    int sampleRate = 44100;   // Hz
    int channels = 1;
    size_t frames = 0;
    bool loopable = false;
};

class AudioClip {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;   // Hz; every synthesised clip uses it

    // Throws std::invalid_argument naming the clip when the rate is outside 8000..192000 Hz,
    // channels is not 1 or 2, the samples do not fill whole frames, or a sample is not finite.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples, bool loopable);
    static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples, bool loopable = false);
    // A clip whose samples `make` returns (as a finished clip of exactly `shape`) when they are
    // first needed. A made clip of another shape throws std::logic_error naming both, there.
    using Maker = std::function<std::shared_ptr<AudioClip>()>;
    static std::shared_ptr<AudioClip> Deferred(std::string name, const AudioClipShape& shape, Maker make);
    AudioClip(std::string name, const AudioClipShape& shape, Maker make);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }              // Hz
    int Channels() const { return _channels; }                  // 1 mono, 2 stereo (left, right)
    size_t Frames() const { return _frames; }
    double Length() const { return static_cast<double>(Frames()) / _sampleRate; }   // seconds
    // Authored so that the last frame runs on into the first (terrain beds, music).
    bool Loopable() const { return _loopable; }

    static constexpr float PCM_SCALE = 32767.0f;   // a sample s is held as round(clamp(s, -1, 1) * PCM_SCALE)

    // True once the samples exist (never waits). Safe from any thread.
    bool Ready() const { return _ready.load(std::memory_order_acquire); }
    // Makes the samples now unless they exist; waits while another thread is making them.
    void Prepare() const;

    // The samples (made first if they are not yet): interleaved frames.
    const std::vector<int16_t>& Pcm() const {
        if (!Ready()) Prepare();
        return _pcm;
    }
    // The samples as floats in [-1, 1] (a new copy, interleaved frames).
    std::vector<float> Samples() const;
    float Sample(size_t frame, int channel) const { return Pcm()[frame * _channels + channel] / PCM_SCALE; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    size_t _frames = 0;
    bool _loopable;
    mutable std::vector<int16_t> _pcm;     // written once, before _ready turns true
    mutable Maker _make;                   // dropped once it has run
    mutable std::mutex _makeMutex;
    mutable std::atomic<bool> _ready{false};
};

}  // namespace engine
