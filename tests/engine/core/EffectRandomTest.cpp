// Effects draw from their own stream: however many numbers a particle burst takes, the gameplay
// stream goes on with the same numbers.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"

// Seeds the gameplay and effect generators, draws eight gameplay numbers with a chosen number of
// rounds of effect draws before each, and expects the same eight with 0 and with 50. The rest
// checks that reseeding repeats the effect stream and that its integer range keeps to its bounds.
TEST(EffectRandom, DrawsForLooksLeaveTheGameplayStreamAsItWas) {
    auto gameplay = [](int effectDraws) {
        engine::Random::InitState(42);
        engine::EffectRandom::InitState(7);
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) {
            for (int k = 0; k < effectDraws; ++k) {
                engine::EffectRandom::Value();
                engine::EffectRandom::InsideUnitSphere();
                engine::EffectRandom::Range(0, 5);
            }
            out.push_back(engine::Random::Range(0, 1000000));
        }
        return out;
    };
    EXPECT_EQ(gameplay(0), gameplay(50));

    engine::EffectRandom::InitState(7);
    const float first = engine::EffectRandom::Value();
    engine::EffectRandom::InitState(7);
    EXPECT_EQ(engine::EffectRandom::Value(), first) << "seeded: the same seed gives the same effects";
    for (int i = 0; i < 100; ++i) {
        const int v = engine::EffectRandom::Range(3, 6);
        // The upper bound is excluded: Range(3, 6) gives 3, 4 or 5.
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
    }
    // An empty range gives back its lower bound.
    EXPECT_EQ(engine::EffectRandom::Range(4, 4), 4);
}
