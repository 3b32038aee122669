// An engine that is not presented (the sim's races) leaves out what only the eye needs, and
// nothing the game can observe: a one-shot effect ends on the same frame, an animator with a clip
// event fires it on time, a tap still reaches its button through a fresh layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

EngineConfig Presented(bool presented) {
    EngineConfig config;
    config.presented = presented;
    return config;
}

// What one run of a destroying one-shot puff and an animator shows to game code, frame by frame.
struct Observed {
    std::vector<int> counts;         // live particles after each frame
    int destroyedAtFrame = -1;       // the frame the finished effect removed itself
    std::vector<int> eventFrames;    // frames a clip event fired in
    std::string eventState;          // the animator's state with events, at the end
    glm::vec3 bornAt{0}, laterAt{0};   // the first particle after the first frame and a few later
};

Observed RunPuffAndWheel(bool presented) {
    Engine engine(Presented(presented));
    engine.BeginBuild();
    GameObject* effect = GameObject::Create("Puff");
    auto* ps = effect->AddComponent<ParticleSystem>();
    ps->settings.duration = 0.2f;
    ps->settings.looping = false;
    ps->settings.rateOverTime = 0;
    ps->settings.bursts = {{0, 8}};
    ps->settings.startLifetime = {0.3f, 0.7f};   // random lifetimes: the last one decides the end
    ps->settings.startSpeed = {1, 2};
    ps->settings.stopAction = ParticleStopAction::Destroy;
    auto* timed = GameObject::Create("Wheel")->AddComponent<Animator>();
    timed->AddState("Sweep", 0.25f, true);
    Observed seen;
    int frame = 0;
    timed->AddClipEvent("Sweep", 0.1f, [&seen, &frame] { seen.eventFrames.push_back(frame); });
    engine.EndBuild();
    Ref<GameObject> alive(effect);
    for (frame = 0; frame < 80; ++frame) {
        engine.Frame();
        if (frame == 0) seen.bornAt = ps->Particles().at(0).position;
        if (frame == 5) seen.laterAt = ps->Particles().at(0).position;
        if (!alive) {
            if (seen.destroyedAtFrame < 0) seen.destroyedAtFrame = frame;
            continue;
        }
        seen.counts.push_back(ps->ParticleCount());
    }
    seen.eventState = timed->CurrentState();
    return seen;
}

}  // namespace

TEST(UnseenEngine, EffectsEndAndClipEventsFireOnTheSameFramesAsInAPresentedRun) {
    const Observed shown = RunPuffAndWheel(true), unseen = RunPuffAndWheel(false);
    EXPECT_EQ(unseen.counts, shown.counts);
    EXPECT_GT(shown.destroyedAtFrame, 0);
    EXPECT_EQ(unseen.destroyedAtFrame, shown.destroyedAtFrame);
    EXPECT_GE(shown.eventFrames.size(), 3u);
    EXPECT_EQ(unseen.eventFrames, shown.eventFrames);
    EXPECT_EQ(unseen.eventState, "Sweep");
    // What is left out: the particles are born where they would be, and do not move.
    EXPECT_EQ(unseen.bornAt, shown.bornAt);
    EXPECT_NE(shown.laterAt, shown.bornAt);
    EXPECT_EQ(unseen.laterAt, unseen.bornAt);
}

TEST(UnseenEngine, AnAnimatorNobodyWatchesRestsUntilItIsPlayed) {
    for (bool presented : {true, false}) {
        Engine engine(Presented(presented));
        engine.BeginBuild();
        auto* a = GameObject::Create("Horse")->AddComponent<Animator>();
        a->AddState("Idle");
        a->AddState("Run", 0.5f, true);
        a->DeclareBool("Run");
        a->AddTransition(Animator::ANY_STATE, "Run").WhenBool("Run", true);
        engine.EndBuild();
        a->SetBool("Run", true);
        engine.RunFor(0.5);
        EXPECT_EQ(a->CurrentState(), presented ? "Run" : "Idle") << presented;
        a->Play("Run");   // what code plays is entered at once either way
        EXPECT_EQ(a->CurrentState(), "Run") << presented;
    }
}

TEST(UnseenEngine, ATapIsHitTestedAgainstAFreshLayoutAfterTheScreenChanged) {
    Engine engine(Presented(false));
    auto* canvasObject = GameObject::Create("Canvas", nullptr, true);
    auto* canvas = canvasObject->AddComponent<Canvas>();
    auto* go = GameObject::Create("BtnGo", canvas->transform(), true);
    auto* rect = dynamic_cast<RectTransform*>(go->transform());
    rect->anchoredPosition = {300, -600};   // right and low: where it lands depends on the scale
    rect->sizeDelta = {200, 200};
    auto* image = go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = image;
    int clicks = 0;
    button->OnClick.Subscribe(&clicks, [&clicks] { ++clicks; });
    engine.RunFor(0.1);
    // Half the screen: the canvas scales by half, the button's centre moves to (390, 780).
    dynamic_cast<HeadlessPlatform&>(engine.GetPlatform()).screenSize = {540, 960};
    engine.RunFor(0.1);   // frames without pointer events lay nothing out
    EventSystem::Current().QueueTap({390, 780});
    engine.RunFor(0.1);
    EXPECT_EQ(clicks, 1);
}
