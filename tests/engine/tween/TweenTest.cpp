// Single tweens through the real engine: timing, easing, start capture, the transform shortcuts,
// speed-based durations, jumps, the two clocks and pausing.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Runs single tweens through a real engine and compares the animated values with hand-worked ones
// at chosen times. A tween is created and configured first, changes nothing until the engine's
// tween pass, reads its start value when its delay is over, and writes its exact end value when it
// finishes. Intermediate values are therefore compared with a tolerance and end values mostly
// exactly. The frame step is 1/60 s, which is where the frame counts come from.
constexpr float EPS = 1e-4f;

class TweenTest : public ::testing::Test {
protected:
    // Steps an exact number of frames, for tests where one frame more or less decides the result.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Frame();
    }
    // Declared before t, so that the engine exists when the box is created.
    Engine engine;
    Transform* t = GameObject::Create("box")->transform();
};

}  // namespace

TEST_F(TweenTest, MoveEndsExactlyOnTheFrameItsDurationIsReached) {
    int completed = 0;
    Tween tw = Tweens::LocalMove(t, {1, 2, 0}, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    // Half of 0.4 s, so with a linear ease the box is half way to (1, 2, 0).
    Frames(12);   // 0.2 s
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, EPS);
    EXPECT_NEAR(t->LocalPosition().y, 1.0f, EPS);
    EXPECT_NEAR(tw.Elapsed(), 0.2f, EPS);
    EXPECT_FLOAT_EQ(tw.Duration(), 0.4f);
    // 23 frames in all, one short of the end.
    Frames(11);
    EXPECT_TRUE(tw.IsActive());
    EXPECT_EQ(completed, 0);
    // The 24 steps of 1/60 have to count as the full 0.4 s; rounding must not push the completion
    // into a 25th frame.
    Frames(1);   // 24 frames = 0.4 s
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->LocalPosition(), glm::vec3(1, 2, 0));
    // Further frames must not report the completion again.
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndACurveCanReplaceIt) {
    Tweens::LocalMoveX(t, 1, 1.0f);
    Transform* u = GameObject::Create("u")->transform();
    Tweens::LocalMoveX(u, 1, 1.0f).SetEase(AnimationCurve::Linear(0, 0, 1, 2));   // twice as fast, overshooting
    engine.RunFor(0.5);
    // OutQuad at half time is 1 - 0.5^2 = 0.75.
    EXPECT_NEAR(t->LocalPosition().x, 0.75f, EPS);
    EXPECT_NEAR(u->LocalPosition().x, 1.0f, EPS);
    engine.RunFor(0.25);
    // The curve gives 1.5 at 0.75, and the tween extrapolates past its target instead of clamping.
    EXPECT_NEAR(u->LocalPosition().x, 1.5f, EPS);
}

TEST_F(TweenTest, ScaleAndWorldMoveUnderAParent) {
    Transform* parent = GameObject::Create("parent")->transform();
    parent->SetLocalPosition({10, 0, 0});
    t->SetParent(parent, false);
    // Move takes a world position: with the parent at x = 10, the target (10, 0, 5) is (0, 0, 5)
    // in local space.
    Tweens::Move(t, {10, 0, 5}, 0.5f);
    Tweens::Scale(t, 2.0f, 0.5f);
    engine.RunFor(0.5);
    EXPECT_NEAR(glm::distance(t->Position(), glm::vec3(10, 0, 5)), 0, EPS);
    EXPECT_NEAR(glm::distance(t->LocalPosition(), glm::vec3(0, 0, 5)), 0, EPS);
    EXPECT_EQ(t->LocalScale(), glm::vec3(2));
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrSpinBeyond360) {
    Transform* spinner = GameObject::Create("spinner")->transform();
    // Fast: 270 degrees of yaw is reached by turning -90.
    Tweens::Rotate(t, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    // Beyond 360: one and a quarter turns.
    Tweens::LocalRotate(spinner, {0, 450, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    engine.RunFor(0.5);
    // Turning from 0 by -90 passes -45 half way, which reads as 315.
    EXPECT_NEAR(t->EulerAngles().y, 315, 0.01f);
    // Half of 450 is 225, and the full 450 reads as 90 at the end because whole turns drop out.
    EXPECT_NEAR(spinner->LocalEulerAngles().y, 225, 0.01f);
    engine.RunFor(0.5);
    EXPECT_NEAR(t->EulerAngles().y, 270, 0.01f);
    EXPECT_NEAR(spinner->LocalEulerAngles().y, 90, 0.01f);
    // Checks the direction as well as the angle read back: 90 degrees of yaw point forward along
    // +x.
    EXPECT_NEAR(glm::distance(spinner->Forward(), glm::vec3(1, 0, 0)), 0, EPS);
}

TEST_F(TweenTest, ADelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    Tween tw = Tweens::LocalMoveX(t, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    engine.RunFor(0.25);
    EXPECT_EQ(t->LocalPosition().x, 0);   // untouched during the delay
    t->SetLocalPosition({4, 0, 0});       // someone else moves it meanwhile
    engine.RunFor(0.5);                   // 0.25 s into the move
    // The start value is the 4 set during the delay, not the 0 from creation: half way from 4 to
    // 10 is 7.
    EXPECT_NEAR(t->LocalPosition().x, 7, EPS);
    // Elapsed leaves out the delay, although 0.75 s have passed since creation.
    EXPECT_NEAR(tw.Elapsed(), 0.25f, EPS);
    engine.RunFor(0.25);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(t->LocalPosition().x, 10);
}

TEST_F(TweenTest, AZeroDurationTweenCompletesOnItsFirstUpdate) {
    int completed = 0;
    Tweens::Scale(t, 3.0f, 0).OnComplete([&] { ++completed; });
    EXPECT_EQ(completed, 0);   // nothing happens before the tween pass
    engine.Frame();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t->LocalScale(), glm::vec3(3));
}

TEST_F(TweenTest, RelativeAndFrom) {
    Transform* u = GameObject::Create("u")->transform();
    t->SetLocalPosition({2, 0, 0});
    u->SetLocalScale(glm::vec3(1.5f));
    // Relative makes the target an offset from the start value: 2 + 1 = 3.
    Tweens::LocalMove(t, {1, 0, 0}, 0.5f).SetRelative();
    // From swaps the ends: the given 0 becomes the start, and the current scale 1.5 becomes the
    // target.
    Tween from = Tweens::Scale(u, 0.0f, 0.5f).From().SetEase(Ease::Linear);
    engine.Frame();
    // One frame is 1/30 of the 0.5 s duration.
    EXPECT_NEAR(u->LocalScale().x, 1.5f / 30, EPS);   // starts from 0
    engine.RunFor(0.5);
    EXPECT_EQ(t->LocalPosition(), glm::vec3(3, 0, 0));
    EXPECT_EQ(u->LocalScale(), glm::vec3(1.5f));
    EXPECT_FALSE(from.IsActive());
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
    // The last argument asks for a UI object; the static_cast is only valid because its transform
    // is then a RectTransform.
    auto* rt = static_cast<RectTransform*>(GameObject::Create("slot", nullptr, true)->transform());
    rt->anchoredPosition = {0, 200};
    // With SetSpeedBased the 2000 is a speed, not a duration. The time can only be worked out once
    // the delay has ended and the start value is read.
    Tween tw = Tweens::AnchorPosY(rt, -800, 2000).SetSpeedBased().SetEase(Ease::Linear).SetDelay(0.1f);
    EXPECT_EQ(tw.Duration(), 0);   // not known before it starts
    engine.RunFor(0.1);
    EXPECT_FLOAT_EQ(tw.Duration(), 0.5f);   // 1000 units at 2000 units per second
    engine.RunFor(0.25);
    // Half of the 1000 units covered: 200 - 500 = -300.
    EXPECT_NEAR(rt->anchoredPosition.y, -300, 0.01f);
    engine.RunFor(0.25);
    EXPECT_FALSE(tw.IsActive());
    // AnchorPosY leaves x alone.
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(0, -800));
}

TEST_F(TweenTest, JumpHopsOverTheStraightPath) {
    Transform* twice = GameObject::Create("twice")->transform();
    Tweens::Jump(t, {2, 0, 0}, 1.0f, 1, 1.0f).SetEase(Ease::Linear);
    Tweens::Jump(twice, {0, 0, 4}, 0.5f, 2, 1.0f).SetEase(Ease::Linear);
    engine.RunFor(0.25);
    // The hop is a parabola, 4 * height * s * (1 - s): at a quarter of the way that is 4 * 0.25 *
    // 0.75 = 0.75.
    EXPECT_NEAR(t->Position().y, 0.75f, EPS);
    // Two jumps in 1 s make each hop 0.5 s long, so 0.25 s is the top of the first one, at its
    // height of 0.5.
    EXPECT_NEAR(twice->Position().y, 0.5f, EPS);   // apex of the first hop
    engine.RunFor(0.25);
    EXPECT_NEAR(glm::distance(t->Position(), glm::vec3(1, 1, 0)), 0, EPS);   // apex half way
    EXPECT_NEAR(glm::distance(twice->Position(), glm::vec3(0, 0, 2)), 0, EPS);   // landing between hops
    engine.RunFor(0.5);
    EXPECT_EQ(t->Position(), glm::vec3(2, 0, 0));
    EXPECT_EQ(twice->Position(), glm::vec3(0, 0, 4));
}

TEST_F(TweenTest, ScaledTweensFreezeAtTimeScaleZeroUnscaledOnesGoOn) {
    Transform* popup = GameObject::Create("popup")->transform();
    Tweens::LocalMoveX(t, 1, 0.5f);
    // SetUpdate(true) moves this tween to the unscaled clock; the box's tween stays on the scaled
    // one.
    Tween ui = Tweens::Scale(popup, 0.0f, 0.4f).From().SetEase(Ease::OutBack).SetUpdate(true);
    Time::SetTimeScale(0);
    engine.RunFor(0.2);
    // Half way through, OutBack is already past its target, at about 1.09, so the bound leaves
    // plenty of room.
    EXPECT_GT(popup->LocalScale().x, 0.5f);
    EXPECT_EQ(t->LocalPosition().x, 0);
    t->SetLocalPosition({0.3f, 0, 0});   // a frozen tween does not fight other code
    engine.RunFor(0.2);
    EXPECT_FALSE(ui.IsActive());
    EXPECT_EQ(popup->LocalScale(), glm::vec3(1));
    // While scaled time stands still the tween writes nothing, so the value set by hand survives.
    EXPECT_EQ(t->LocalPosition().x, 0.3f);
    // Scaled time runs again, and the tween still needs its full 0.5 s to reach its end.
    Time::SetTimeScale(1);
    engine.RunFor(0.5);
    EXPECT_EQ(t->LocalPosition().x, 1);
}

TEST_F(TweenTest, ValueAndGenericTweensOfOtherTypes) {
    // Lies outside the animated range 1 .. 0, so it cannot be mistaken for a value the tween
    // wrote.
    float gauge = -1;
    glm::vec4 colour(1, 1, 1, 1);
    Tweens::Value(1.0f, 0.0f, 7.0f, [&](float v) { gauge = v; }).SetEase(Ease::Linear);
    // To works on any value through a getter and a setter. The lambdas refer to locals, which have
    // to live until the tween ends.
    Tweens::To<glm::vec4>([&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(1, 0, 0, 0), 1.0f)
        .SetEase(Ease::Linear);
    engine.RunFor(0.5);
    // 0.5 s of 7 s is 1/14 of the way from 1 to 0, so about 0.929.
    EXPECT_NEAR(gauge, 1 - 0.5f / 7, EPS);
    EXPECT_NEAR(colour.a, 0.5f, EPS);
    engine.RunFor(7);
    EXPECT_EQ(gauge, 0);
    EXPECT_EQ(colour, glm::vec4(1, 0, 0, 0));
}

TEST_F(TweenTest, PauseHoldsATweenAndPlayResumesIt) {
    Tween tw = Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear);
    engine.RunFor(0.25);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    // Longer than the whole tween, so any time counted during the pause would show.
    engine.RunFor(1);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, EPS);
    tw.Play();
    // Only the remaining 0.25 s are needed, as the paused second was not counted.
    engine.RunFor(0.25);
    EXPECT_EQ(t->LocalPosition().x, 1);
}

TEST_F(TweenTest, MisuseIsReportedAndHarmless) {
    // Capturing begins before the first tween is created, so that messages logged at creation are
    // kept as well.
    Log::StartCapture();
    Tween none = Tweens::Move(nullptr, {1, 1, 1}, 1);
    Tween bad = Tweens::Scale(t, 2.0f, -1);   // a negative duration counts as 0
    Tween speed = Tweens::LocalMoveX(t, 1, 0).SetSpeedBased();
    engine.Frame();
    // The tween has started and ended in the frame above, so the call is reported and changes
    // nothing.
    bad.SetDelay(1);
    EXPECT_FALSE(none.Valid());
    // The null transform gave a handle with no tween behind it, and a completing kill on it must
    // do nothing.
    none.Kill(true);   // an empty handle ignores everything
    EXPECT_FALSE(bad.IsActive());
    // With a speed of 0 no duration can be derived from the distance, so the tween ends at once
    // instead of running forever.
    EXPECT_FALSE(speed.IsActive());
    EXPECT_TRUE(Log::Contains("Tweens::Move: the transform is null"));
    EXPECT_TRUE(Log::Contains("duration -1 s"));
    EXPECT_TRUE(Log::Contains("speed 0 units per second"));
    EXPECT_TRUE(Log::Contains("SetDelay: the tween already started"));
    Log::StopCapture();
}
