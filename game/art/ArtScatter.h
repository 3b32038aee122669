// The looks' own deterministic scatter (xorshift): seeded from what is being built (a segment's
// kind and size, a pen's name), never from the game's random stream, so building looks never
// changes a race and the same seed always gives the same look.
#pragma once
#include <algorithm>
#include <cstdint>

class ArtScatter {
public:
    // `state` is used as it is (0, which would stick at 0, is replaced); Spread() first mixes a
    // small seed such as 1, 2, 3 so neighbouring seeds start far apart.
    explicit ArtScatter(uint32_t state) : _state(state ? state : 0x9E3779B9u) {}
    static ArtScatter Spread(uint32_t seed, uint32_t offset = 0x9E3779B9u) { return ArtScatter(seed * 2654435761u + offset); }

    float Next() {   // 0..1
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state & 0xFFFFFF) / static_cast<float>(0x1000000);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    int Pick(int count) { return std::min(count - 1, static_cast<int>(Next() * static_cast<float>(count))); }

private:
    uint32_t _state;
};
