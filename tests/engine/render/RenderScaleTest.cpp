// The render-scale governor fed with made-up frames: paced presents with little work keep full
// scale, truly late work lowers it to the highest step that is on time (work late on the CPU
// alone, with the GPU's time known, lowers nothing), a lowering that does not
// shorten frames is taken back, frames back on time climb to full scale, single slow frames move
// nothing and raises that at once turn out late are backed off.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/render/RenderScale.h"

using engine::RenderScale;

namespace {

RenderScale::Settings Small() {
    RenderScale::Settings s;
    s.window = 10;
    s.raiseAfter = 2;
    s.maxRaiseAfter = 8;
    s.retryAfter = 16;
    return s;   // budget 16.7 ms, 0.5..1 in steps of 0.125
}

// A frame's work at a render scale, in milliseconds.
using Work = std::function<double(float scale)>;

// Work that is partly fixed and partly the 3D view's pixels (the scale's square).
Work Pixels(double fixedMs, double fullViewMs) {
    return [=](float s) { return fixedMs + fullViewMs * static_cast<double>(s) * static_cast<double>(s); };
}

// Frames presented at a 60 Hz pace with a little jitter, whatever their work.
void Present(RenderScale& scale, int frames, const Work& cpu, const Work& gpu = nullptr, double intervalMs = 1000.0 / 60.0) {
    for (int i = 0; i < frames; ++i) {
        const double jitter = (i % 7 == 3) ? 2.2 : (i % 5 == 1 ? -0.9 : 0.0);
        scale.Record({.intervalMs = intervalMs + jitter, .cpuMs = cpu(scale.Scale()), .gpuMs = gpu ? gpu(scale.Scale()) : -1.0});
    }
}

}  // namespace

TEST(RenderScaleTest, FramesAreJudgedByTheirWorkNotByThePacedInterval) {
    struct Case {
        const char* what;
        double intervalMs;
        Work cpu, gpu;
        float settles;
    };
    const Case cases[] = {
        {"60 Hz pace, 3 ms of work", 1000.0 / 60.0, Pixels(1, 2), nullptr, 1.0f},
        {"30 Hz display, 3 ms of work", 1000.0 / 30.0, Pixels(1, 2), nullptr, 1.0f},
        {"3 ms on the CPU, 5 ms on the GPU", 1000.0 / 60.0, Pixels(1, 2), Pixels(0, 5), 1.0f},
        {"late on the CPU: 26 ms at full scale", 1000.0 / 30.0, Pixels(4, 22), nullptr, 0.75f},
        {"late on the GPU only: 24 ms there, 3 on the CPU", 1000.0 / 30.0, Pixels(3, 0), Pixels(0, 24), 0.75f},
        {"very late: the floor", 1000.0 / 20.0, Pixels(4, 60), nullptr, 0.5f},
        {"late on the CPU only, the GPU timer says 8 ms: no lowering", 1000.0 / 30.0, Pixels(24, 0), Pixels(0, 8), 1.0f},
        {"late on both, the CPU part fixed", 1000.0 / 30.0, Pixels(12, 0), Pixels(0, 30), 0.625f},
    };
    for (const Case& c : cases) {
        RenderScale scale(Small());
        Present(scale, 3000, c.cpu, c.gpu, c.intervalMs);
        EXPECT_FLOAT_EQ(scale.Scale(), c.settles) << c.what;
        // Settled: it stays, but for a try of the next step up now and then, each one window long
        // and, once backed off, at most one window in nine (eight on time, the late try).
        scale.ResetStats();
        Present(scale, 1000, c.cpu, c.gpu, c.intervalMs);
        EXPECT_NEAR(scale.StatMeanScale(), c.settles, 0.125 / 9 + 0.002) << c.what;
        EXPECT_LE(scale.StatChanges(), 2 * (100 / 9 + 1)) << c.what;
        EXPECT_GE(scale.StatMinScale(), c.settles) << c.what << ": never below where it settled";
    }
}

TEST(RenderScaleTest, LateWorkLowersOneStepPerWindow) {
    RenderScale scale(Small());
    Present(scale, 50, Pixels(1, 14));   // 15 ms: on time, stays
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    Present(scale, 10, Pixels(4, 60));
    EXPECT_FLOAT_EQ(scale.Scale(), 0.875f);
    Present(scale, 9, Pixels(4, 60));    // a window not yet complete judges nothing
    EXPECT_FLOAT_EQ(scale.Scale(), 0.875f);
    Present(scale, 1, Pixels(4, 60));
    EXPECT_FLOAT_EQ(scale.Scale(), 0.75f);
    Present(scale, 100, Pixels(4, 60));
    EXPECT_FLOAT_EQ(scale.Scale(), 0.5f);
    EXPECT_EQ(scale.StatChanges(), 4);
}

TEST(RenderScaleTest, ALoweringThatDoesNotShortenFramesIsTakenBack) {
    RenderScale scale(Small());   // a useless try is repeated at the same cost after 16 windows
    // A software rasteriser: the stretch costs more than the pixels saved.
    const Work stretchCostsMore = [](float s) { return 20.0 + 10.0 * (1.0 - static_cast<double>(s)); };
    Present(scale, 100, stretchCostsMore);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    EXPECT_EQ(scale.StatChanges(), 2) << "one try, taken back at once";
    // Work the 3D view does not do (physics, scripts): a lowering would save nothing either.
    Present(scale, 50, Pixels(24, 0));
    EXPECT_EQ(scale.StatChanges(), 2) << "24 ms is within 1.25x the 20 ms of the useless try";
    Present(scale, 20, Pixels(28, 0));
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    EXPECT_EQ(scale.StatChanges(), 4) << "much costlier frames earn one more try";
    // Work that is the view's pixels again: once the wait is over, the lowering helps and stays.
    Present(scale, 3000, Pixels(4, 22));
    EXPECT_FLOAT_EQ(scale.Scale(), 0.75f);
    // Over a long useless stretch: one try of one window every 16, never kept.
    RenderScale slow(Small());
    Present(slow, 10 * 170, stretchCostsMore);
    EXPECT_FLOAT_EQ(slow.Scale(), 1.0f);
    EXPECT_LE(slow.StatChanges(), 2 * 11);
    EXPECT_GT(slow.StatMeanScale(), 0.99);
}

TEST(RenderScaleTest, FramesBackOnTimeClimbToFullScale) {
    RenderScale scale(Small());
    Present(scale, 300, Pixels(4, 60));
    ASSERT_FLOAT_EQ(scale.Scale(), 0.5f);
    Present(scale, 40, Pixels(1, 2));    // two calm windows per step
    EXPECT_FLOAT_EQ(scale.Scale(), 0.75f);
    Present(scale, 200, Pixels(1, 2));
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f) << "and never above the ceiling";
    // 9 ms of CPU work and 8 ms of GPU work at 0.75 (14.2 ms at full scale) climb back to full scale.
    RenderScale timed(Small());
    Present(timed, 300, Pixels(9, 0), Pixels(0, 40));
    ASSERT_LT(timed.Scale(), 0.7f);
    Present(timed, 3000, Pixels(9, 0), Pixels(0, 14.2));
    EXPECT_FLOAT_EQ(timed.Scale(), 1.0f);
    // On time at 0.875 but late at full scale: it stays at 0.875 but for a one-window try now and then.
    RenderScale between(Small());
    Present(between, 3000, Pixels(2, 16));   // 18 ms at 1, 14.25 ms at 0.875
    between.ResetStats();
    Present(between, 900, Pixels(2, 16));
    EXPECT_NEAR(between.StatMeanScale(), 0.875, 0.125 / 9 + 0.002);
}

TEST(RenderScaleTest, OneSlowFrameInAWindowChangesNothing) {
    RenderScale scale(Small());
    for (int w = 0; w < 10; ++w) {
        Present(scale, 9, Pixels(1, 13));
        Present(scale, 1, [](float) { return 400.0; });   // a level load, a first upload
    }
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    EXPECT_EQ(scale.StatChanges(), 0);
}

TEST(RenderScaleTest, ARaiseThatTurnsOutLateWaitsLongerForTheNext) {
    // Cheap below 0.9, late above it: every raise to full scale is late at once.
    const Work cliff = [](float s) { return s > 0.9f ? 20.0 : 8.0; };
    RenderScale scale(Small());
    Present(scale, 10, cliff);
    ASSERT_FLOAT_EQ(scale.Scale(), 0.875f);
    Present(scale, 20, cliff);   // two calm windows: raised
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    Present(scale, 10, cliff);   // late at once: back down, and the next raise needs four
    EXPECT_FLOAT_EQ(scale.Scale(), 0.875f);
    Present(scale, 30, cliff);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.875f);
    Present(scale, 10, cliff);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    // At most one failed raise every nine windows (eight calm, one late) once backed off fully.
    Present(scale, 400, cliff);
    scale.ResetStats();
    Present(scale, 900, cliff);
    EXPECT_LE(scale.StatChanges(), 20);
}

TEST(RenderScaleTest, FixedScaleIgnoresFrameTimesButKeepsStatistics) {
    RenderScale scale;
    EXPECT_FALSE(scale.Adaptive());
    scale.SetFixed(0.5f);
    Present(scale, 100, [](float) { return 100.0; });
    EXPECT_FLOAT_EQ(scale.Scale(), 0.5f);
    EXPECT_EQ(scale.StatFrames(), 100);
    EXPECT_DOUBLE_EQ(scale.StatMeanScale(), 0.5);
    scale.SetFixed(7.0f);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
}

TEST(RenderScaleTest, BadSettingsAreRefusedNamingTheValue) {
    struct Case {
        const char* what;
        void (*edit)(RenderScale::Settings&);
    };
    const Case cases[] = {
        {"min above max", [](RenderScale::Settings& s) { s.minScale = 0.9f, s.maxScale = 0.8f; }},
        {"max above 1", [](RenderScale::Settings& s) { s.maxScale = 1.5f; }},
        {"zero step", [](RenderScale::Settings& s) { s.step = 0; }},
        {"zero budget", [](RenderScale::Settings& s) { s.budgetMs = 0; }},
        {"empty window", [](RenderScale::Settings& s) { s.window = 0; }},
        {"gain of the whole frame", [](RenderScale::Settings& s) { s.minGain = 1.0; }},
        {"retry below the useless cost", [](RenderScale::Settings& s) { s.retryAbove = 0.9; }},
        {"no retry wait", [](RenderScale::Settings& s) { s.retryAfter = 0; }},
        {"calm above the budget", [](RenderScale::Settings& s) { s.raiseBelow = 1.5; }},
    };
    for (const Case& c : cases) {
        RenderScale::Settings s;
        c.edit(s);
        RenderScale scale;
        EXPECT_THROW(scale.SetAdaptive(s), std::invalid_argument) << c.what;
        EXPECT_FALSE(scale.Adaptive()) << c.what;
    }
}
