// Ending tweens: kill by target with and without completion, destroyed targets, kills from
// inside callbacks, tweens created in callbacks, callback order and faulty callbacks.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

// Ends tweens in different ways and checks which callbacks run, in what order, and what value the
// target keeps. A plain kill leaves the value and runs OnKill, while a completing kill first
// writes the end value and runs OnComplete. A destroyed target or an engine shutdown ends a tween
// with neither. Handles stay usable afterwards, and calls on an ended tween are ignored.
constexpr float EPS = 1e-4f;

class TweenKillTest : public ::testing::Test {
protected:
    // Has to stay first: the initialisers below create objects while this engine is alive, in
    // declaration order.
    Engine engine;
    // Kept next to its transform because Destroy takes the object.
    GameObject* go = GameObject::Create("box");
    Transform* t = go->transform();
    Transform* other = GameObject::Create("other")->transform();
};

}  // namespace

TEST_F(TweenKillTest, KillByTargetWithAndWithoutCompleting) {
    std::vector<std::string> events;
    Tweens::LocalMoveX(t, 1, 1).SetEase(Ease::Linear).OnComplete([&] { events.push_back("move done"); })
        .OnKill([&] { events.push_back("move killed"); });
    Tweens::Scale(t, 2.0f, 1).SetDelay(5).OnComplete([&] { events.push_back("scale done"); });
    Tween kept = Tweens::LocalMoveX(other, 1, 1);
    engine.RunFor(0.5);
    EXPECT_TRUE(Tweens::IsTweening(t));

    // The scale is still in its 5 s delay but counts too. It has no OnKill, so it leaves no trace
    // in events.
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, EPS);   // stays where it was
    EXPECT_EQ(events, (std::vector<std::string>{"move killed"}));
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_TRUE(kept.IsActive());

    events.clear();
    Tweens::LocalMoveY(t, 3, 1).OnComplete([&] { events.push_back("y done"); });
    Tweens::Scale(t, 2.0f, 1).SetDelay(5).OnComplete([&] { events.push_back("scale done"); });   // still waiting
    engine.Frame();
    // Completing skips what is left of the delay: the waiting scale jumps to 2 and reports as
    // done, after the older move.
    EXPECT_EQ(Tweens::Kill(t, true), 2);
    EXPECT_EQ(t->LocalPosition().y, 3);
    EXPECT_EQ(t->LocalScale(), glm::vec3(2));
    EXPECT_EQ(events, (std::vector<std::string>{"y done", "scale done"}));
    // Only kept is left, as its target was never named.
    EXPECT_EQ(Tweens::Count(), 1);
}

TEST_F(TweenKillTest, ADestroyedTargetEndsItsTweensSilently) {
    int callbacks = 0;
    Tween tw = Tweens::Jump(t, {0, 0, 1}, 0.1f, 1, 0.5f)
                   .OnUpdate([&] { ++callbacks; })
                   .OnComplete([&] { ++callbacks; })
                   .OnKill([&] { ++callbacks; });
    engine.Frame();
    // Drops the updates of the first frame, so that the count covers only what follows Destroy.
    callbacks = 0;
    Destroy(go);
    engine.Frame();   // destroyed at the end of this frame
    // The tween now finds its target gone and ends without OnComplete or OnKill.
    engine.Frame();
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(callbacks, 1);   // the update of the frame it was still alive in
    EXPECT_EQ(Tweens::Count(), 0);
    tw.Kill(true);   // nothing left to touch
    EXPECT_EQ(callbacks, 1);
}

TEST_F(TweenKillTest, CallbacksMayEndTheirOwnTweenOrAnyOther) {
    int updates = 0, completes = 0;
    // Declared before the lambda that captures it by reference; the assignment fills it in before
    // the first update can use it.
    Tween self;
    self = Tweens::LocalMoveX(t, 1, 1).OnUpdate([&] {
        // The third update completes the tween from inside its own callback. That writes the end
        // value and runs OnComplete, but not OnUpdate again, so updates stays at 3.
        if (++updates == 3) self.Kill(true);
    }).OnComplete([&] {
        ++completes;
        self.Kill(true);   // already ending: ignored
        // Also ends victim, in the middle of the pass that is updating the tweens.
        Tweens::KillAll();
    });
    Tween victim = Tweens::LocalMoveX(other, 1, 1);
    engine.RunFor(1);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(t->LocalPosition().x, 1);
    EXPECT_FALSE(victim.IsActive());
    // Even three frames of OutQuad only reach 1 - 0.95^2 = 0.0975.
    EXPECT_LT(other->LocalPosition().x, 0.1f);
}

TEST_F(TweenKillTest, TweensCreatedInACallbackStartOnTheNextUpdate) {
    Tween second;
    Tweens::Scale(t, 0.8f, 0.1f).OnComplete([&] { second = Tweens::Scale(t, 1.0f, 0.15f).SetEase(Ease::Linear); });
    engine.RunFor(0.1);
    ASSERT_TRUE(second.IsActive());
    // The new tween was added during the tween pass of this frame and must not be advanced by that
    // same pass.
    EXPECT_EQ(second.Elapsed(), 0);
    EXPECT_NEAR(t->LocalScale().x, 0.8f, EPS);
    engine.Frame();
    EXPECT_NEAR(second.Elapsed(), 1.0f / 60, EPS);
    engine.RunFor(0.15);
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(t->LocalScale(), glm::vec3(1));
}

TEST_F(TweenKillTest, CompletionRunsInCreationOrderAfterTheFinalValueAndUpdate) {
    std::vector<std::string> events;
    Tweens::LocalMoveX(t, 1, 0.5f).OnUpdate([&] {
        // Exact comparison works because the last update sees the end value itself; earlier
        // updates add nothing to the list.
        if (t->LocalPosition().x == 1) events.push_back("a at end");
    }).OnComplete([&] { events.push_back("a complete"); }).OnKill([&] { events.push_back("a kill"); });
    Tweens::LocalMoveX(other, 1, 0.5f).OnComplete([&] { events.push_back("b complete"); });
    engine.RunFor(0.5);
    // OnKill also follows a natural completion, and a is fully finished before b, which was
    // created later, reports.
    EXPECT_EQ(events, (std::vector<std::string>{"a at end", "a complete", "a kill", "b complete"}));
}

TEST_F(TweenKillTest, AFailingCallbackEndsOnlyItsOwnTween) {
    Log::StartCapture();
    // The exception is caught by the tween update and logged, so it neither reaches RunFor nor
    // stops the tweens after it.
    Tween faulty = Tweens::LocalMoveX(t, 1, 1).OnUpdate([] { throw std::runtime_error("bad update"); });
    Tween fine = Tweens::LocalMoveX(other, 1, 0.5f);
    engine.RunFor(0.5);
    EXPECT_TRUE(Log::Contains("a tween failed and was ended: bad update"));
    Log::StopCapture();
    EXPECT_FALSE(faulty.IsActive());
    EXPECT_EQ(other->LocalPosition().x, 1);
}

// Uses no fixture, because the engine has to be destroyed while the test is still running. The
// handle and the counter live outside the inner block: the handle is used after the shutdown, and
// the OnKill lambda refers to the counter.
TEST(TweenLifetimeTest, AHandleMayOutliveTheEngine) {
    Tween tw;
    int callbacks = 0;
    {
        Engine engine;
        tw = Tweens::Scale(GameObject::Create("box")->transform(), 2.0f, 1).OnKill([&] { ++callbacks; });
        engine.Frame();
    }
    EXPECT_FALSE(tw.IsActive());
    tw.Kill(true);
    // Even chained calls on the stale handle do nothing.
    tw.SetDelay(1).Play();
    EXPECT_EQ(callbacks, 0);   // shutting down is not a kill
}
