// A sound held in memory: interleaved 16-bit PCM samples (mono or stereo) at a sample rate, made
// from float samples in [-1, 1] (clamped, then rounded to the nearest of 32767 steps: what a WAV
// file or a 16-bit sound device holds, half the memory of floats). Clips are immutable once made
// and shared by pointer (std::shared_ptr<AudioClip>) between the sources that play them; the SDL
// backend caches its converted copy per clip.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int DEFAULT_SAMPLE_RATE = 44100;   // Hz; every synthesised clip uses it

    // Throws std::invalid_argument naming the clip when the rate is outside 8000..192000 Hz,
    // channels is not 1 or 2, the samples do not fill whole frames, or a sample is not finite.
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples, bool loopable);
    static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels,
                                             std::vector<float> samples, bool loopable = false);

    const std::string& Name() const { return _name; }
    int SampleRate() const { return _sampleRate; }              // Hz
    int Channels() const { return _channels; }                  // 1 mono, 2 stereo (left, right)
    size_t Frames() const { return _pcm.size() / static_cast<size_t>(_channels); }
    double Length() const { return static_cast<double>(Frames()) / _sampleRate; }   // seconds
    // Authored so that the last frame runs on into the first (terrain beds, music).
    bool Loopable() const { return _loopable; }

    static constexpr float PCM_SCALE = 32767.0f;   // a sample s is held as round(clamp(s, -1, 1) * PCM_SCALE)

    const std::vector<int16_t>& Pcm() const { return _pcm; }   // interleaved frames
    // The samples as floats in [-1, 1] (a new copy, interleaved frames).
    std::vector<float> Samples() const;
    float Sample(size_t frame, int channel) const { return _pcm[frame * _channels + channel] / PCM_SCALE; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<int16_t> _pcm;
    bool _loopable;
};

}  // namespace engine
