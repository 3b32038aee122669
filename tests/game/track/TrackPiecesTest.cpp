// Track pieces on fixture levels: a segment's ambient loop under the sound setting, the gift box,
// the obstacle's bump sound, and a broken obstacle whose level goes away before it is removed.
#include <gtest/gtest.h>

#include "core/SFXManager.h"
#include "core/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/physics/BoxCollider.h"
#include "track/GiftBox.h"
#include "track/Obstacle.h"
#include "track/ObstacleDebris.h"
#include "track/TerrainInfo.h"
#include "../racer/RacerTestScene.h"

namespace {

// Builds a sound manager on an object of its own with a single clip in its list, the obstacle
// bump. The audio source sits on the same object and is handed over through the settings, so a
// test can read it back with SoundAudio() and count what is playing.
SFXManager* AddSoundManager() {
    engine::GameObject* go = engine::GameObject::Create("SFX");
    auto* sfx = go->AddComponent<SFXManager>();
    SFXManager::Settings settings{._soundAudio = go->AddComponent<engine::AudioSource>()};
    settings._listSound[static_cast<size_t>(Configs::SOUND_INDEX::OBSTACLE_BLOCK)] = engine::SoundSynth::Get("sfx_obstacle_block");
    sfx->Configure(settings);
    return sfx;
}

}  // namespace

// The setting is changed twice, and each time ReplayAudio is called before the loop is checked,
// first for starting and then for stopping. No frame runs between the call and the check, so the
// loop has to react within the call itself.
TEST(TerrainSound, SilentWhileSoundIsOffAndStartsWhenItIsSwitchedOn) {
    RacerTestScene scene("track_sound.json");
    UserData::SetIsSound(false);
    SFXManager* sfx = AddSoundManager();
    scene.engine.RunFor(0.1);   // the segment has started
    engine::AudioSource* loop = scene.level->GetComponentInChildren<TerrainInfo>()->GetSettings()._audio.Get();
    ASSERT_NE(loop, nullptr);
    EXPECT_FALSE(loop->IsPlaying());
    UserData::SetIsSound(true);
    sfx->ReplayAudio();
    EXPECT_TRUE(loop->IsPlaying());
    scene.engine.RunFor(0.5);
    EXPECT_TRUE(loop->IsPlaying());   // a loop
    UserData::SetIsSound(false);
    sfx->ReplayAudio();
    EXPECT_FALSE(loop->IsPlaying());
}

TEST(GiftBoxTest, TwoRacersTouchingInOneStepOpenThePopupOnceAndTheBoxHides) {
    RacerTestScene scene("racer_flat.json");
    int opened = 0;
    GiftBox::ShowRewardView = [&] { ++opened; };
    engine::GameObject* box = engine::GameObject::Create("GiftBox");
    // The centre lies halfway between the two racers at x 0 and 1.5, and a width of 3 covers x
    // from -0.75 to 2.25. Both start at z 0 and so meet the near face at z 1.75 together, which is
    // what makes the double touch happen.
    box->transform()->SetPosition({0.75f, 0.5f, 2});
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->SetSize({3, 1, 0.5f});
    collider->SetTrigger(true);
    box->AddComponent<GiftBox>();
    PlayerController* left = scene.AddRacer(true, {0, 0.02f, 0});
    PlayerController* right = scene.AddRacer(false, {1.5f, 0.02f, 0});
    left->StartRace();
    right->StartRace();
    ASSERT_TRUE(scene.RunUntil([&] { return opened > 0; }, 3));
    EXPECT_FALSE(box->activeSelf());
    scene.engine.RunFor(1.0);   // both racers are past it
    EXPECT_EQ(opened, 1);
    // The callback is static and holds a reference to the local counter, so it is cleared before
    // the counter goes out of scope.
    GiftBox::ShowRewardView = nullptr;
}

TEST(ObstacleBump, PlaysForThePlayerAtEveryTouchNeverForABotNorWithTheSoundOff) {
    struct Row {
        const char* what;
        bool isPlayer;
        bool enableSFX;
        int bumpsPerTouch;
    };
    const Row rows[] = {{"player", true, true, 1}, {"bot", false, true, 0}, {"sound effect off", true, false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The lambda edits the level description before the level is built from it, so the
        // obstacle is created with the row's sound flag.
        RacerTestScene scene("racer_obstacle.json", [&](LevelSpec& level) { level.obstacles[0].sfx = row.enableSFX; });
        SFXManager* sfx = AddSoundManager();
        PlayerController* racer = scene.AddRacer(row.isPlayer);   // the horse cannot break it
        racer->StartRace();
        ASSERT_TRUE(scene.RunUntil([&] { return racer->PendingObstacle() != nullptr; }, 3));
        const float heldZ = racer->transform()->Position().z;   // pressed against the face
        // Counts the one-shots still sounding. Stopping the source before the second run-up brings
        // this back to zero, so the later check sees the second touch alone and not a sum of both.
        EXPECT_EQ(sfx->SoundAudio()->ActiveOneShots(), row.bumpsPerTouch);
        // Back to the start: the next run-up is a new touch.
        sfx->SoundAudio()->Stop();
        racer->transform()->SetPosition({0, 0.3f, 0});
        scene.engine.RunFor(0.1);
        // The racer must really be at least 1 unit back. Otherwise the wait below would be met at
        // once by the old position, and no second touch would have taken place.
        ASSERT_LT(racer->transform()->Position().z, heldZ - 1);
        // The 0.02 tolerance allows for the racer coming to rest slightly short of the first
        // contact point. The extra 0.05 s after it gives the touch time to be handled.
        ASSERT_TRUE(scene.RunUntil([&] { return racer->transform()->Position().z >= heldZ - 0.02f; }, 3));
        scene.engine.RunFor(0.05);
        EXPECT_EQ(sfx->SoundAudio()->ActiveOneShots(), row.bumpsPerTouch);
    }
}

TEST(ObstacleDebrisTest, ABrokenObstacleWhoseLevelIsReloadedIsRemovedWithoutErrors) {
    RacerTestScene scene("racer_obstacle.json");
    scene.engine.RunFor(0.1);
    auto* debris = scene.level->GetComponentInChildren<ObstacleDebris>();
    ASSERT_NE(debris, nullptr);
    // The reference reads as false once its object is destroyed, which the raw pointer could not
    // tell at the end of the test.
    engine::Ref<ObstacleDebris> broken(debris);
    debris->TriggerObstacle();
    scene.engine.RunFor(1.2);   // pieces flying, their shrink tweens running, removal pending
    engine::Log::StartCapture();
    // Destroyed 1.2 s after the break, so the 2 s removal is still pending. The 1.5 s run after
    // the reload brings the total to 2.7 s, well past the moment at which the removal falls due.
    engine::Destroy(scene.level);
    scene.level = LevelBuilder::BuildFromFile(std::string(WILDLANE_FIXTURES) + "/racer_obstacle.json");
    scene.engine.RunFor(1.5);   // past the broken one's 2 s
    const auto messages = engine::Log::StopCapture();
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_FALSE(broken);
    auto* fresh = scene.level->GetComponentInChildren<ObstacleDebris>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsBroken());
    EXPECT_TRUE(fresh->IntactCollider()->Enabled());
}
