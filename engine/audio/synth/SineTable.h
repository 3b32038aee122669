// A shared table of one sine period for the synthesiser's oscillators. Phases are 32-bit fixed
// point (2^32 = one period), so they wrap by themselves and harmonic n of a phase is phase * n;
// a lookup with linear interpolation costs far less than std::sin and is exact to about -90 dB.
#pragma once
#include <cstdint>

namespace engine::synth {

class SineTable {
public:
    static constexpr int BITS = 12;
    static constexpr int SIZE = 1 << BITS;   // entries per period (one extra guards the interpolation)
    static constexpr double PHASE_UNIT = 4294967296.0;   // one period in phase units

    // sin(2*pi*phase/2^32). Hot loops fetch Data() once and use the two-argument form.
    static float At(uint32_t phase) { return At(Data(), phase); }
    static float At(const float* table, uint32_t phase) {
        const uint32_t i = phase >> (32 - BITS);
        const float f = static_cast<float>(phase & ((1u << (32 - BITS)) - 1)) * (1.0f / (1u << (32 - BITS)));
        return table[i] + (table[i + 1] - table[i]) * f;
    }
    static const float* Data();   // SIZE + 1 entries
    // Phase step per sample of a frequency in Hz.
    static uint32_t Step(double hz, double sampleRate) {
        return static_cast<uint32_t>(static_cast<int64_t>(hz / sampleRate * PHASE_UNIT));
    }
};

}  // namespace engine::synth
