// The racer's life cycle: set-up, the animated switch and its timeline, the transition sound,
// stop and the forced landing at the finish.
#include <gtest/gtest.h>

#include "core/SFXManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Rigidbody.h"
#include "racer/IAnimal.h"
#include "racer/ModelDataSO.h"
#include "RacerTestScene.h"

namespace {
bool Active(PlayerController* r, int slot) { return r->ListModelObj()[static_cast<size_t>(slot)]->gameObject()->activeSelf(); }
}  // namespace

TEST(RacerSetUp, ShowsModelZeroOnlyAndIsReady) {
    RacerTestScene scene("racer_flat.json");
    PlayerController* racer = scene.AddRacer();
    EXPECT_TRUE(racer->IsReady);
    EXPECT_EQ(racer->CurrentModelIndex(), 0);
    EXPECT_TRUE(Active(racer, 0));
    EXPECT_FALSE(Active(racer, 1));
    EXPECT_FALSE(Active(racer, 2));
    EXPECT_FLOAT_EQ(racer->Body()->Mass(), racer->CurrentModel()->ModelStats()->Mass());
}

TEST(RacerSwitch, TimelineShrinksGrowsAndPlaysTheTransitionOnlyTheFirstTime) {
    RacerTestScene scene("racer_flat.json");
    engine::GameObject* sfxObject = engine::GameObject::Create("SFX");
    auto* sfx = sfxObject->AddComponent<SFXManager>();
    sfx->Configure({._soundAudio = sfxObject->AddComponent<engine::AudioSource>()});
    PlayerController* racer = scene.AddRacer(true);
    racer->StartRace();
    scene.engine.RunFor(0.3);
    racer->UpdateModelIndex(1, false);   // horse -> fish
    // At once: both objects active, the fish at scale 0 and already the racer's body.
    EXPECT_TRUE(Active(racer, 0));
    EXPECT_TRUE(Active(racer, 1));
    EXPECT_EQ(racer->ListModelObj()[1]->LocalScale(), glm::vec3(0.0f));
    EXPECT_FLOAT_EQ(racer->Body()->Mass(), 1.5f);
    EXPECT_EQ(sfx->SoundAudio()->ActiveOneShots(), 0);
    scene.engine.RunFor(0.27);   // the 0.25 s shrink is over: the horse is gone, the fish grows, its clip plays
    EXPECT_FALSE(Active(racer, 0));
    EXPECT_EQ(sfx->SoundAudio()->ActiveOneShots(), 1);
    EXPECT_FALSE(racer->CurrentModel()->IsEnableTransitionSFX());
    scene.engine.RunFor(0.3);
    EXPECT_NEAR(racer->ListModelObj()[1]->LocalScale().x, 1.0f, 1e-5f);
    // Back to the horse (its first animated showing: it plays), then to the fish again: silent.
    sfx->SoundAudio()->Stop();
    racer->UpdateModelIndex(0, false);
    scene.engine.RunFor(0.6);
    EXPECT_EQ(sfx->SoundAudio()->ActiveOneShots(), 1);
    sfx->SoundAudio()->Stop();
    racer->UpdateModelIndex(1, false);
    scene.engine.RunFor(0.6);
    EXPECT_EQ(sfx->SoundAudio()->ActiveOneShots(), 0);
    // A repeated index without snap is ignored.
    racer->UpdateModelIndex(1, false);
    EXPECT_FALSE(Active(racer, 0));
}

TEST(RacerStop, StopRaceHaltsAndForcedLandingDependsOnTheGround) {
    {
        RacerTestScene scene("racer_flat.json");
        PlayerController* racer = scene.AddRacer();
        racer->StartRace();
        scene.engine.RunFor(0.5);
        racer->StopRace();
        EXPECT_TRUE(racer->IsFinishedRace);
        EXPECT_FALSE(racer->IsEnable());
        EXPECT_FALSE(racer->IsReady);
        EXPECT_EQ(racer->Velocity(), glm::vec3(0.0f));
        EXPECT_EQ(racer->Body()->Velocity().z, 0.0f);
    }
    {   // grounded: keeps running
        RacerTestScene scene("racer_flat.json");
        PlayerController* racer = scene.AddRacer();
        racer->StartRace();
        scene.engine.RunFor(0.5);
        racer->ForcePlayerLand();
        EXPECT_TRUE(racer->IsEnable());
    }
    {   // airborne: no longer driven, stopped 4 s later
        RacerTestScene scene("racer_flat.json");
        PlayerController* racer = scene.AddRacer();
        racer->StartRace();
        ASSERT_TRUE(scene.RunUntil([&] { return !racer->IsGrounded(); }));
        racer->ForcePlayerLand();
        EXPECT_FALSE(racer->IsEnable());
        EXPECT_FALSE(racer->IsFinishedRace);
        scene.engine.RunFor(3.9);
        EXPECT_FALSE(racer->IsFinishedRace);
        scene.engine.RunFor(0.2);
        EXPECT_TRUE(racer->IsFinishedRace);
    }
}

TEST(RacerControl, AHandedOverWishSwitchesAnimatedBoostsAndIsCleared) {
    RacerTestScene scene("racer_flat.json");
    PlayerController* racer = scene.AddRacer(true);
    racer->StartRace();
    std::vector<int> told;
    racer->OnModelIndexChanged.Subscribe(&told, [&told](int slot) { told.push_back(slot); });
    racer->Drive(racer->Control().WithSwitch(1));
    EXPECT_EQ(racer->CurrentModelIndex(), 1);
    EXPECT_TRUE(Active(racer, 0));   // animated: the old model shrinks away
    EXPECT_EQ(racer->Control().wantedSlot, RacerControl::NO_SWITCH);
    racer->Drive(racer->Control().WithSwitch(1));   // the animal it shows: ignored, not counted
    EXPECT_EQ(told, std::vector<int>{1});
    EXPECT_EQ(racer->SwitchCount(), 1);
    racer->Drive(racer->Control().WithBoost(true));
    EXPECT_TRUE(racer->IsBoost());
    racer->Drive(racer->Control().WithSwitch(0));   // a tap while the race's boost runs keeps it
    EXPECT_EQ(racer->CurrentModelIndex(), 0);
    EXPECT_TRUE(racer->IsBoost());
    racer->ResetControl();   // a new level: no wish, no boost, no switches counted
    EXPECT_FALSE(racer->Control().boost);
    EXPECT_FALSE(racer->IsBoost());
    EXPECT_EQ(racer->SwitchCount(), 0);
}
