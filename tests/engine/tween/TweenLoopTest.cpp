// Loops: restart, yoyo, incremental, forever, and how endless loops end.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float EPS = 1e-4f;

class TweenLoopTest : public ::testing::Test {
protected:
    Engine engine;
    Transform* t = GameObject::Create("box")->transform();
    float X() const { return t->LocalPosition().x; }
};

}  // namespace

TEST_F(TweenLoopTest, EachLoopTypeOverThreeLoops) {
    struct Row {
        LoopType type;
        float atHalfOfSecondLoop, atEnd;
    };
    const Row rows[] = {
        {LoopType::Restart, 0.5f, 1.0f},
        {LoopType::Yoyo, 0.5f, 1.0f},        // forward, back, forward
        {LoopType::Incremental, 1.5f, 3.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.type));
        t->SetLocalPosition({0, 0, 0});
        int completed = 0;
        Tween tw = Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(3, r.type).OnComplete([&] { ++completed; });
        engine.RunFor(0.75);
        EXPECT_NEAR(X(), r.atHalfOfSecondLoop, EPS);
        engine.RunFor(0.5);
        EXPECT_TRUE(tw.IsActive());
        EXPECT_EQ(completed, 0);   // only after the last loop
        engine.RunFor(0.25);
        EXPECT_FALSE(tw.IsActive());
        EXPECT_EQ(completed, 1);
        EXPECT_NEAR(X(), r.atEnd, EPS);
    }
}

TEST_F(TweenLoopTest, YoyoPlaysTheEaseBackwardsAndEndsAtTheStartOnAnEvenCount) {
    // The zoo badge pulse: 1 -> 1.2 and back.
    Tween tw = Tweens::Scale(t, 1.2f, 0.4f).SetLoops(2, LoopType::Yoyo);   // OutQuad
    engine.RunFor(0.6);   // half way back: the mirrored OutQuad value
    EXPECT_NEAR(t->LocalScale().x, 1 + 0.2f * 0.75f, EPS);
    engine.RunFor(0.2);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t->LocalScale(), glm::vec3(1));
}

TEST_F(TweenLoopTest, ForeverLoopsNeverCompleteUntilKilledWithCompletion) {
    int completed = 0;
    Tween tw = Tweens::LocalMoveX(t, 1, 0.6f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completed; });
    engine.RunFor(60.3);   // 100 loops and a half
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(X(), 0.5f, EPS);
    tw.Complete();   // the end of the loop it is in (a forward one)
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(X(), 1, EPS);
}

TEST_F(TweenLoopTest, AnEndlessIncrementalSpinKeepsTurning) {
    // A preview model's turntable: one full turn every 5 s, forever.
    Tweens::LocalRotate(t, {0, 360, 0}, 5.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    engine.RunFor(12.5);
    EXPECT_NEAR(t->LocalEulerAngles().y, 180, 0.01f);
    engine.RunFor(3.75);
    EXPECT_NEAR(t->LocalEulerAngles().y, 90, 0.01f);
}

TEST_F(TweenLoopTest, TheDelayComesOnceBeforeTheFirstLoop) {
    Tween tw = Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).SetLoops(2).SetDelay(0.5f);
    engine.RunFor(1.25);
    EXPECT_NEAR(X(), 0.5f, EPS);   // half way through the second loop
    engine.RunFor(0.25);
    EXPECT_FALSE(tw.IsActive());
}
