// The finish trigger on a fixture level: every racer is reported, only the player's finish
// celebrates, and leaving the volume stops a racer unless it was stopped already.
#include <gtest/gtest.h>

#include <vector>

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "track/FinishLine.h"
#include "racer/IBotDriver.h"
#include "racer/IRaceContext.h"
#include "../racer/RacerTestScene.h"

namespace {

// Records the finish reports; optionally stops the racer at once, inside the volume.
class RecordingRace : public engine::Component, public IRaceContext {
public:
    float GetBoostValue(int) const override { return 1; }
    AudioData::Clip GetDefaultAudio(Configs::SPEED_TYPE) const override { return {}; }
    float GetMultiplyer() const override { return 1; }
    float GetInstanceReactionRate() const override { return 0; }
    void OnPlayerFinish(PlayerController* racer) override {
        reports.push_back(racer);
        if (stopOnReport) racer->StopRace();
    }
    bool WantsUpdate() const override { return false; }

    std::vector<PlayerController*> reports;
    bool stopOnReport = false;
};

class CountingDriver : public engine::Component, public IBotDriver {
public:
    void InitBehavior(const std::vector<const ModelDataSO*>&) override {}
    void ResetBehavior() override { ++resets; }
    bool WantsUpdate() const override { return false; }
    int resets = 0;   // one per StopRace
};

}  // namespace

TEST(FinishLine, ReportsEveryRacerAndCelebratesOnlyThePlayer) {
    for (const bool isPlayer : {true, false}) {
        SCOPED_TRACE(isPlayer ? "player" : "bot");
        RacerTestScene scene("racer_finish.json");
        auto* race = engine::GameObject::Create("Race")->AddComponent<RecordingRace>();
        scene.engine.BeginBuild();
        auto* gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        gm->SetEnabled(false);   // only its events are used here, not its launch sequence
        scene.engine.EndBuild();
        int wins = 0;
        gm->OnPlayerWin.Subscribe(race, [&] { ++wins; });
        auto* finish = scene.level->GetComponentInChildren<FinishLine>();
        ASSERT_NE(finish, nullptr);
        // The mascot and the confetti the level builder made at the finish.
        engine::Animator* mascot = finish->GetSettings()._mascot.Get();
        engine::ParticleSystem* confetti = finish->GetSettings()._confeti.Get();
        ASSERT_NE(mascot, nullptr);
        ASSERT_NE(confetti, nullptr);
        ASSERT_FALSE(mascot->IsTriggerSet("Win"));
        ASSERT_FALSE(confetti->IsPlaying());

        PlayerController* racer = scene.AddRacer(isPlayer);
        racer->StartRace();
        ASSERT_TRUE(scene.RunUntil([&] { return !race->reports.empty(); }, 5));
        EXPECT_EQ(race->reports, std::vector<PlayerController*>{racer});
        // The trigger is pending or has taken the mascot into its 3 s win state.
        EXPECT_EQ(mascot->IsTriggerSet("Win") || mascot->IsInState("Win"), isPlayer);
        EXPECT_EQ(confetti->IsPlaying(), isPlayer);
        EXPECT_EQ(wins, isPlayer ? 1 : 0);
        gm->OnPlayerWin.Unsubscribe(race);
    }
}

TEST(FinishLine, LeavingTheVolumeStopsARacerOnlyIfItIsStillRunning) {
    for (const bool stoppedInside : {false, true}) {
        SCOPED_TRACE(stoppedInside ? "stopped inside" : "running through");
        RacerTestScene scene("racer_finish.json");
        auto* race = engine::GameObject::Create("Race")->AddComponent<RecordingRace>();
        race->stopOnReport = stoppedInside;
        CountingDriver* driver = nullptr;
        PlayerController* racer = scene.AddRacer(false, {0, 0.02f, 0}, [&](engine::GameObject* go) {
            driver = go->AddComponent<CountingDriver>();
        });
        racer->StartRace();
        ASSERT_TRUE(scene.RunUntil([&] { return !race->reports.empty(); }, 5));
        EXPECT_EQ(racer->IsFinishedRace, stoppedInside);
        if (stoppedInside) racer->transform()->SetPosition({0, 0.3f, 6});   // carried out of the volume
        ASSERT_TRUE(scene.RunUntil([&] { return racer->transform()->Position().z > 4.6f; }, 3));
        scene.engine.RunFor(0.3);
        EXPECT_TRUE(racer->IsFinishedRace);
        EXPECT_EQ(driver->resets, 1);   // stopped exactly once
    }
}
