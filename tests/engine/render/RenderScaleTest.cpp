// The render-scale governor fed with made-up frame times: it lowers the scale one step per late
// window down to its floor, ignores single slow frames, climbs back only after calm windows, and
// backs off raises that at once turn out late.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/RenderScale.h"

using engine::RenderScale;

namespace {

RenderScale::Settings Small() {
    RenderScale::Settings s;
    s.window = 10;
    s.raiseAfter = 2;
    s.maxRaiseAfter = 8;
    return s;   // budget 16.7 ms, calm below 11.7 ms, 0.5..1 in steps of 0.125
}

void Feed(RenderScale& scale, double ms, int frames) {
    for (int i = 0; i < frames; ++i) scale.Record(ms);
}

}  // namespace

TEST(RenderScaleTest, LateWindowsLowerTheScaleStepByStepToItsFloor) {
    RenderScale scale(Small());
    Feed(scale, 15.0, 50);   // on time, not calm: stays
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    Feed(scale, 25.0, 10);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.875f);
    Feed(scale, 25.0, 9);    // a window not yet complete judges nothing
    EXPECT_FLOAT_EQ(scale.Scale(), 0.875f);
    Feed(scale, 25.0, 100);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.5f);
    EXPECT_EQ(scale.StatChanges(), 4);
}

TEST(RenderScaleTest, OneSlowFrameInAWindowChangesNothing) {
    RenderScale scale(Small());
    for (int w = 0; w < 10; ++w) {
        Feed(scale, 14.0, 9);
        scale.Record(400.0);   // a level load, a first upload
    }
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f);
    EXPECT_EQ(scale.StatChanges(), 0);
}

TEST(RenderScaleTest, CalmWindowsRaiseItAgainAndAFailedRaiseWaitsLonger) {
    RenderScale scale(Small());
    Feed(scale, 30.0, 30);
    ASSERT_FLOAT_EQ(scale.Scale(), 0.625f);
    Feed(scale, 8.0, 10);    // one calm window is not enough
    EXPECT_FLOAT_EQ(scale.Scale(), 0.625f);
    Feed(scale, 8.0, 10);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.75f);
    // Late right after the raise: back down, and the next raise needs twice the calm windows.
    Feed(scale, 20.0, 10);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.625f);
    Feed(scale, 8.0, 30);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.625f);
    Feed(scale, 8.0, 10);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.75f);
    Feed(scale, 8.0, 200);
    EXPECT_FLOAT_EQ(scale.Scale(), 1.0f) << "never above the ceiling";
}

TEST(RenderScaleTest, FixedScaleIgnoresFrameTimesButKeepsStatistics) {
    RenderScale scale;
    EXPECT_FALSE(scale.Adaptive());
    scale.SetFixed(0.5f);
    Feed(scale, 100.0, 100);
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
    };
    for (const Case& c : cases) {
        RenderScale::Settings s;
        c.edit(s);
        RenderScale scale;
        EXPECT_THROW(scale.SetAdaptive(s), std::invalid_argument) << c.what;
        EXPECT_FALSE(scale.Adaptive()) << c.what;
    }
}
