// Deterministic white noise and random numbers for the synthesiser (xorshift32): the same seed
// gives the same clip on every machine and compiler, which the standard distributions do not.
#pragma once
#include <cstdint>
#include <string_view>

namespace engine::synth {

class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : _state(seed ? seed : 0x9E3779B9u) {}
    // Seeds from a text (FNV-1a), e.g. the clip's name.
    static NoiseSource FromName(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return NoiseSource(h);
    }
    uint32_t NextBits() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return _state;
    }
    float Uniform() { return static_cast<float>(NextBits() >> 8) * (1.0f / 16777216.0f); }   // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
    float White() { return Uniform() * 2.0f - 1.0f; }   // [-1, 1)

private:
    uint32_t _state;
};

}  // namespace engine::synth
