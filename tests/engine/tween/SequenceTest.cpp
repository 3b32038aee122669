// Sequences: timeline placement (append, join, insert, prepend, intervals, callbacks), children
// driven only by their sequence, loops, the unscaled clock and ending with the sequence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Builds sequences from short tweens, steps a real engine to chosen moments and compares
// transforms, callback order and handle states with the timeline worked out by hand. The fixture
// supplies the engine, one box and a linear move for it. Once a tween is placed, its sequence
// drives it, so Tweens::Count sees only the outermost sequence. Placement has to be finished
// before the first frame, because a started sequence refuses further edits.
constexpr float EPS = 1e-4f;

class SequenceTest : public ::testing::Test {
protected:
    // Declared before t: members are built in declaration order, and the box is created while this
    // engine is alive.
    Engine engine;
    Transform* t = GameObject::Create("box")->transform();
    float X() const { return t->LocalPosition().x; }
    // Linear, since the default OutQuad would make the expected positions no longer proportional
    // to time.
    Tween MoveX(float to, float seconds) { return Tweens::LocalMoveX(t, to, seconds).SetEase(Ease::Linear); }
};

}  // namespace

TEST_F(SequenceTest, AppendJoinInsertAndCallbacksRunOnTheTimeline) {
    std::vector<std::string> events;
    Transform* other = GameObject::Create("other")->transform();
    Sequence s = Tweens::Sequence();
    // Append places a tween at the current end, Join at the start of the one appended last, and
    // Insert at an absolute time without moving the others. The lambdas hold events by reference,
    // so it has to outlive the sequence's run.
    s.Append(MoveX(1, 0.5f).OnComplete([&] { events.push_back("first"); }))              // 0 .. 0.5
        .Join(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))                          // 0 .. 0.5
        .Append(MoveX(3, 0.5f).OnComplete([&] { events.push_back("second"); }))            // 0.5 .. 1
        .Insert(0.25f, Tweens::LocalMoveZ(other, 1, 0.25f).SetEase(Ease::Linear))          // 0.25 .. 0.5
        .AppendInterval(0.5f)                                                              // .. 1.5
        .AppendCallback([&] { events.push_back("callback"); })
        .OnComplete([&] { events.push_back("sequence"); });
    // 0.5 + 0.5 + 0.5; the joined and inserted tweens end at 0.5 and add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 1.5f);
    EXPECT_EQ(Tweens::Count(), 1);   // the children do not run on their own

    // At 0.25 the first move and the scale are half done, while the inserted move is only at its
    // start.
    engine.RunFor(0.25);
    EXPECT_NEAR(X(), 0.5f, EPS);
    EXPECT_NEAR(t->LocalScale().x, 1.5f, EPS);
    EXPECT_EQ(other->LocalPosition().z, 0);
    engine.RunFor(0.25);
    EXPECT_NEAR(X(), 1, EPS);
    EXPECT_NEAR(other->LocalPosition().z, 1, EPS);
    EXPECT_EQ(events, (std::vector<std::string>{"first"}));
    engine.RunFor(0.25);
    EXPECT_NEAR(X(), 2, EPS);   // the second move started from where the first ended
    engine.RunFor(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
    // 1.4 s in all: both moves are over, but the trailing interval keeps the sequence alive until
    // 1.5.
    engine.RunFor(0.4);
    EXPECT_TRUE(s.IsActive());
    engine.RunFor(0.1);
    // A callback placed at the very end still runs before the sequence's own OnComplete.
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second", "callback", "sequence"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(X(), 3);
}

TEST_F(SequenceTest, PrependMovesEverythingLaterAndDelaysArePartOfThePlace) {
    Sequence s = Tweens::Sequence();
    // The prepended tween takes up its delay plus its duration, 0.25 + 0.25, so the appended move
    // shifts from 0 to 0.5.
    s.Append(MoveX(2, 0.5f)).Prepend(MoveX(1, 0.25f).SetDelay(0.25f));   // 0.25 .. 0.5, then 0.5 .. 1
    bool called = false;
    // Inserted after the Prepend, so 0.75 is a time on the shifted timeline.
    s.InsertCallback(0.75f, [&] { called = true; });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    engine.RunFor(0.25);
    EXPECT_EQ(X(), 0);
    engine.RunFor(0.25);
    EXPECT_NEAR(X(), 1, EPS);
    // Stops one frame short of 0.75, so that the next Frame call is the one that must fire the
    // callback.
    engine.RunFor(0.25 - 1.0 / 60);
    EXPECT_FALSE(called);
    engine.Frame();
    EXPECT_TRUE(called);
    EXPECT_NEAR(X(), 1.5f, EPS);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheCapturedStartYoyoPlaysBack) {
    Sequence restart = Tweens::Sequence();
    restart.Append(MoveX(1, 0.5f)).Append(MoveX(2, 0.5f)).SetLoops(2);
    // 0.25 s into the second loop. The first move starts from 0 again, not from the 2 where the
    // first loop ended.
    engine.RunFor(1.25);
    EXPECT_NEAR(X(), 0.5f, EPS);   // second loop, again from 0
    engine.RunFor(0.75);
    EXPECT_FALSE(restart.IsActive());
    EXPECT_NEAR(X(), 2, EPS);

    // The restart loops left the box at 2; the yoyo captures its start from here.
    t->SetLocalPosition({0, 0, 0});
    int passes = 0;
    Sequence yoyo = Tweens::Sequence();
    yoyo.Append(MoveX(1, 0.5f)).Append(MoveX(2, 0.5f)).AppendCallback([&] { ++passes; }).SetLoops(2, LoopType::Yoyo);
    // The second pass runs backwards: 0.25 s into it the timeline stands at 0.75, half way through
    // the move from 1 to 2.
    engine.RunFor(1.25);
    EXPECT_NEAR(X(), 1.5f, EPS);   // on the way back
    engine.RunFor(0.5);
    EXPECT_NEAR(X(), 0.5f, EPS);
    engine.RunFor(0.25);
    EXPECT_FALSE(yoyo.IsActive());
    EXPECT_NEAR(X(), 0, EPS);
    EXPECT_EQ(passes, 2);   // reached going out, passed again coming back
}

TEST_F(SequenceTest, AnUnscaledSequenceRunsWhileTheGameIsPaused) {
    bool done = false;
    Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, 1.3f, 0.25f).SetEase(Ease::OutSine))
        .Append(Tweens::Scale(t, 1.0f, 0.25f).SetEase(Ease::InOutSine))
        .SetUpdate(true)
        .OnComplete([&] { done = true; });
    // SetUpdate(true) put the sequence on the unscaled clock, so its children advance although
    // scaled time stands still.
    Time::SetTimeScale(0);
    engine.RunFor(0.25);
    EXPECT_NEAR(t->LocalScale().x, 1.3f, EPS);
    engine.RunFor(0.25);
    EXPECT_TRUE(done);
    EXPECT_EQ(t->LocalScale(), glm::vec3(1));
    // The scale is set through a static call, not on this test's objects, so it is put back.
    Time::SetTimeScale(1);
}

TEST_F(SequenceTest, KillingASequenceEndsItsChildrenAndNestedSequencesPlayInside) {
    Tween child = MoveX(1, 0.5f);
    int childKilled = 0;
    child.OnKill([&] { ++childKilled; });
    Sequence inner = Tweens::Sequence();
    inner.Append(child).AppendInterval(0.5f);
    Sequence outer = Tweens::Sequence();
    outer.AppendInterval(0.5f).Append(inner);
    // The 0.5 lead-in plus the inner sequence's full 1.0, its trailing interval included.
    EXPECT_FLOAT_EQ(outer.Duration(), 1.5f);
    EXPECT_EQ(Tweens::Count(), 1);
    engine.RunFor(0.75);
    EXPECT_NEAR(X(), 0.5f, EPS);
    outer.SetTarget(t);
    // The child move also animates t, yet the result is 1: the kill counts the outer sequence and
    // takes the nested ones down with it.
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKilled, 1);
    engine.RunFor(0.5);
    EXPECT_NEAR(X(), 0.5f, EPS);
}

TEST_F(SequenceTest, EditsThatCannotWorkAreRefused) {
    Log::StartCapture();
    Tween running = MoveX(1, 1);
    // One frame is enough to start the tween, after which it can no longer be placed.
    engine.Frame();
    Sequence s = Tweens::Sequence();
    s.Append(running);                                         // already started
    s.Append(MoveX(1, 1).SetLoops(-1));                        // never ends
    s.Append(MoveX(1, 1).SetSpeedBased());                     // no fixed length
    Sequence other = Tweens::Sequence();
    Tween shared = MoveX(2, 1);
    s.Append(shared);
    other.Append(shared);                                      // already in s
    // Starts s, so that the Append below comes too late.
    engine.Frame();
    s.Append(MoveX(1, 1));                                     // s already started
    EXPECT_TRUE(Log::Contains("Append: the tween already started"));
    EXPECT_TRUE(Log::Contains("loops forever never ends"));
    EXPECT_TRUE(Log::Contains("speed-based tween has no fixed length"));
    EXPECT_TRUE(Log::Contains("already belongs to a sequence"));
    EXPECT_TRUE(Log::Contains("the sequence already started"));
    Log::StopCapture();
    // Only shared was accepted, and it lasts 1 s; the refused tweens left no gap on the timeline.
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    EXPECT_TRUE(running.IsActive());   // a refused tween goes on by itself
}
