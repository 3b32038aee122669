// The Animator through the real engine: states played by name, parameter-driven transitions,
// exit times, speed, clip events and the warnings game code can trigger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// Every test gets its own engine and an empty `entered` list. Animators made by MakeModelAnimator
// report each state entry there, so a test can check the whole sequence of entries and not just
// the state it ends in.
class AnimatorTest : public ::testing::Test {
protected:
    // An animal-like controller: "Idle" by default, any-state transitions on the bools of the
    // model states, a one-shot "Celeb" of 1 s that returns to "Idle", and a "Win" trigger.
    Animator* MakeModelAnimator(const std::string& name = "Horse") {
        // The build scope delays waking until EndBuild, when the states, transitions and
        // subscriber are all in place. That is why a test finds "Idle" already current and already
        // in `entered` before any frame has run.
        engine.BeginBuild();
        auto* go = GameObject::Create(name);
        auto* a = go->AddComponent<Animator>();
        a->AddState("Idle");
        // A short loop on purpose: 1.0 s in this 0.5 s clip is two passes, which tells
        // NormalizedTime apart from StateTime.
        a->AddState("Run", 0.5f, true);
        a->AddState("Celeb", 1.0f, false);
        a->AddState("Win", 2.0f, false);
        a->DeclareBool("Run");
        a->DeclareTrigger("Win");
        // Leaves whatever state is playing once the bool is true, but does not re-enter "Run"
        // while "Run" plays, because AllowSelf is not set here.
        a->AddTransition(Animator::ANY_STATE, "Run").WhenBool("Run", true);
        a->AddTransition("Run", "Idle").WhenBool("Run", false);
        // The clip lasts 1.0 s, so this exit time is its end. Tests that need "Celeb" to stay
        // current must run it for less than that.
        a->AddTransition("Celeb", "Idle").AfterExitTime(1.0f);
        a->AddTransition("Idle", "Win").WhenTrigger("Win");
        a->StateEntered.Subscribe(this, [this](const std::string& s) { entered.push_back(s); });
        engine.EndBuild();
        return a;
    }

    Engine engine;
    std::vector<std::string> entered;
};

}  // namespace

TEST_F(AnimatorTest, EntersTheDefaultStateAndPlaysStatesByName) {
    auto* a = MakeModelAnimator();
    EXPECT_EQ(a->CurrentState(), "Idle");
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle"}));

    // Play switches at once: the state and its zeroed clock are checked before any frame has run.
    a->Play("Celeb");
    EXPECT_TRUE(a->IsInState("Celeb"));
    EXPECT_FLOAT_EQ(a->StateTime(), 0);
    engine.RunFor(0.5);
    EXPECT_NEAR(a->StateTime(), 0.5f, 1e-4);
    EXPECT_NEAR(a->NormalizedTime(), 0.5f, 1e-4);

    a->Play("Celeb");   // playing the current state restarts it
    EXPECT_FLOAT_EQ(a->StateTime(), 0);
    // A restart counts as a new entry, so StateEntered fires for "Celeb" a second time although
    // the state did not change.
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Celeb", "Celeb"}));
}

TEST_F(AnimatorTest, UnknownStateWarnsOnceNamingStateAndObjectAndChangesNothing) {
    auto* a = MakeModelAnimator("FollowRig");
    // Moves the animator out of its default state and off time 0 first. A failed Play that fell
    // back to "Idle" or reset the clock would then be visible.
    a->SetBool("Run", true);
    engine.RunFor(0.25);
    const float before = a->StateTime();
    Log::StartCapture();
    a->Play("WinCamera");
    const auto logs = Log::StopCapture();
    // Fatal on a wrong count, because the checks below index logs[0].
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("WinCamera"), std::string::npos);
    EXPECT_NE(logs[0].find("FollowRig"), std::string::npos);
    EXPECT_EQ(a->CurrentState(), "Run");
    EXPECT_FLOAT_EQ(a->StateTime(), before);
}

TEST_F(AnimatorTest, BoolTransitionsFollowTheParameterAndAHeldBoolDoesNotRestartItsState) {
    auto* a = MakeModelAnimator();
    a->SetBool("Run", true);
    // One frame is enough for a parameter change to be seen and the transition taken.
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Run");
    engine.RunFor(1.0);   // still true: the any-state transition must not re-enter "Run"
    EXPECT_EQ(a->CurrentState(), "Run");
    // The frame that takes the transition adds nothing to the new state's clock. Only the 1.0 s
    // run afterwards counts; one extra frame, about 0.017 s, would break the 1e-3 tolerance.
    EXPECT_NEAR(a->StateTime(), 1.0f, 1e-3);
    EXPECT_NEAR(a->NormalizedTime(), 2.0f, 1e-3);   // a looping clip counts its passes
    a->SetBool("Run", false);
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Idle");
    // A re-entry during the held second would show up here as a further "Run".
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Run", "Idle"}));
}

TEST_F(AnimatorTest, TransitionsAddedWhileRunningAreTakenFromTheNextFrame) {
    auto* a = MakeModelAnimator();
    engine.RunFor(0.2);   // a few frames in "Idle" with the transitions as built
    a->DeclareBool("Cheer");
    a->AddTransition("Idle", "Celeb").WhenBool("Cheer", true);
    a->SetBool("Cheer", true);
    // The new "Idle" to "Celeb" transition is taken now, one transition in this frame. "Celeb" is
    // then the state that the any-state transition added below has to leave.
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Celeb");
    // With AllowSelf the any-state transition also applies while "Win" itself plays. The bool is
    // never cleared, so the next frame goes from "Celeb" to "Win" and the one after enters "Win"
    // again, giving two entries at the end of the list.
    a->AddTransition(Animator::ANY_STATE, "Win").WhenBool("Cheer", true).AllowSelf();
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Win");
    engine.Frame();   // allowed to re-enter itself while the bool holds
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Celeb", "Win", "Win"}));
}

TEST_F(AnimatorTest, ConditionsSeeParametersAndConditionsThatAppearAfterTheyWereFirstChecked) {
    // The transitions' parameter lookups are cached between frames; each change must show.
    auto* a = MakeModelAnimator();
    // The returned reference is kept so that a condition can be added to this same transition
    // later. No other transition is added in between. A condition on a parameter that does not
    // exist simply fails to hold, so "Idle" stays.
    auto& toCeleb = a->AddTransition("Idle", "Celeb").WhenInt("Mood", 2);   // "Mood" does not exist yet
    engine.RunFor(0.1);
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetInt("Mood", 2);   // first set: the parameter is created now
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Celeb");
    // "Mood" is still 2, so without the further condition below the next frame would go straight
    // back to "Celeb".
    a->Play("Idle");
    // Conditions on one transition must all hold. "Mood" matches, but "Energy" has not been set
    // yet, so the transition is blocked until 0.75 exceeds the threshold of 0.5.
    toCeleb.WhenFloatAbove("Energy", 0.5f);   // a condition added to a transition already checked
    engine.RunFor(0.1);
    EXPECT_EQ(a->CurrentState(), "Idle");
    a->SetFloat("Energy", 0.75f);
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Celeb");
    a->Play("Idle");
    a->SetBool("Mood", true);   // retyped (never declared): the int condition no longer holds
    engine.RunFor(0.1);
    EXPECT_EQ(a->CurrentState(), "Idle");
    // Setting an int again changes the type back. "Energy" is still 0.75, so both conditions hold
    // and one frame is enough.
    a->SetInt("Mood", 2);
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Celeb");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesItAndWaitsOtherwise) {
    auto* a = MakeModelAnimator("Mascot");
    a->Play("Celeb");
    a->SetTrigger("Win");   // no transition from "Celeb" uses it: it stays set
    // Half of the 1 s clip, so the exit to "Idle" is not due yet and the trigger stays pending.
    engine.RunFor(0.5);
    EXPECT_EQ(a->CurrentState(), "Celeb");
    EXPECT_TRUE(a->IsTriggerSet("Win"));

    // The trigger set during "Celeb" is still pending, so the "Idle" to "Win" transition takes it
    // in the next frame and clears it.
    a->Play("Idle");
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Win");
    EXPECT_FALSE(a->IsTriggerSet("Win"));

    a->Play("Idle");
    a->SetTrigger("Win");
    // Reset comes before any frame could use the trigger, so nothing is left to take.
    a->ResetTrigger("Win");
    engine.Frame();
    EXPECT_EQ(a->CurrentState(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeEndsAOneShotAndSpeedScalesOrFreezesItsClock) {
    auto* a = MakeModelAnimator();
    a->Play("Celeb");
    engine.RunFor(0.9);
    EXPECT_EQ(a->CurrentState(), "Celeb");
    // 0.9 + 0.15 = 1.05 s, just past the exit time of 1.0 s.
    engine.RunFor(0.15);
    EXPECT_EQ(a->CurrentState(), "Idle");

    a->Play("Celeb");
    engine.RunFor(0.5);
    // At speed 0 the state's clock stands still, so 3 s of engine time never bring it to its exit
    // time.
    a->SetSpeed(0);
    engine.RunFor(3.0);
    EXPECT_EQ(a->CurrentState(), "Celeb");
    EXPECT_NEAR(a->StateTime(), 0.5f, 1e-3);
    // Speed multiplies the time added: 0.5 + 0.2 * 2 = 0.9 s, still in "Celeb". The next 0.1 s
    // adds 0.2 s and passes 1.0 s, so the exit is taken.
    a->SetSpeed(2);
    engine.RunFor(0.2);
    EXPECT_NEAR(a->StateTime(), 0.9f, 1e-3);
    engine.RunFor(0.1);
    EXPECT_EQ(a->CurrentState(), "Idle");

    a->SetSpeed(-1);   // no running backwards
    EXPECT_FLOAT_EQ(a->Speed(), 0);
}

TEST_F(AnimatorTest, OneShotNormalizedTimeStopsAtOne) {
    engine.BeginBuild();
    auto* a = GameObject::Create("Needle")->AddComponent<Animator>();
    a->AddState("Spin", 1.0f, false);
    engine.EndBuild();
    // Twice the clip length, with no transition to leave by. StateTime goes on to 2.0 s while
    // NormalizedTime is held at 1, unlike a looping clip, which would read 2.
    engine.RunFor(2.0);
    EXPECT_FLOAT_EQ(a->NormalizedTime(), 1.0f);
    EXPECT_NEAR(a->StateTime(), 2.0f, 1e-3);
}

TEST_F(AnimatorTest, UndeclaredParametersAreRememberedSilentlyAndDeclaredOnesKeepTheirType) {
    auto* a = MakeModelAnimator();
    Log::StartCapture();
    // Setting a name that was never declared creates the parameter with the type of the call,
    // without a log message.
    a->SetBool("Swim", true);
    a->SetFloat("Blend", 0.25f);
    a->SetInt("Zone", 3);
    a->SetTrigger("Upgraded");
    EXPECT_TRUE(Log::Captured().empty());
    EXPECT_TRUE(a->GetBool("Swim"));
    EXPECT_FLOAT_EQ(a->GetFloat("Blend"), 0.25f);
    EXPECT_EQ(a->GetInt("Zone"), 3);
    EXPECT_TRUE(a->IsTriggerSet("Upgraded"));
    EXPECT_FALSE(a->GetBool("Climb"));   // never set: false

    // Declaring fixes the type. The mismatched set is dropped with one warning, and reading the
    // name as a float gives 0. An undeclared parameter would have been retyped instead.
    a->SetFloat("Run", 1.0f);   // declared as a bool
    const auto logs = Log::StopCapture();
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("\"Run\""), std::string::npos);
    EXPECT_FALSE(a->GetBool("Run"));
    EXPECT_FLOAT_EQ(a->GetFloat("Run"), 0);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassIncludingTimeZeroOnEntry) {
    engine.BeginBuild();
    auto* a = GameObject::Create("Roller")->AddComponent<Animator>();
    a->AddState("Still");
    a->AddState("Spin", 1.0f, true);
    std::vector<int> zones;
    a->AddClipEvent("Spin", 0.0f, [&] { zones.push_back(0); });
    a->AddClipEvent("Spin", 0.5f, [&] { zones.push_back(5); });
    engine.EndBuild();

    a->Play("Spin");
    // Set before the first frame, so the clock cannot leave 0 and the event at 0.5 is out of
    // reach.
    a->SetSpeed(0);
    engine.RunFor(0.5);   // frozen at 0: the entry event fires once
    EXPECT_EQ(zones, (std::vector<int>{0}));
    a->SetSpeed(1);
    // The event at time 0 fires again at each wrap, which accounts for the zeros at 1.0 and 2.0.
    // The extra 0.1 s carries the clock clearly past the boundary at 2.0.
    engine.RunFor(2.1);   // passes 0.5, 1.0, 1.5, 2.0
    EXPECT_EQ(zones, (std::vector<int>{0, 5, 0, 5, 0}));
}

TEST_F(AnimatorTest, StateAndParametersSurviveDeactivationAndTimeStopsWhileInactive) {
    auto* a = MakeModelAnimator();
    a->SetBool("Run", true);
    engine.RunFor(0.5);
    const float t = a->StateTime();
    a->gameObject()->SetActive(false);
    engine.RunFor(1.0);
    a->gameObject()->SetActive(true);
    // No frame runs between reactivation and these checks, so they see exactly what was kept while
    // inactive, and the 1.0 s spent inactive must not have been added.
    EXPECT_EQ(a->CurrentState(), "Run");
    EXPECT_TRUE(a->GetBool("Run"));
    EXPECT_FLOAT_EQ(a->StateTime(), t);
}

TEST_F(AnimatorTest, AuthoringMistakesThrowNamingTheProblem) {
    // There is no build scope here, so the component wakes before it has any state.
    auto* a = GameObject::Create("Cam")->AddComponent<Animator>();
    a->AddState("FollowCamera");
    EXPECT_THROW(a->AddState("FollowCamera"), std::invalid_argument);
    EXPECT_THROW(a->AddState(""), std::invalid_argument);
    EXPECT_THROW(a->AddState("Clip", -1.0f), std::invalid_argument);
    // Transitions, the default state and clip events must name states that already exist, so
    // states have to be added first.
    EXPECT_THROW(a->AddTransition("FollowCamera", "WinCamera"), std::invalid_argument);
    EXPECT_THROW(a->SetDefaultState("WinCamera"), std::invalid_argument);
    EXPECT_THROW(a->AddClipEvent("WinCamera", 0, [] {}), std::invalid_argument);
    try {
        // Here the source state is the missing one, where the earlier case had a missing target.
        // The message must quote the state name and also name the object.
        a->AddTransition("Nope", "FollowCamera");
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Nope\""), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("'Cam'"), std::string::npos);
    }
    // A state added after Awake is entered on the next update.
    EXPECT_EQ(a->CurrentState(), "FollowCamera");
    engine.Frame();
    EXPECT_TRUE(a->IsInState("FollowCamera"));
}
