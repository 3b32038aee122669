// Coefficients of the cookbook filters, normalised by a0. The centre is kept below Nyquist.
#include "engine/audio/synth/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::synth {

void Biquad::Set(Kind kind, double hz, double q, double sampleRate) {
    hz = std::clamp(hz, 10.0, sampleRate * 0.45);
    q = std::max(q, 0.05);
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    const double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double b0, b1, b2;
    switch (kind) {
        case Kind::LowPass: b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2; break;
        case Kind::HighPass: b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2; break;
        default: b0 = alpha; b1 = 0; b2 = -alpha; break;   // band-pass, 0 dB peak
    }
    const double a0 = 1 + alpha;
    _b0 = static_cast<float>(b0 / a0);
    _b1 = static_cast<float>(b1 / a0);
    _b2 = static_cast<float>(b2 / a0);
    _a1 = static_cast<float>(-2 * cw / a0);
    _a2 = static_cast<float>((1 - alpha) / a0);
}

}  // namespace engine::synth
