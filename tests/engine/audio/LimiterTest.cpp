// The master bus's limiter: below the ceiling the signal passes bit for bit (only delayed); above
// it no frame exceeds the ceiling, the gain moves in ramps no steeper than the look-ahead allows,
// and it comes back to exactly 1 once the loud part is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/audio/Limiter.h"

using namespace engine;

namespace {

constexpr int RATE = 44100;
constexpr double PI = 3.14159265358979;

// `seconds` of stereo frames from f(frame) (the same on both sides unless f gives the right side
// through `right`).
std::vector<float> Signal(double seconds, const std::function<float(size_t)>& f) {
    std::vector<float> out(static_cast<size_t>(seconds * RATE) * 2);
    for (size_t i = 0; i < out.size() / 2; ++i) out[2 * i] = out[2 * i + 1] = f(i);
    return out;
}

TEST(Limiter, QuietSignalPassesUnchangedOnlyDelayed) {
    Limiter limiter(RATE, {});
    const auto in = Signal(0.5, [](size_t i) { return 0.89f * static_cast<float>(std::sin(2 * PI * 440 * i / RATE)); });
    std::vector<float> out = in;
    // In blocks of odd sizes, as a device asks for them.
    for (size_t at = 0, block = 1; at < out.size() / 2; at += block, block = block * 3 % 1021 + 1)
        limiter.Process(out.data() + 2 * at, std::min(block, out.size() / 2 - at));
    const size_t latency = static_cast<size_t>(limiter.LatencyFrames());
    EXPECT_EQ(latency, 220u);   // 5 ms
    for (size_t i = 0; i < latency * 2; ++i) ASSERT_EQ(out[i], 0.0f) << i;
    for (size_t i = latency * 2; i < out.size(); ++i) ASSERT_EQ(out[i], in[i - latency * 2]) << i;
    EXPECT_EQ(limiter.LowestGain(), 1.0f);
    EXPECT_EQ(limiter.FramesReduced(), 0u);
}

TEST(Limiter, LoudPartsStayUnderTheCeilingWithSmoothGain) {
    struct Row {
        const char* what;
        std::function<float(size_t)> signal;
        float lowestGainAtMost;   // the limiter did lower the gain this far
    };
    const Row rows[] = {
        {"one spike of 4x full scale in silence",
         [](size_t i) { return i == RATE / 4 ? 4.0f : 0.0f; }, 0.25f},
        {"a 60 Hz bass at twice full scale",
         [](size_t i) { return 2.0f * static_cast<float>(std::sin(2 * PI * 60 * i / RATE)); }, 0.46f},
        {"a quiet tone under kick-like bursts of 1.6",
         [](size_t i) {
             const float tone = 0.3f * static_cast<float>(std::sin(2 * PI * 330 * i / RATE));
             const size_t beat = i % (RATE * 3 / 7);   // 140 beats per minute
             return tone + (beat < 2000 ? 1.3f * static_cast<float>(std::sin(2 * PI * 55 * beat / RATE)) : 0.0f);
         },
         0.75f},
    };
    for (const Row& row : rows) {
        Limiter limiter(RATE, {});
        const auto in = Signal(1.0, row.signal);
        std::vector<float> out = in;
        const float ceiling = limiter.Ceiling();
        float peak = 0, steepestFall = 0, steepestRise = 0, lastGain = 1;
        for (size_t i = 0; i < out.size() / 2; ++i) {   // a frame at a time, to follow the gain
            limiter.Process(out.data() + 2 * i, 1);
            peak = std::max(peak, std::abs(out[2 * i]));
            steepestFall = std::max(steepestFall, lastGain - limiter.Gain());
            steepestRise = std::max(steepestRise, limiter.Gain() - lastGain);
            lastGain = limiter.Gain();
        }
        const float window = static_cast<float>(limiter.LatencyFrames() + 1);
        EXPECT_LE(peak, ceiling) << row.what;
        EXPECT_GE(peak, 0.95f * ceiling) << row.what << ": limited far more than needed";
        EXPECT_LE(limiter.LowestGain(), row.lowestGainAtMost) << row.what;
        EXPECT_GE(limiter.LowestGain(), 0.5f * row.lowestGainAtMost) << row.what;
        // The gain falls in ramps over the look-ahead window, never in a step, and rises slower still.
        EXPECT_LE(steepestFall, (1.0f - limiter.LowestGain()) / window + 1e-6f) << row.what;
        EXPECT_LE(steepestRise, steepestFall) << row.what;
    }
}

TEST(Limiter, GainRecoversToExactlyOneAfterTheLoudPart) {
    Limiter limiter(RATE, {});
    // 0.2 s at twice full scale, then a quiet tone.
    const auto in = Signal(1.5, [](size_t i) {
        const float s = static_cast<float>(std::sin(2 * PI * 200 * i / RATE));
        return i < RATE / 5 ? 2.0f * s : 0.5f * s;
    });
    std::vector<float> out = in;
    limiter.Process(out.data(), out.size() / 2);
    const size_t latency = static_cast<size_t>(limiter.LatencyFrames());
    // Some fifteen release time constants (0.8 s) after the loud part the tone is untouched.
    const size_t untouched = RATE / 5 + RATE * 8 / 10 + latency;
    for (size_t i = untouched; i < out.size() / 2; ++i) ASSERT_EQ(out[2 * i], in[2 * (i - latency)]) << i;
    // And halfway through the recovery the gain was still below 1: it rose, it did not jump.
    const size_t midway = RATE / 5 + RATE / 20 + 55 + latency;   // 55 frames: a crest of the 200 Hz tone
    const float source = in[2 * (midway - latency)];
    ASSERT_GT(std::abs(source), 0.1f) << "pick a frame where the tone is not near zero";
    EXPECT_LT(out[2 * midway] / source, 0.99f);
}

}  // namespace
