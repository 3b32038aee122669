/*
 * Keeps two separate generator states, one behind Random and one behind EffectRandom, whose
 * functions only forward to them. Floats, integers and vectors all come from Next, so every draw
 * advances its stream and the order of calls decides the later results. Seed spreads one 64-bit
 * number over the four state words.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

namespace {
// xoshiro128** : small, fast, good enough for gameplay; fully determined by the seed.
struct Stream {
    // Must not be all zero, since the generator would then return zero forever.
    uint32_t s[4] = {1, 2, 3, 4};

    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    uint32_t Next() {
        const uint32_t result = Rotl(s[1] * 5, 7) * 9;
        const uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }

    void Seed(uint64_t seed) {
        uint64_t x = seed;
        for (auto& word : s) word = static_cast<uint32_t>(SplitMix(x));
    }

    // As floats, the largest draws and the divisor both round to 2^32, so exactly 1.0 can come
    // out.
    float Value() { return static_cast<float>(Next()) / 4294967295.0f; }

    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        // Widened before subtracting, because the distance between two ints can exceed the range
        // of int.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
        // Rejection sampling keeps every value equally likely.
        const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
        uint64_t r;
        // For a span of 6 the limit is 4294967292, so the top four draws are thrown away and drawn
        // again.
        do r = Next(); while (r >= limit);
        return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
    }

    float Range(float minInclusive, float maxInclusive) { return minInclusive + (maxInclusive - minInclusive) * Value(); }

    glm::vec3 InsideUnitSphere() {
        // Points of the surrounding cube are drawn until one lies in the sphere, which keeps the
        // spread even but makes the number of draws vary, three per try.
        for (;;) {
            glm::vec3 p(Value() * 2 - 1, Value() * 2 - 1, Value() * 2 - 1);
            if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
        }
    }

    // Advances x through the reference, so Seed's four calls each give a different word.
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
};

Stream g_game;
Stream g_effects;
}  // namespace

void Random::InitState(uint64_t seed) { g_game.Seed(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return g_game.Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return g_game.Range(minInclusive, maxInclusive); }
float Random::Value() { return g_game.Value(); }
glm::vec3 Random::InsideUnitSphere() { return g_game.InsideUnitSphere(); }

// Its own seed sequence: the same engine seed does not give the effects the gameplay's numbers.
void EffectRandom::InitState(uint64_t seed) { g_effects.Seed(seed ^ 0x6a09e667f3bcc909ULL); }
int EffectRandom::Range(int minInclusive, int maxExclusive) { return g_effects.Range(minInclusive, maxExclusive); }
float EffectRandom::Range(float minInclusive, float maxInclusive) { return g_effects.Range(minInclusive, maxInclusive); }
float EffectRandom::Value() { return g_effects.Value(); }
glm::vec3 EffectRandom::InsideUnitSphere() { return g_effects.InsideUnitSphere(); }

}  // namespace engine
