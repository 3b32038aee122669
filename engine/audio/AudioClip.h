// A sound held in memory: interleaved float samples in [-1, 1] (mono or stereo) at a sample rate.
// Clips are immutable once made and shared by pointer (std::shared_ptr<AudioClip>) between the
// sources that play them; the SDL backend caches its converted copy per clip.
#pragma once
#include <cstddef>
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
    size_t Frames() const { return _samples.size() / static_cast<size_t>(_channels); }
    double Length() const { return static_cast<double>(Frames()) / _sampleRate; }   // seconds
    // Authored so that the last frame runs on into the first (terrain beds, music).
    bool Loopable() const { return _loopable; }

    const std::vector<float>& Samples() const { return _samples; }   // interleaved frames
    float Sample(size_t frame, int channel) const { return _samples[frame * _channels + channel]; }

private:
    std::string _name;
    int _sampleRate;
    int _channels;
    std::vector<float> _samples;
    bool _loopable;
};

}  // namespace engine
