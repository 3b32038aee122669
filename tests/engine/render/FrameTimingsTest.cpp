// Frame-time percentiles (nearest rank) and the bounded sample ring.
#include <gtest/gtest.h>

#include "engine/render/FrameTimings.h"

using namespace engine;

TEST(FrameTimingsTest, NearestRankPercentiles) {
    FrameTimings timings;
    EXPECT_EQ(timings.Percentile(50), 0);
    for (int ms = 100; ms >= 1; --ms) timings.Record(ms);   // order of arrival does not matter
    struct Row {
        double p, expected;
    };
    const Row rows[] = {{0, 1}, {1, 1}, {50, 50}, {95, 95}, {99, 99}, {99.5, 100}, {100, 100}, {150, 100}};
    for (const Row& row : rows) EXPECT_EQ(timings.Percentile(row.p), row.expected) << "p" << row.p;
    EXPECT_EQ(timings.Summary(), "frames 100: p50 50.00 ms, p95 95.00 ms, p99 99.00 ms");
}

TEST(FrameTimingsTest, KeepsOnlyTheLatestSamples) {
    FrameTimings timings(4);
    for (double ms : {100.0, 100.0, 1.0, 2.0, 3.0, 4.0}) timings.Record(ms);
    EXPECT_EQ(timings.Count(), 4u);
    EXPECT_EQ(timings.Percentile(100), 4);   // the two slow early frames have been dropped
    timings.Clear();
    EXPECT_EQ(timings.Count(), 0u);
}
