// The look-ahead limiter. Why the output never exceeds the ceiling: the gain applied to the frame
// that entered W-1 frames ago is the average of the held gains of the last W frames, and each of
// those held gains is at most the smallest required gain of its own last W frames, a span that
// always contains that frame. A final clamp only guards against rounding in the running sum.
#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

Limiter::Limiter(int sampleRate, const Settings& settings)
    : _settings(settings),
      _window(std::max(1, static_cast<int>(std::lround(settings.lookAheadSeconds * sampleRate)))),
      _releaseCoefficient(1.0 - std::exp(-1.0 / std::max(1.0, settings.releaseSeconds * sampleRate))),
      _delay(static_cast<size_t>(_window) * 2, 0.0f),
      _held(static_cast<size_t>(_window), 1.0),
      _heldSum(_window),
      _queue(static_cast<size_t>(_window) + 1) {}

void Limiter::Process(float* stereo, size_t frames) {
    const float ceiling = _settings.ceiling;
    const size_t window = static_cast<size_t>(_window);
    for (size_t i = 0; i < frames; ++i, ++_frame) {
        float* io = stereo + 2 * i;
        const float peak = std::max(std::abs(io[0]), std::abs(io[1]));
        const float required = peak > ceiling ? ceiling / peak : 1.0f;

        // Sliding minimum: drop queued gains no smaller than this one, then those too old.
        while (_queueSize > 0) {
            const size_t back = (_queueHead + _queueSize - 1) % _queue.size();
            if (_queue[back].gain < required) break;
            --_queueSize;
        }
        _queue[(_queueHead + _queueSize) % _queue.size()] = {_frame, required};
        ++_queueSize;
        while (_queue[_queueHead].frame + window <= _frame) {
            _queueHead = (_queueHead + 1) % _queue.size();
            --_queueSize;
        }
        const double target = _queue[_queueHead].gain;

        // Falls at once, recovers exponentially toward 1 (never above the target).
        double held = std::min(target, _lastHeld + (1.0 - _lastHeld) * _releaseCoefficient);
        if (held > 1.0 - 1e-5 && target >= 1.0) held = 1.0;   // back to exactly 1: the signal passes untouched
        _lastHeld = held;
        _heldSum += held - _held[_ring];
        _held[_ring] = held;
        if (_ring == 0) {   // once per window: the running sum starts afresh, no drift builds up
            _heldSum = 0;
            for (double h : _held) _heldSum += h;
        }
        const double average = _heldSum / static_cast<double>(window);
        const float gain = average > 1.0 - 1e-9 ? 1.0f : static_cast<float>(average);

        // Delay line: swap this frame in, take out the one that entered W-1 frames ago.
        float* slot = &_delay[_ring * 2];
        const size_t oldest = (_ring + 1) % window;
        const float inL = io[0], inR = io[1];
        slot[0] = inL;
        slot[1] = inR;
        const float* out = &_delay[oldest * 2];
        io[0] = std::clamp(out[0] * gain, -ceiling, ceiling);
        io[1] = std::clamp(out[1] * gain, -ceiling, ceiling);
        _ring = oldest;

        _gain = gain;
        _lowestGain = std::min(_lowestGain, gain);
        if (gain < 0.99f) ++_framesReduced;
        ++_framesProcessed;
    }
}

}  // namespace engine
