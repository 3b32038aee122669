/*
 * Running the engine for 1.0 second must advance exactly 60 frames.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(EngineSmoke, Frames) { engine::Engine e; e.RunFor(1.0); EXPECT_EQ(engine::Time::FrameCount(), 60); }
