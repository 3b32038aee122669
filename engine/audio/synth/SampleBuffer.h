// The synthesiser's work surface: a mono or stereo float buffer that notes and noises are added
// into. A wrapping buffer is a loop: whatever is written past its end lands at its start, so a
// note ringing over the loop point continues seamlessly when the clip repeats.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine::synth {

class SampleBuffer {
public:
    SampleBuffer(double seconds, int channels, bool wrap, int sampleRate = AudioClip::DEFAULT_SAMPLE_RATE);

    long Frames() const { return _frames; }
    int Channels() const { return _channels; }
    int Rate() const { return _rate; }
    bool Wraps() const { return _wrap; }
    double Seconds() const { return static_cast<double>(_frames) / _rate; }
    long FrameAt(double seconds) const { return static_cast<long>(seconds * _rate + 0.5); }

    // Adds a sample at `frame` with a pan of -1 (left) .. 1 (right); mono buffers ignore the pan.
    // Frames outside the buffer wrap round (loops) or are dropped.
    void Add(long frame, float value, float pan = 0) {
        if (frame < 0 || frame >= _frames) {
            if (!_wrap) return;
            frame %= _frames;
            if (frame < 0) frame += _frames;
        }
        if (_channels == 1) {
            _samples[static_cast<size_t>(frame)] += value;
        } else {
            const float right = 0.5f + 0.5f * pan;   // linear pan keeps the centre at full level
            _samples[static_cast<size_t>(frame) * 2] += value * std::min(1.0f, 2.0f * (1.0f - right));
            _samples[static_cast<size_t>(frame) * 2 + 1] += value * std::min(1.0f, 2.0f * right);
        }
    }

    // Adds mono[i] * env[i] (env may be null) for `frames` frames from `first`, scaled by
    // `left` / `right` (a mono buffer takes the average); wraps or drops like Add.
    void MixIn(long first, const float* mono, const float* env, long frames, float left, float right);

    // Adds the whole of `source` (same channel count) starting at `first`, wrapping or dropping
    // like Add: a bar rendered once can be laid down wherever it repeats.
    void MixBuffer(const SampleBuffer& source, long first);

    std::vector<float>& Samples() { return _samples; }   // interleaved
    const std::vector<float>& Samples() const { return _samples; }

    float Peak() const;
    void Scale(float gain);
    // Scales so that the largest magnitude equals `target` (a silent buffer stays silent).
    void NormalizePeak(float target);
    // Linear fade-in and fade-out at the ends (one-shots: no click at the start or the cut).
    void FadeEdges(double inSeconds, double outSeconds);
    // Removes any constant offset (noise through filters can leave some) so loops sit on zero.
    void RemoveDc();

    // Moves the samples into a new clip (loopable when the buffer wraps); the buffer is spent.
    std::shared_ptr<AudioClip> ToClip(const std::string& name) &&;

private:
    std::vector<float> _samples;   // interleaved
    long _frames;
    int _channels;
    int _rate;
    bool _wrap;
};

}  // namespace engine::synth
