// The launch flow and the scene changes: consent, the app-open wait, loads behind the splash,
// the connection watch and the game events.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "core/GameSettings.h"
#include "core/UserData.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/platform/ConsentService.h"
#include "ui/ConnectionView.h"
#include "race/RaceManager.h"
#include "ui/UIManager.h"

TEST(GameManagerTest, LaunchWithoutAnAppOpenAdEndsTheWaitAndLoadsTheMainScene) {
    engine::Log::StartCapture();
    GameTestScene game;
    ASSERT_TRUE(game.BootToMain());
    auto log = engine::Log::StopCapture();
    auto has = [&](const std::string& s) { return std::any_of(log.begin(), log.end(), [&](auto& m) { return m.find(s) != std::string::npos; }); };
    EXPECT_TRUE(has("UMP consent step 4"));
    EXPECT_TRUE(has("app open ad failed to load an ad with error"));
    EXPECT_TRUE(has("Load Scene done"));
    // StartGame's load and StopWaitOpenAd's load both reach the main scene: load, main, main.
    game.engine.RunFor(1);
    EXPECT_EQ(game.engine.Scenes().LoadCount(), 3);
    EXPECT_EQ(GameManager::Instance()->Level, 1);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);   // the consent pause was lifted
}

TEST(GameManagerTest, StopWaitOpenAdTwiceLoadsTheMainSceneOnce) {
    GameTestScene game;
    ASSERT_TRUE(game.BootToMain());
    game.engine.RunFor(1);
    const int loads = game.engine.Scenes().LoadCount();
    GameManager::Instance()->StopWaitOpenAd();   // e.g. the ad closing after the wait ended it
    game.engine.RunFor(3);
    EXPECT_EQ(game.engine.Scenes().LoadCount(), loads);
}

TEST(GameManagerTest, WithoutAnyAdAnswerTheWaitEndsTenRealSecondsAfterTheMainSceneLoaded) {
    // Consent that never allows ads: the ad services never start, only the time limit ends the wait.
    QuillmoorSDK::LocalConsentOptions noAds;
    noAds.canRequestAds = false;
    GameTestScene game(false);
    QuillmoorSDK::Services::SetConsent(QuillmoorSDK::MakeLocalConsentService(noAds));
    game.engine.Scenes().LoadScene(0);
    ASSERT_TRUE(game.engine.RunUntil([&] { return game.engine.Scenes().LoadCount() == 2; }, 5));
    const double mainLoadedAt = engine::Time::RealtimeSinceStartup();
    EXPECT_TRUE(GameManager::Instance()->IsWaitOpenAd);
    ASSERT_TRUE(game.engine.RunUntil([] { return !GameManager::Instance()->IsWaitOpenAd; }, 15));
    EXPECT_NEAR(engine::Time::RealtimeSinceStartup() - mainLoadedAt, 10.0, 0.1);
    ASSERT_TRUE(game.engine.RunUntil([&] { return game.engine.Scenes().LoadCount() == 3; }, 5));
}

TEST(GameManagerTest, ConnectionPopupOpensFromLevelFourOnlyOnceAndNotWhileCovered) {
    struct Row { int level; bool opens; };
    for (const Row row : {Row{3, false}, Row{4, true}}) {
        // The remote values say a connection is required (a local file source).
        const std::string file = std::filesystem::temp_directory_path() / ("wildlane-remote-" + std::to_string(::getpid()) + ".json");
        std::ofstream(file) << R"({"require_connection": true})";
        GameSettings::Current().remoteConfigFile = file;
        GameTestScene game(false);
        UserData::SetCurrentLevel(row.level);
        game.engine.Scenes().LoadScene(0);
        ASSERT_TRUE(game.BootToMain());
        game.Platform().reachability = engine::NetworkReachability::NotReachable;
        UIManager* ui = UIManager::Instance();
        // This test is about the cover, not the race: hold the level load and keep the cover up.
        RaceManager* race = RaceManager::Instance();
        ASSERT_NE(race, nullptr);
        race->gameObject()->SetActive(false);
        ui->ShowSplash(true, {});
        game.engine.RunFor(2);
        EXPECT_FALSE(ui->IsBlockConnection) << "the splash still covers the screen";
        ui->ShowSplash(false, {});
        game.engine.RunFor(2);
        EXPECT_EQ(ui->IsBlockConnection, row.opens) << row.level;
        EXPECT_EQ(static_cast<bool>(ui->ConnectionView), row.opens);
        GameSettings::Current().remoteConfigFile.clear();
        std::filesystem::remove(file);
        if (!row.opens) continue;
        EXPECT_TRUE(ui->ConnectionView->gameObject()->activeSelf());
        // Retry while still offline keeps it; the watch does not open a second one.
        game.engine.RunFor(0.5);
        ui->ConnectionView->OnClickRetry();
        game.engine.RunFor(1);
        EXPECT_TRUE(ui->ConnectionView->gameObject()->activeSelf());
        // Connection back: retry closes it and clears the block.
        game.Platform().reachability = engine::NetworkReachability::ViaLocalArea;
        game.engine.RunFor(1);
        ui->ConnectionView->OnClickRetry();
        game.engine.RunFor(1);
        EXPECT_FALSE(ui->IsBlockConnection);
        EXPECT_FALSE(ui->ConnectionView->gameObject()->activeSelf());
    }
}

TEST(GameManagerTest, EventsReachSubscribersInOrderAndCoinWritesAlwaysRaise) {
    GameTestScene game;
    ASSERT_TRUE(game.BootToMain());
    GameManager* gm = GameManager::Instance();
    std::vector<std::string> calls;
    int a = 0, b = 0;
    gm->OnAudioChange.Subscribe(&a, [&] { calls.push_back("a"); });
    gm->OnAudioChange.Subscribe(&b, [&] { calls.push_back("b"); });
    gm->EmitEvent(Configs::EVEN_TYPE::AUDIO_CHANGED);
    gm->EmitEvent(static_cast<Configs::EVEN_TYPE>(99));   // not an event: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    int coinEvents = 0;
    gm->OnCoinChanged.Subscribe(&coinEvents, [&] { ++coinEvents; });
    UserData::SetCoin(UserData::Coin());
    UserData::SetCoin(UserData::Coin());
    EXPECT_EQ(coinEvents, 2);
}
