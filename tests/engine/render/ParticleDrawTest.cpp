// Live particles are drawn as camera-facing quads: the default soft blob, a ParticleRenderer's
// material, and local-space particles following their object.
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

class ParticleDrawTest : public rendertest::OffscreenTest {
protected:
    // A system holding one still, long-lived 2 m particle at its origin.
    ParticleSystem* MakeStillParticle(glm::vec3 position) {
        auto* go = GameObject::Create("Puff");
        go->transform()->SetPosition(position);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->settings.playOnAwake = false;
        ps->settings.shape = ParticleShape::Sphere;
        ps->settings.radius = 0;
        ps->settings.startSpeed = {0, 0};
        ps->settings.startLifetime = {100, 100};
        ps->settings.startSize = {2, 2};
        ps->Emit(1);
        return ps;
    }
};

TEST_F(ParticleDrawTest, ParticlesFaceTheCameraAndFollowTheirObject) {
    MakeCamera();
    ParticleSystem* ps = MakeStillParticle({0, 0, 0});
    auto px = RenderFrame();
    EXPECT_GT(At(px, width / 2, height / 2).r, 200);   // the blob's bright middle
    EXPECT_LT(Average(px, {0, 0, 0.2f, 0.2f}).r, 1);
    EXPECT_EQ(engine->GetSubsystem<Renderer>().DrawCalls(), 1);

    ps->transform()->SetPosition({1.5f, 0, 0});   // local-space particles move with the object
    px = RenderFrame();
    EXPECT_LT(At(px, width / 2, height / 2).r, 40);
    EXPECT_GT(At(px, static_cast<int>(width * 0.76f), height / 2).r, 150);

    auto* pr = ps->gameObject()->AddComponent<ParticleRenderer>();
    pr->material = MakeMaterial("Unlit", {1, 0, 0, 1});
    pr->material->renderQueue = Material::TRANSPARENT_QUEUE;
    ps->transform()->SetPosition({0, 0, 0});
    px = RenderFrame();
    EXPECT_EQ(At(px, width / 2, height / 2), glm::ivec4(255, 0, 0, 255));   // a plain square quad
    EXPECT_EQ(At(px, width / 2 + 10, height / 2 - 10), glm::ivec4(255, 0, 0, 255));

    ps->Clear();
    RenderFrame();
    EXPECT_EQ(engine->GetSubsystem<Renderer>().DrawCalls(), 0);
}

// Systems drawn alike share one draw, their puffs sorted back to front together: a system whose
// puffs lie before and behind another's still shows its near puff on top. A system with a
// material of its own draws apart.
TEST_F(ParticleDrawTest, SystemsDrawnAlikeShareOneDrawAndBlendBackToFrontTogether) {
    MakeCamera();
    // World-space systems of one still puff each, emitted where the system stands.
    auto system = [this](glm::vec3 at, glm::vec4 colour) {
        ParticleSystem* ps = MakeStillParticle(at);
        ps->Clear();
        ps->settings.simulationSpace = ParticleSpace::World;
        ps->settings.startColorA = ps->settings.startColorB = colour;
        ps->Emit(1);
        return ps;
    };
    // Red: a far puff and a near one (the two's middle lies farther than green); green between.
    ParticleSystem* red = system({0, 0, 4}, {1, 0, 0, 1});
    red->transform()->SetPosition({0, 0, -1.5f});
    red->Emit(1);
    system({0, 0, 1}, {0, 1, 0, 1});
    auto px = RenderFrame();
    EXPECT_EQ(engine->GetSubsystem<Renderer>().DrawCalls(), 1);
    const glm::ivec4 middle = At(px, width / 2, height / 2);
    EXPECT_GT(middle.r, 200) << middle.g;
    EXPECT_LT(middle.g, 60);

    auto* own = MakeStillParticle({2, 0, 0})->gameObject()->AddComponent<ParticleRenderer>();
    own->material = MakeMaterial("Unlit", {0, 0, 1, 1});
    own->material->renderQueue = Material::TRANSPARENT_QUEUE;
    RenderFrame();
    EXPECT_EQ(engine->GetSubsystem<Renderer>().DrawCalls(), 2);
}
