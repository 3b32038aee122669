// A second-order IIR filter (the usual audio-cookbook low-pass, high-pass and band-pass forms),
// used to colour noise: wind, splashes, crunches, whooshes. Frequencies in Hz.
#pragma once

namespace engine::synth {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad() = default;
    Biquad(Kind kind, double hz, double q, double sampleRate) { Set(kind, hz, q, sampleRate); }
    // Recomputes the coefficients and keeps the state (so a sweep has no clicks).
    void Set(Kind kind, double hz, double q, double sampleRate);
    float Process(float x) {
        const float y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
        _x2 = _x1;
        _x1 = x;
        _y2 = _y1;
        _y1 = y;
        return y;
    }

private:
    float _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

}  // namespace engine::synth
