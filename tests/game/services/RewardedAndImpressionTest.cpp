// Rewarded videos, the banner during the launch wait and impression reports, through the real
// game: first on a mediation service the test answers, then on the simulated network of the
// settings.
#include <gtest/gtest.h>

#include "ControlledAdMediation.h"
#include "HeldRemoteConfig.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/FirebaseManager.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

using namespace QuillmoorSDK;

namespace {
// Searches the sent events from the newest back, whatever their channel, and returns null when
// none has the name. The result points into a static copy that the next call overwrites, so finish
// with one result before asking for another.
const RecordedEvent* Last(const std::string& name) {
    static std::vector<RecordedEvent> sent;
    sent = Services::Analytics().Sent();
    for (auto it = sent.rbegin(); it != sent.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}
}  // namespace

// Plays the two orders in which a network can report the end of one video. A close that comes
// first answers false but keeps the callback, so a late reward can still answer true; a reward
// that comes first uses the callback up, and the close after it adds nothing.
TEST(RewardedTest, CloseBeforeTheRewardAnswersFalseThenTrueAndRewardFirstAnswersTrueOnly) {
    AdsTestGame t;
    ASSERT_TRUE(t.booted);
    std::vector<bool> answers;
    t.Mediation().ShowRewarded([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(t.ads->rewardedShows, 1);
    EXPECT_TRUE(MediationManager::IsShowingAds);
    t.ads->Reward(&RewardedListener::onClosed);
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(MediationManager::IsShowingAds);
    t.ads->Reward(&RewardedListener::onRewarded, std::string("Reward"), 1);
    t.ads->Reward(&RewardedListener::onRewarded, std::string("Reward"), 1);   // forgotten after true
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));

    answers.clear();
    // The controlled service clears this flag on each show, so without setting it again the second
    // request would find no video.
    t.ads->rewardedAvailable = true;
    t.Mediation().ShowRewarded([&](bool ok) { answers.push_back(ok); });
    t.ads->Reward(&RewardedListener::onRewarded, std::string("Reward"), 1);
    t.ads->Reward(&RewardedListener::onClosed);
    EXPECT_EQ(answers, std::vector<bool>{true});
    // One event for each of the two requests, however many answers each of them gave.
    EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_rewarded_ad_eligible"), 2);
}

TEST(RewardedTest, NoVideoAvailableToastsAndAnswersFalse) {
    AdsTestGame t;
    ASSERT_TRUE(t.booted);
    t.ads->rewardedAvailable = false;
    std::vector<bool> answers;
    t.Mediation().ShowRewarded([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(t.ads->rewardedShows, 0);
    EXPECT_FALSE(MediationManager::IsShowingAds);
    t.game.engine.Frame();
    bool toasted = false;
    // The scene may hold several toasts, so one match is enough; a toast without a text object is
    // passed over instead of dereferenced.
    for (Toast* toast : t.game.engine.FindObjectsOfType<Toast>())
        toasted |= toast->GetSettings()._text && toast->GetSettings()._text->text == "No Ads Available!";
    EXPECT_TRUE(toasted);
}

// Builds the scene by hand because AdsTestGame boots through to the main scene in its constructor,
// which would run past the launch wait checked here.
TEST(BannerTest, HiddenWhileTheLaunchWaitsThenShownWhenTheSplashLifts) {
    GameTestScene game(false);
    auto ads = std::make_shared<ControlledAdMediation>();
    Services::SetAdMediation(ads);
    game.engine.Scenes().LoadScene(0);
    ASSERT_TRUE(game.engine.RunUntil([&] { return ads->bannerLoads > 0; }, 2));
    EXPECT_TRUE(GameManager::Instance()->IsWaitOpenAd);
    EXPECT_FALSE(MediationManager::Instance()->IsShowBanner);
    EXPECT_FALSE(ads->bannerVisible);
    // The visible flag starts out false, so only the hide count proves that the game asked for the
    // banner to be hidden.
    EXPECT_GE(ads->bannerHides, 1);
    ASSERT_TRUE(game.BootToMainAndLiftSplash({.runSeconds = 0}));   // the cover lifted as the level load lifts it
    ASSERT_TRUE(game.engine.RunUntil([&] { return ads->bannerVisible; }, 5));
    EXPECT_TRUE(MediationManager::Instance()->IsShowBanner);
}

TEST(ImpressionTest, ReportsWaitForTheAnalyticsServiceAndRevenueGoesOutAtOnce) {
    GameTestScene game(false);
    auto ads = std::make_shared<ControlledAdMediation>();
    // Holds back the answer to the dependency check, which keeps FirebaseManager::IsReady false
    // until Release. Both services are set before the scene loads so that the launch runs on them.
    auto remote = std::make_shared<HeldRemoteConfig>();
    Services::SetAdMediation(ads);
    Services::SetRemoteConfig(remote);
    game.engine.Scenes().LoadScene(0);
    game.engine.RunFor(1);
    ASSERT_FALSE(FirebaseManager::IsReady);

    ads->Impression({"net_a", "Interstitial_1", "interstitial", "42", 0.25});
    ads->Impression({"net_b", "Rewarded_1", "rewarded_video", "43", std::nullopt});   // no revenue: not reported
    // Two impressions were raised but only net_a waits here; net_b was dropped for lack of
    // revenue, not queued.
    EXPECT_EQ(MediationManager::Instance()->PendingImpressions().size(), 1u);
    EXPECT_EQ(Last("ad_impression"), nullptr);
    // The search starts at the newest event, so finding net_a's values below also shows that the
    // later net_b impression sent no revenue event.
    const RecordedEvent* revenue = Last("ad_revenue");
    ASSERT_NE(revenue, nullptr);
    EXPECT_EQ(revenue->channel, AnalyticsChannel::Attribution);
    const EventParams expectedRevenue{{"network", std::string("net_a")}, {"network_kind", 2LL}, {"revenue", 0.25},
                                      {"currency", std::string("USD")}, {"ad_unit", std::string("42")}};
    EXPECT_EQ(revenue->params, expectedRevenue);

    // Runs the held callback inside this call, so readiness and the sending of the queued
    // impression are checked without running a frame.
    remote->Release();
    ASSERT_TRUE(FirebaseManager::IsReady);
    const RecordedEvent* impression = Last("ad_impression");
    ASSERT_NE(impression, nullptr);
    const EventParams expected{{"ad_platform", std::string("test_mediation")}, {"ad_source", std::string("net_a")},
                               {"ad_unit_name", std::string("Interstitial_1")}, {"ad_format", std::string("interstitial")},
                               {"currency", std::string("USD")}, {"value", 0.25}};
    EXPECT_EQ(impression->params, expected);
    EXPECT_TRUE(MediationManager::Instance()->PendingImpressions().empty());
    ads->Impression({"net_c", "Banner_1", "banner", "44", 0.01});   // ready now: sent at once
    // The two are net_a from the queue and net_c sent directly; net_b still counts for nothing.
    EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Analytics, "ad_impression"), 2);
}

TEST(SimulatedAdNetworkTest, FullScreenAdsCloseAfterTheLatencyAndRewardAsSet) {
    struct Row { bool grant; std::vector<bool> answers; };
    // A granted video answers true once, with no false from its close; a video without a grant
    // answers false once.
    const Row rows[] = {{true, {true}}, {false, {false}}};
    for (const Row& row : rows) {
        GameSettings::Current() = GameSettings{};
        GameSettings::Current().adsRewardedGrant = row.grant;
        GameSettings::Current().adsLatencySeconds = 0.5;
        GameTestScene game;
        ASSERT_TRUE(game.BootToMain());
        MediationManager& m = *MediationManager::Instance();
        game.engine.RunFor(31);   // past the pacing interval; both formats have loaded
        std::vector<bool> inter, rewarded;
        m.ShowInterstitials(false, [&](bool ok) { inter.push_back(ok); });
        EXPECT_TRUE(MediationManager::IsShowingAds);
        // With a latency of 0.5 s the ad is still open at 0.3 s and has closed by 0.8 s, the sum
        // of the two runs.
        game.engine.RunFor(0.3);
        EXPECT_TRUE(inter.empty());   // still on screen
        game.engine.RunFor(0.5);
        EXPECT_EQ(inter, std::vector<bool>{true});
        EXPECT_FALSE(MediationManager::IsShowingAds);

        m.ShowRewarded([&](bool ok) { rewarded.push_back(ok); });
        game.engine.RunFor(1);
        EXPECT_EQ(rewarded, row.answers) << "grant " << row.grant;
        EXPECT_FALSE(MediationManager::IsShowingAds);
        EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_inters_displayed_1_times"), 1);
        EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_rewarded_ad_displayed"), 1);
        EXPECT_GE(AdsTestGame::Count(AnalyticsChannel::Analytics, "ad_impression"), 2);
        game.engine.RunFor(1);   // the next rewarded video loads by itself
        // One load came before the show and one followed it, so a total of 2 means a single
        // reload.
        EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_rewarded_api_called"), 2);
    }
    // The settings are shared by the whole process, and the last row leaves rewards switched off
    // with a 0.5 s latency, which later tests would otherwise inherit.
    GameSettings::Current() = GameSettings{};
}
