// The game stands still in the background: losing focus stops game time and the race's clock,
// ducks the music and covers the screen; only focus back plus a tap on the cover goes on.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "controls/PlayerInput.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "ui/FocusPause.h"
#include "ui/Popup.h"
#include "ui/UIManager.h"

namespace {
struct FocusPauseTest : ::testing::Test {
    GameTestScene game;
    FocusPause* pause = nullptr;
    void SetUp() override {
        ASSERT_TRUE(game.BootToMainAndLiftSplash());
        pause = FocusPause::Instance();
        ASSERT_NE(pause, nullptr);
    }
    bool CoverShown() const { return pause->GetSettings()._cover->activeInHierarchy(); }
};
}  // namespace

TEST_F(FocusPauseTest, TheRaceStandsStillUntilFocusIsBackAndTheCoverIsTapped) {
    RaceManager* race = RaceManager::Instance();
    ASSERT_TRUE(game.engine.RunUntil([&] { return race->CurrentLevel() && race->CheckIsReady(); }, 10));
    PlayerInput::Instance()->OnClickStart();
    ASSERT_TRUE(game.engine.RunUntil([&] { return race->IsRacing() && race->RaceTime() > 1; }, 10));
    engine::AudioSource* music = SFXManager::Instance()->MusicAudio();
    ASSERT_NE(music, nullptr);
    const float volume = music->volume;

    game.engine.SetFocus(false);
    const float raceTime = race->RaceTime();
    const double gameTime = engine::Time::GameTime();
    game.engine.RunFor(3);
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(CoverShown());
    EXPECT_FALSE(pause->GetSettings()._hint->gameObject()->activeSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_EQ(race->RaceTime(), raceTime);
    EXPECT_EQ(engine::Time::GameTime(), gameTime);
    EXPECT_FLOAT_EQ(music->volume, volume * FocusPause::MUSIC_DUCK);

    EXPECT_TRUE(engine::UiControls::Tap("BtnResume"));   // still in the background: the tap does nothing
    game.engine.RunFor(0.5);
    EXPECT_TRUE(pause->IsPaused());

    game.engine.SetFocus(true);
    game.engine.RunFor(2);
    EXPECT_TRUE(pause->IsPaused());   // focus alone does not start the race again under the player
    EXPECT_TRUE(pause->GetSettings()._hint->gameObject()->activeSelf());
    EXPECT_EQ(race->RaceTime(), raceTime);

    EXPECT_TRUE(engine::UiControls::Tap("BtnResume"));
    game.engine.RunFor(1);
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_FALSE(CoverShown());
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_GT(race->RaceTime(), raceTime + 0.5f);
    EXPECT_FLOAT_EQ(music->volume, volume);
}

TEST_F(FocusPauseTest, APausingPopupClosedMeanwhileLeavesTheTimeStoppedUntilTheResume) {
    UIManager::Instance()->ShowSettingView();
    game.engine.RunFor(0.5);
    ASSERT_EQ(engine::Time::TimeScale(), 0);   // the settings popup pauses by itself
    game.engine.SetFocus(false);
    UIManager::Instance()->SettingView->OnClickHide(false);
    game.engine.RunFor(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0);
    game.engine.SetFocus(true);
    ASSERT_TRUE(engine::UiControls::Tap("BtnResume"));
    game.engine.RunFor(0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 1);   // what the popup asked for when it closed

    UIManager::Instance()->ShowSettingView();  // and the other way round: paused by the popup first
    game.engine.RunFor(0.5);
    game.engine.SetFocus(false);
    game.engine.SetFocus(true);
    ASSERT_TRUE(engine::UiControls::Tap("BtnResume"));
    game.engine.RunFor(0.1);
    EXPECT_EQ(engine::Time::TimeScale(), 0);   // the popup is still open
}
