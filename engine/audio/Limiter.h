// The master bus's peak limiter: stereo-linked, with look-ahead, so no output sample exceeds the
// ceiling and the gain moves smoothly instead of clipping.
//
// Per frame the gain that would bring the frame's larger channel to the ceiling is taken; the
// smallest of those over the look-ahead window is the target (so the gain is already down when a
// peak arrives); it falls at once in that domain and recovers exponentially (release); a moving
// average over the window turns each fall into a linear ramp of the window's length. The output
// is the input delayed by LatencyFrames(), times that gain. While the signal stays below the
// ceiling (and once the gain has recovered from the last peak) the gain is exactly 1 and the
// signal passes unchanged, only delayed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Limiter {
public:
    struct Settings {
        float ceiling = 0.891f;          // -1 dBFS: peaks stop here, well short of 16-bit full scale
        double lookAheadSeconds = 0.005;  // also the length of the gain's attack ramp
        // Time constant of the gain's recovery: short, so a drum hit or a burst of effects lowers
        // the level around itself only, not the bars after it; long enough (many cycles of the
        // bass) that the gain does not follow the waveform.
        double releaseSeconds = 0.06;
    };

    Limiter(int sampleRate, const Settings& settings);

    // Limits `frames` interleaved stereo frames in place (the output is the delayed input).
    void Process(float* stereo, size_t frames);
    int LatencyFrames() const { return _window - 1; }
    float Ceiling() const { return _settings.ceiling; }
    float Gain() const { return _gain; }   // applied to the last frame put out

    // Measurement: the lowest gain applied so far, and how many frames were lowered by more than
    // 0.1 dB (a gain below 0.99).
    float LowestGain() const { return _lowestGain; }
    uint64_t FramesReduced() const { return _framesReduced; }
    uint64_t FramesProcessed() const { return _framesProcessed; }

private:
    Settings _settings;
    int _window;                // look-ahead frames (>= 1)
    double _releaseCoefficient;
    // The delay line: the last _window input frames (stereo), a ring.
    std::vector<float> _delay;
    // The smoothed gains of the last _window frames (a ring) and their sum.
    std::vector<double> _held;
    double _heldSum;
    double _lastHeld = 1;
    // Sliding minimum of the required gain over the window: a monotonic queue in a ring.
    struct Required {
        uint64_t frame;
        float gain;
    };
    std::vector<Required> _queue;
    size_t _queueHead = 0, _queueSize = 0;
    size_t _ring = 0;           // the ring position of the current frame
    uint64_t _frame = 0;
    float _gain = 1;
    float _lowestGain = 1;
    uint64_t _framesReduced = 0;
    uint64_t _framesProcessed = 0;
};

}  // namespace engine
