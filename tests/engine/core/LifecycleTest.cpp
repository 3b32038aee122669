// The frame order and the component lifecycle, through the real engine and its fixed clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

// Small components and subsystems push a string into one shared log from each callback, and most
// tests compare that log with the exact order expected after a frame or a state change. The log
// outlives each test, so it is cleared before a test begins and again after its setup, leaving
// only the calls under study. Frames last 1/60 s and fixed steps 0.02 s: a new engine's first
// frame has no fixed step and its second has one, which is why many tests run a frame before they
// start looking. The remaining tests check transforms, hook masks and the active flag directly.
std::vector<std::string> g_calls;

// Overrides every hook the frame loop knows, so its mask equals HOOK_ALL; a hook added to
// Component must be added here too. The id is read when a callback runs: changing it after
// AddComponent renames later entries only, since Awake and OnEnable have normally been logged by
// then.
struct Recorder : Component {
    std::string id = "r";
    void Awake() override { g_calls.push_back(id + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id + ".OnEnable"); }
    void Start() override { g_calls.push_back(id + ".Start"); }
    void FixedUpdate() override { g_calls.push_back(id + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(id + ".Update"); }
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id + ".OnDestroy"); }
    void OnApplicationFocus(bool f) override { g_calls.push_back(id + (f ? ".Focus" : ".Unfocus")); }
    void OnApplicationQuit() override { g_calls.push_back(id + ".Quit"); }
};

// The wait comes before the push, so starting the routine logs nothing by itself. The loop never
// returns, so the routine lasts until something outside stops it, such as deactivating its object.
struct RoutineRecorder : Component {
    void Start() override { StartRoutine(Loop()); }
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            g_calls.push_back("routine");
        }
    }
    void Update() override { g_calls.push_back("Update"); }
    void LateUpdate() override { g_calls.push_back("LateUpdate"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The previous test's engine is destroyed after that test's body and logs its quit and destroy
    // calls then, so the log has to be emptied before each test.
    void SetUp() override { g_calls.clear(); }
    Engine engine;
};

}  // namespace

TEST_F(LifecycleTest, CreationRunsAwakeAndEnableAtOnceThenStartBeforeTheFirstUpdate) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_calls.clear();
    engine.Frame();   // 1/60 s: no fixed step yet (0.0167 < 0.02)
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    g_calls.clear();
    engine.Frame();   // accumulator 0.0333: one fixed step before Update
    // The step takes 0.02 of the 0.0333 and leaves 0.0133 for the next frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, BuildScopeDefersAwakeUntilTheBuilderReturns) {
    // From here to EndBuild new components are attached but not awoken, which gives a builder time
    // to fill in their fields.
    engine.BeginBuild();
    auto* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->id = "built";   // a field set by the builder is visible in Awake
    EXPECT_TRUE(g_calls.empty());
    engine.EndBuild();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"built.Awake", "built.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeAndDeactivationStopsRoutines) {
    auto* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child's own active flag is untouched; it counts as inactive only because its parent is.
    auto* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));

    auto* rr = child->AddComponent<RoutineRecorder>();
    // The first frame runs Start, which launches the routine; the second resumes it. The count
    // stays 1 because the loop does not finish.
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(engine.Routines().Count(), 1u);
    g_calls.clear();
    parent->SetActive(false);
    // OnDisable comes during SetActive, without waiting for a frame. RoutineRecorder does not
    // override it and so adds no entry, but its routine is dropped at once as well.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_EQ(engine.Routines().Count(), 0u);
    (void)rr;
}

TEST_F(LifecycleTest, RoutinesResumeAfterUpdateAndBeforeLateUpdate) {
    GameObject::Create("a")->AddComponent<RoutineRecorder>();
    // Spent on Start, which launches the routine; the next frame is the first one with a plain
    // Update, resume, LateUpdate sequence.
    engine.Frame();
    g_calls.clear();
    engine.Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"Update", "routine", "LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsReadAbsent) {
    auto* go = GameObject::Create("a");
    auto* child = GameObject::Create("b", go->transform());
    auto* r = child->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    engine.Frame();
    g_calls.clear();
    // Only the parent is named, yet the child and its recorder go with it.
    Destroy(go);
    EXPECT_TRUE(ref);   // still there until the frame ends
    engine.Frame();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(goRef);
    EXPECT_EQ(ref, nullptr);
    // Access through an empty Ref throws instead of reaching the freed component; the raw pointers
    // r, child and go must not be used from here on.
    EXPECT_THROW(ref->Update(), NullReference);
    // The doomed component still gets its full last frame, with a fixed step as it is the second
    // one, and only then OnDisable followed by OnDestroy.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, TimeScaleZeroStopsFixedStepsAndScaledTimeButNotRealTime) {
    GameObject::Create("a")->AddComponent<Recorder>();
    Time::SetTimeScale(0);
    g_calls.clear();
    engine.RunFor(1.0);
    // Other hooks may appear in the log; only fixed steps are ruled out at scale 0.
    for (auto& c : g_calls) EXPECT_NE(c, "r.FixedUpdate");
    EXPECT_FLOAT_EQ(Time::TimeSinceStart(), 0.0f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-9);
    Time::SetTimeScale(1);
    engine.RunFor(1.0);
    // Game time counts only the second run, because the first added nothing to it.
    EXPECT_NEAR(Time::TimeSinceStart(), 1.0, 1e-6);
    // 1 s of game time is 50 fixed steps of 0.02 s.
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.FixedUpdate"), 50);
}

TEST_F(LifecycleTest, FocusReachesEveryActiveComponent) {
    GameObject::Create("a")->AddComponent<Recorder>();
    auto* off = GameObject::Create("off");
    off->AddComponent<Recorder>()->id = "off";
    off->SetActive(false);
    // Clearing comes after the deactivation, which itself logs an OnDisable for the second
    // recorder.
    g_calls.clear();
    engine.SetFocus(false);
    engine.SetFocus(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Unfocus", "r.Focus"}));
}

// A plain TEST without the fixture, because the engine has to be destroyed inside the body for its
// last calls to be examined. The log must therefore be cleared by hand.
TEST(EngineEnd, TheQuitReachesEveryActiveComponentBeforeAnyObjectGoes) {
    g_calls.clear();
    {
        Engine engine;
        GameObject::Create("a")->AddComponent<Recorder>();
        auto* persistent = GameObject::Create("p");
        persistent->AddComponent<Recorder>()->id = "p";
        // A persistent object is told of the quit like the others.
        DontDestroyOnLoad(persistent);
        auto* off = GameObject::Create("off");
        off->AddComponent<Recorder>()->id = "off";
        off->SetActive(false);
        engine.Frame();
        g_calls.clear();
        engine.AnnounceQuit();   // a browser page hidden: told, and the run goes on
        EXPECT_EQ(g_calls, (std::vector<std::string>{"r.Quit", "p.Quit"}));
        g_calls.clear();
    }
    // The engine's end (however the run ended) tells every active component first.
    ASSERT_GE(g_calls.size(), 2u);
    // The first two entries are both quits, so no OnDisable or OnDestroy came before either. They
    // arrive although AnnounceQuit already told the same components once. The size check above
    // keeps begin() + 2 within the log.
    EXPECT_EQ(std::vector<std::string>(g_calls.begin(), g_calls.begin() + 2), (std::vector<std::string>{"r.Quit", "p.Quit"}));
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "off.Quit"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "r.OnDestroy"), 1);
}

TEST_F(LifecycleTest, AnExceptionInOneComponentDoesNotStopTheOthers) {
    struct Thrower : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    GameObject::Create("bad")->AddComponent<Thrower>();
    GameObject::Create("good")->AddComponent<Recorder>();
    g_calls.clear();
    // The exception has to be caught inside the engine: one that left Frame would fail this test
    // by itself.
    engine.Frame();
    EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r.Update"), g_calls.end());
}

TEST_F(LifecycleTest, TransformHierarchyComposesPoses) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    a->transform()->SetLocalPosition({1, 2, 3});
    a->transform()->SetLocalEulerAngles({0, 90, 0});
    a->transform()->SetLocalScale(glm::vec3(2));
    b->transform()->SetLocalPosition({0, 0, 1});
    // Scale, then turn, then move: (0,0,1) becomes (0,0,2), then (2,0,0), and with the parent's
    // (1,2,3) added, (3,2,3).
    const glm::vec3 p = b->transform()->Position();
    EXPECT_NEAR(p.x, 3, 1e-5);   // +z of a yawed 90 degrees points along +x, scaled by 2
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_NEAR(a->transform()->Forward().x, 1, 1e-5);
    // The second argument true keeps the world pose: the position stays, and the parent's scale of
    // 2 moves into the local scale.
    b->transform()->SetParent(nullptr, true);
    EXPECT_NEAR(b->transform()->Position().x, 3, 1e-5);
    EXPECT_NEAR(b->transform()->LocalScale().x, 2, 1e-5);
    // Angles come back wrapped into one turn: 370 reads as 10 and -20 as 340.
    const glm::vec3 e = EulerFromQuat(QuatFromEuler({10, 370, -20}));
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 10, 1e-3);
    EXPECT_NEAR(e.z, 340, 1e-3);
}

TEST_F(LifecycleTest, WorldPosesReadAgainFollowEveryChangeUpTheChain) {
    // World matrices, their inverses and rotations are cached between reads: each edit anywhere
    // above must show, also in placing a child by its world position (through the inverse).
    auto* a = GameObject::Create("a");
    // The chain is a, b, c, with the probe below c; the object "other" stands apart until b is
    // moved under it.
    auto* b = GameObject::Create("b", a->transform());
    auto* c = GameObject::Create("c", b->transform());
    auto* other = GameObject::Create("other");
    other->transform()->SetLocalPosition({0, 10, 0});
    c->transform()->SetLocalPosition({0, 0, 1});
    Transform* ta = a->transform();
    Transform* tb = b->transform();
    Transform* tc = c->transform();
    Transform* probe = GameObject::Create("probe", tc)->transform();
    // The reference answer: it multiplies the local matrices from the object up to the root on
    // every call, so no cached world value can enter it. The parent's matrix goes on the left.
    const auto composed = [](const Transform* t) {
        glm::mat4 m(1.0f);
        for (; t; t = t->Parent()) m = t->LocalMatrix() * m;
        return m;
    };
    const auto composedRotation = [](const Transform* t) {
        glm::quat q(1, 0, 0, 0);
        for (; t; t = t->Parent()) q = t->LocalRotation() * q;
        return q;
    };
    struct Edit {
        const char* name;
        std::function<void()> apply;
    };
    // Edits build on one another and are not undone. From the re-parenting on, b hangs under
    // "other", so c must follow that object instead of a.
    const Edit edits[] = {
        {"grandparent moves", [&] { ta->SetLocalPosition({1, 2, 3}); }},
        {"grandparent turns", [&] { ta->SetLocalEulerAngles({0, 90, 0}); }},
        {"parent scales", [&] { tb->SetLocalScale(glm::vec3(2)); }},
        {"parent turns", [&] { tb->SetLocalRotation(QuatFromEuler({30, 0, 0})); }},
        {"child moves", [&] { tc->SetLocalPosition({1, 0, 1}); }},
        {"parent re-parented", [&] { tb->SetParent(other->transform(), false); }},
        {"new parent moves", [&] { other->transform()->SetPosition({5, 5, 5}); }},
        {"set through the world pose", [&] { tc->SetPosition({7, 8, 9}); }},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        (void)tc->LocalToWorldMatrix();   // fill the caches before the edit
        (void)tc->Rotation();
        (void)tc->InverseTransformPoint({0, 0, 0});
        // Placing the probe by world position goes through c's inverse, so that cache is filled as
        // well. Without these reads the edit would find nothing stale to invalidate.
        probe->SetPosition({0, 0, 0});
        edit.apply();
        const glm::mat4 expected = composed(tc);
        const glm::mat4 m = tc->LocalToWorldMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) EXPECT_NEAR(m[col][row], expected[col][row], 1e-5) << col << "," << row;
        const glm::vec3 p = tc->Position();
        EXPECT_NEAR(glm::length(p - glm::vec3(expected[3])), 0, 1e-5);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1.
        EXPECT_NEAR(std::abs(glm::dot(tc->Rotation(), composedRotation(tc))), 1, 1e-6);
        const glm::vec3 world(3, -1, 4);
        EXPECT_NEAR(glm::length(tc->InverseTransformPoint(world) - glm::vec3(glm::inverse(expected) * glm::vec4(world, 1))), 0, 1e-4);
        // Writing goes through c's inverse and reading back through its forward matrix; if either
        // were left from before the edit, the two would not cancel out.
        probe->SetPosition(world);
        EXPECT_NEAR(glm::length(probe->Position() - world), 0, 1e-4);
    }
}

TEST_F(LifecycleTest, HooksInheritedFromAnyBaseRunAndThoseNobodyOverridesAreSkipped) {
    // The frame loop calls only the hooks a class (or a base below Component) overrides.
    struct LateBase : Component {
        void LateUpdate() override { g_calls.push_back("base.LateUpdate"); }
    };
    struct Derived : LateBase {
        void FixedUpdate() override { g_calls.push_back("derived.FixedUpdate"); }
    };
    // Overrides nothing itself, so both hooks it receives must be found in its bases, one and two
    // levels up.
    struct Grandchild : Derived {};
    GameObject::Create("a")->AddComponent<Grandchild>();
    engine.Frame();
    g_calls.clear();
    engine.Frame();   // one fixed step
    EXPECT_EQ(g_calls, (std::vector<std::string>{"derived.FixedUpdate", "base.LateUpdate"}));
    // The masks are worked out from the type alone, with no instance needed. Component itself
    // gives 0, since its own empty hooks do not count.
    EXPECT_EQ(Component::HooksOf<Grandchild>(), Component::HOOK_FIXED_UPDATE | Component::HOOK_LATE_UPDATE);
    EXPECT_EQ(Component::HooksOf<Recorder>(), Component::HOOK_ALL);
    EXPECT_EQ(Component::HooksOf<Component>(), 0);
}

TEST_F(LifecycleTest, ActiveAndEnabledFollowsEveryChangeOfItsInputs) {
    // IsActiveAndEnabled is a flag kept up to date on each change; it must read what the inputs say,
    // also from inside the callbacks that the change raises.
    struct Probe : Component {
        // Null while the probe is being added, since AddComponent raises OnEnable before the test
        // can set it; the callbacks therefore check it first.
        Component* watched = nullptr;
        std::vector<bool> seen;
        void OnEnable() override { if (watched) seen.push_back(watched->IsActiveAndEnabled()); }
        void OnDisable() override { if (watched) seen.push_back(watched->IsActiveAndEnabled()); }
    };
    auto* root = GameObject::Create("root");
    auto* parent = GameObject::Create("parent", root->transform());
    auto* go = GameObject::Create("go", parent->transform());
    auto* other = GameObject::Create("other");
    auto* probe = go->AddComponent<Probe>();
    auto* target = go->AddComponent<Recorder>();
    probe->watched = target;
    EXPECT_TRUE(target->IsActiveAndEnabled());
    struct Step {
        const char* name;
        std::function<void()> apply;
        bool expected;
    };
    // The steps share state, so each result rests on those before it. The target reads true only
    // when its own flag, its object and every ancestor are on: moving it under the active "other"
    // turns it on while root is still off, and moving it back turns it off again.
    const Step steps[] = {
        {"component disabled", [&] { target->SetEnabled(false); }, false},
        {"component enabled", [&] { target->SetEnabled(true); }, true},
        {"object deactivated", [&] { go->SetActive(false); }, false},
        {"disabled while inactive", [&] { target->SetEnabled(false); }, false},
        {"object activated, still disabled", [&] { go->SetActive(true); }, false},
        {"enabled again", [&] { target->SetEnabled(true); }, true},
        {"grandparent deactivated", [&] { root->SetActive(false); }, false},
        {"re-parented out of the inactive tree", [&] { go->transform()->SetParent(other->transform()); }, true},
        {"re-parented back under it", [&] { go->transform()->SetParent(parent->transform()); }, false},
        {"grandparent activated", [&] { root->SetActive(true); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Some steps, such as disabling only the target, raise no callback on the probe; the list
        // then stays empty and only the direct check applies.
        probe->seen.clear();
        step.apply();
        EXPECT_EQ(target->IsActiveAndEnabled(), step.expected);
        // The probe sits before the target on the object: its callbacks see the new state too.
        for (bool seen : probe->seen) EXPECT_EQ(seen, step.expected);
    }

    // Not awoken yet inside a build scope; destroyed components read false.
    engine.BeginBuild();
    auto* built = GameObject::Create("built")->AddComponent<Recorder>();
    EXPECT_FALSE(built->IsActiveAndEnabled());
    engine.EndBuild();
    EXPECT_TRUE(built->IsActiveAndEnabled());
    Ref<Recorder> ref(target);
    probe->watched = nullptr;   // the probe must not read the target once it is freed
    Destroy(target);
    EXPECT_TRUE(target->IsActiveAndEnabled());   // until the frame ends
    engine.Frame();
    // Asked through the Ref because the raw target pointer is no longer valid after that frame.
    EXPECT_FALSE(ref);
    // Destroying one component leaves its object and the other components on it running.
    EXPECT_TRUE(probe->IsActiveAndEnabled());
    Destroy(built->gameObject());
    engine.Frame();
    // Drops what the recorder logged in its last frame and while being destroyed; only the next
    // frame is of interest.
    g_calls.clear();
    engine.Frame();
    EXPECT_TRUE(g_calls.empty());   // neither destroyed recorder is updated
}

TEST_F(LifecycleTest, SubsystemsGetTheirPhasesInOrderIncludingInheritedOnes) {
    // The frame calls each subsystem only in the phases its class (or a base) overrides.
    struct LateBase : Subsystem {
        // Name is virtual, so a class that inherits this phase logs it under its own name.
        void OnLateUpdate() override { g_calls.push_back(Name() + ".LateUpdate"); }
        virtual std::string Name() const { return "late"; }
    };
    struct Early : LateBase {
        int Order() const override { return -5; }
        void OnInput() override { g_calls.push_back("early.Input"); }
        void OnEndOfFrame() override { g_calls.push_back("early.EndOfFrame"); }
        std::string Name() const override { return "early"; }
    };
    struct Stepper : Subsystem {
        void OnFixedStep(double) override { g_calls.push_back("stepper.FixedStep"); }
        void OnTweens(double, double) override { g_calls.push_back("stepper.Tweens"); }
        void OnRender() override { g_calls.push_back("stepper.Render"); }
    };
    // The late update counts though only the base overrides it; Order and Name are not phases and
    // set no bit.
    EXPECT_EQ(Subsystem::PhasesOf<Early>(), Subsystem::PHASE_INPUT | Subsystem::PHASE_LATE_UPDATE | Subsystem::PHASE_END_OF_FRAME);
    engine.GetSubsystem<LateBase>();
    engine.GetSubsystem<Stepper>();
    engine.GetSubsystem<Early>();   // added last, runs first (lower order)
    engine.Frame();
    g_calls.clear();
    engine.Frame();   // with one fixed step
    // The phase decides first and Order only within a phase: "early" precedes "late" in the late
    // update, yet its end-of-frame call still waits for the stepper's render.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Input", "stepper.FixedStep", "stepper.Tweens", "early.LateUpdate",
                                                 "late.LateUpdate", "stepper.Render", "early.EndOfFrame"}));
}
