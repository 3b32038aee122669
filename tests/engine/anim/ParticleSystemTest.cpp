// The particle system through the real engine's frames: bursts, rate, lifetime, one-shot versus
// looping cycles, stopping, the stop actions that remove a finished effect, space and determinism.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace {

// A puff: one burst of `count` at time 0, no rate, 1 s lifetime, a one-shot of 0.5 s.
ParticleSettings Puff(int count = 30) {
    ParticleSettings s;
    s.duration = 0.5f;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, count}};
    // Settings like this hold the two ends of a range. Equal ends fix the lifetime at exactly 1 s,
    // while the speed below may fall anywhere from 1 to 2.
    s.startLifetime = {1, 1};
    s.startSpeed = {1, 2};
    s.shape = ParticleShape::Sphere;
    return s;
}

ParticleSystem* MakeSystem(Engine& engine, const ParticleSettings& settings, const char* name = "Smoke") {
    engine.BeginBuild();
    auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
    // Assigned inside the build scope, so the system wakes with these settings and not with the
    // defaults.
    ps->settings = settings;
    engine.EndBuild();
    return ps;
}

}  // namespace

TEST(ParticleSystemTest, BurstEmitsItsCountOncePerCycle) {
    Engine engine;
    ParticleSettings s = Puff(30);
    s.playOnAwake = false;
    s.looping = true;
    // Far longer than the test, so no particle dies and ParticleCount is the total emitted so far.
    s.startLifetime = {10, 10};
    auto* ps = MakeSystem(engine, s);
    engine.RunFor(0.2);
    EXPECT_EQ(ps->ParticleCount(), 0);   // not played yet
    ps->Play();
    engine.Frame();
    EXPECT_EQ(ps->ParticleCount(), 30);
    // About 0.82 s since Play: bursts at 0 and 0.5 make 2 * 30 = 60, and the cycle at 1.0 s has
    // not begun.
    engine.RunFor(0.8);   // crosses one loop boundary (0.5 s)
    EXPECT_EQ(ps->ParticleCount(), 60);

    ps->settings.maxParticles = 70;   // the next burst is cut at the cap
    // Passes the cycle start at 1.0 s. With 60 alive under a cap of 70, only 10 of the 30 are
    // emitted.
    engine.RunFor(0.5);
    EXPECT_EQ(ps->ParticleCount(), 70);
}

TEST(ParticleSystemTest, ParticlesDieAtTheirLifetimeAndAOneShotEnds) {
    Engine engine;
    auto* ps = MakeSystem(engine, Puff(12));
    engine.Frame();
    ASSERT_EQ(ps->ParticleCount(), 12);
    const Particle first = ps->Particles()[0];
    // The lowest start speed is 1, and 0.99 leaves room for rounding.
    EXPECT_GT(glm::length(first.velocity), 0.99f);
    engine.RunFor(0.6);
    EXPECT_FALSE(ps->IsPlaying());   // its 0.5 s cycle is over
    EXPECT_TRUE(ps->IsAlive());      // particles left
    engine.RunFor(0.3);              // age 0.9 s
    EXPECT_EQ(ps->ParticleCount(), 12);
    engine.RunFor(0.15);             // age 1.05 s
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, RateEmitsPerSecondWhileLoopingAndOnlyForTheDurationOfAOneShot) {
    struct Row { bool looping; int expected; };
    // A one-shot emits for its 1 s duration, 60 * 1 = 60. The looping one emits for the whole run,
    // 60 * 2.5 = 150. With 10 s lifetimes none die before the count.
    const Row rows[] = {{false, 60}, {true, 150}};
    for (const Row& r : rows) {
        Engine engine;
        ParticleSettings s;
        s.duration = 1;
        s.looping = r.looping;
        s.rateOverTime = 60;
        s.startLifetime = {10, 10};
        auto* ps = MakeSystem(engine, s);
        engine.RunFor(2.5);
        EXPECT_NEAR(ps->ParticleCount(), r.expected, 1) << "looping " << r.looping;
        EXPECT_EQ(ps->IsPlaying(), r.looping);
    }
}

TEST(ParticleSystemTest, StopEndsEmissionAndStopClearRemovesParticlesAtOnce) {
    Engine engine;
    ParticleSettings s;
    s.rateOverTime = 30;
    // At 30 per second and 0.5 s each, about 15 particles are alive at a time, hence the check for
    // more than 10.
    s.startLifetime = {0.5f, 0.5f};
    auto* ps = MakeSystem(engine, s);
    engine.RunFor(1.0);
    const int live = ps->ParticleCount();
    EXPECT_GT(live, 10);
    // Without an argument, Stop only ends emission. Live particles run out their lifetime, so the
    // system stays alive for up to 0.5 s more.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_TRUE(ps->IsAlive());
    engine.Frame();
    EXPECT_LE(ps->ParticleCount(), live);   // no new ones
    engine.RunFor(0.6);
    EXPECT_FALSE(ps->IsAlive());

    ps->Play();
    engine.RunFor(0.5);
    EXPECT_GT(ps->ParticleCount(), 0);
    // Passing true also removes the live particles, with no frame needed.
    ps->Stop(true);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, StopActionAppliesOnlyAfterTheLastParticleDied) {
    struct Row { ParticleStopAction action; bool destroyed; bool active; };
    const Row rows[] = {{ParticleStopAction::None, false, true},
                        {ParticleStopAction::Disable, false, false},
                        {ParticleStopAction::Destroy, true, false}};
    for (const Row& r : rows) {
        Engine engine;
        ParticleSettings s = Puff(5);
        s.stopAction = r.action;
        auto* ps = MakeSystem(engine, s);
        // A Ref tests false once its object is destroyed, so the Destroy row can be checked
        // without using a dead pointer.
        Ref<GameObject> object(ps->gameObject());
        engine.RunFor(0.9);   // emission over, particles still alive
        ASSERT_TRUE(object);
        EXPECT_TRUE(object->activeSelf());
        // 1.2 s in total, past the 1 s lifetime of the particles emitted at the start. Only now
        // may the action apply.
        engine.RunFor(0.3);
        EXPECT_EQ(!object, r.destroyed) << static_cast<int>(r.action);
        if (object) {
            EXPECT_EQ(object->activeSelf(), r.active) << static_cast<int>(r.action);
        }
    }
}

TEST(ParticleSystemTest, DisabledEffectReplaysWhenActivatedAgain) {
    Engine engine;
    ParticleSettings s = Puff(5);
    s.stopAction = ParticleStopAction::Disable;
    auto* ps = MakeSystem(engine, s);
    // Past the 1 s lifetime, so the effect has ended and disabled its own object.
    engine.RunFor(1.2);
    ASSERT_FALSE(ps->gameObject()->activeSelf());
    ps->gameObject()->SetActive(true);   // a pooled effect shown again
    engine.Frame();
    EXPECT_EQ(ps->ParticleCount(), 5);
}

TEST(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingObjectLocalOnesFollowIt) {
    Engine engine;
    // One particle with no speed, from a box of zero size, starts exactly at the object's
    // position. Gravity is then the only thing that can move it.
    ParticleSettings s = Puff(1);
    s.startSpeed = {0, 0};
    s.shape = ParticleShape::Box;
    s.boxSize = glm::vec3(0);
    s.gravity = {0, -10, 0};
    s.simulationSpace = ParticleSpace::World;
    auto* world = MakeSystem(engine, s, "Trail");
    world->transform()->SetPosition({10, 0, 0});
    s.simulationSpace = ParticleSpace::Local;
    auto* local = MakeSystem(engine, s, "Spark");
    local->transform()->SetPosition({10, 0, 0});
    local->transform()->SetEulerAngles({0, 0, 180});   // upside down: gravity still pulls world-down
    // Emits both particles while the objects are at x = 10. The world-space object is moved only
    // afterwards, so its particle must stay at 10.
    engine.Frame();
    world->transform()->SetPosition({20, 0, 0});
    engine.RunFor(0.5);
    EXPECT_NEAR(world->Particles()[0].position.x, 10, 1e-4);
    // A fall of 0.5 s at 10 units per second squared is about 0.5 * 10 * 0.25 = 1.25, hence the
    // limit of -1.
    EXPECT_LT(world->Particles()[0].position.y, -1);
    // Local particles are stored in the object's space, so the position has to be transformed
    // before it can be compared in the world.
    const glm::vec3 localWorld = local->transform()->TransformPoint(local->Particles()[0].position);
    EXPECT_NEAR(localWorld.x, 10, 1e-4);
    EXPECT_LT(localWorld.y, -1);
}

TEST(ParticleSystemTest, SameSeedGivesTheSameParticles) {
    // Each call builds a fresh engine with the same seed, so no random state carries over from the
    // first run to the second.
    auto run = [] {
        EngineConfig config;
        config.seed = 42;
        Engine engine(std::move(config));
        ParticleSettings s;
        s.rateOverTime = 40;
        // Ranges for lifetime and size, with a second start colour, make the outcome depend on
        // random draws. The samples are compared exactly, without a tolerance.
        s.startLifetime = {0.5f, 1.5f};
        s.startSize = {0.2f, 0.6f};
        s.startColorB = {1, 0, 0, 1};
        auto* ps = MakeSystem(engine, s, "Confetti");
        engine.RunFor(1.0);
        std::vector<float> out;
        for (const Particle& p : ps->Particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size, p.color.g});
        return out;
    };
    const auto a = run();
    // Two empty runs would also compare equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, run());
}
