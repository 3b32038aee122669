// Interstitials through the real game on a mediation service the test answers: pacing by
// "ads_interval", the return-to-app show, the opened counter and its numbered events, the retry
// delays, and one set of handlers although set-up runs twice per launch.
#include <gtest/gtest.h>

#include "ControlledAdMediation.h"
#include "core/Configs.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/QM_Data.h"

using namespace QuillmoorSDK;

TEST(InterstitialsTest, PacingHoldsRequestsButNotTheReturnToAppShow) {
    AdsTestGame t;
    ASSERT_TRUE(t.booted);
    ASSERT_EQ(QM_Data::GetIntData("ads_interval"), 30);
    std::vector<bool> answers;
    // An interstitial closes; 10 s later a paced request is refused without an answer.
    t.ads->Inter(&InterstitialListener::onClosed);
    t.game.engine.RunFor(10);
    engine::Log::StartCapture();
    t.Mediation().ShowInterstitials(false, [&](bool ok) { answers.push_back(ok); });
    EXPECT_TRUE(engine::Log::Contains("Interstitial threshold not reacherd 20 sec left"));
    engine::Log::StopCapture();
    EXPECT_EQ(t.ads->interShows, 0);
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_inters_ad_eligible"), 0);

    // The return-to-app show at the same moment ignores the clock.
    t.Mediation().ShowInterstitials(true, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(t.ads->interShows, 1);
    EXPECT_TRUE(MediationManager::IsShowingAds);
    t.ads->Inter(&InterstitialListener::onClosed);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(MediationManager::IsShowingAds);
    EXPECT_FLOAT_EQ(t.Mediation().InterTimer(), 0);

    // After the interval a paced request shows; with nothing ready it answers false once.
    t.game.engine.RunFor(30.1);
    t.ads->interReady = false;
    t.Mediation().ShowInterstitials(false, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(t.ads->interShows, 1);
}

TEST(InterstitialsTest, OpenedCountSendsNumberedEventsUpToTwentyOnlyOncePerOpen) {
    AdsTestGame t;
    ASSERT_TRUE(t.booted);
    EXPECT_GE(t.ads->initCalls, 2);   // the manager's own start and the consent flow's
    QM_Data::SetAFInterDisplayedTime(19);
    t.ads->Inter(&InterstitialListener::onOpened);   // the 20th
    t.ads->Inter(&InterstitialListener::onOpened);   // the 21st
    EXPECT_EQ(QM_Data::AFInterDisplayedTime(), 21);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("af_inters_displayed_times", 0), 21);
    EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_inters_displayed"), 2);
    EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_inters_displayed_20_times"), 1);
    EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_inters_displayed_21_times"), 0);
    t.ads->Inter(&InterstitialListener::onReady);
    EXPECT_EQ(AdsTestGame::Count(AnalyticsChannel::Attribution, "af_inters_api_called"), 1);
}

TEST(InterstitialsTest, LoadFailuresRetryAfterDoublingDelaysCappedAtSixtyFour) {
    AdsTestGame t;
    ASSERT_TRUE(t.booted);
    auto& engine = t.game.engine;
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (double delay : expected) {
        const size_t loads = t.ads->loadTimes.size();
        const double failedAt = engine::Time::GameTime();
        t.ads->Inter(&InterstitialListener::onLoadFailed, std::string("No fill"));
        ASSERT_TRUE(engine.RunUntil([&] { return t.ads->loadTimes.size() > loads; }, 70));
        EXPECT_NEAR(t.ads->loadTimes.back() - failedAt, delay, 1.5 / 60) << "retry after " << delay << " s";
    }
    EXPECT_EQ(t.Mediation().InterAd()->RetryAttempt(), 7);
    t.ads->Inter(&InterstitialListener::onReady);
    EXPECT_EQ(t.Mediation().InterAd()->RetryAttempt(), 0);
}

TEST(InterstitialsTest, ReturnFromTheStorePageShowsNoInterstitialButTheNextReturnDoes) {
    AdsTestGame t;
    ASSERT_TRUE(t.booted);
    auto& engine = t.game.engine;
    engine::PlayerPrefs::SetInt(Configs::IS_PLAYED, 1);
    auto leaveAndReturn = [&] {
        engine.SetFocus(false);
        engine.Frame();
        t.game.ReturnToApp();
    };
    // The first return after launch is skipped (the flag starts set).
    leaveAndReturn();
    engine.RunFor(1);
    EXPECT_EQ(t.ads->interShows, 0);
    EXPECT_FALSE(MediationManager::IsSkipResumeAds);

    MediationManager::IsSkipResumeAds = true;   // what the rate popup's store link does
    leaveAndReturn();
    engine.RunFor(1);
    EXPECT_EQ(t.ads->interShows, 0);

    leaveAndReturn();
    engine.RunFor(0.4);
    EXPECT_EQ(t.ads->interShows, 0);   // the check waits half a second
    engine.RunFor(0.2);
    EXPECT_EQ(t.ads->interShows, 1);
    EXPECT_EQ(t.ads->pauseReports, (std::vector<bool>{true, false, true, false, true, false}));

    // A banner click counts as leaving on purpose too.
    t.ads->Inter(&InterstitialListener::onClosed);
    t.ads->interReady = true;
    t.ads->BannerEvent(&BannerListener::onClicked);
    leaveAndReturn();
    engine.RunFor(1);
    EXPECT_EQ(t.ads->interShows, 1);
}

TEST(InterstitialsTest, NoReturnToAppShowBeforeTheFirstRaceOrWhenSwitchedOff) {
    struct Row { int played; bool resumeAds; };
    const Row rows[] = {{0, true}, {1, false}};
    for (const Row& row : rows) {
        AdsTestGame t;
        ASSERT_TRUE(t.booted);
        engine::PlayerPrefs::SetInt(Configs::IS_PLAYED, row.played);
        engine::PlayerPrefs::SetInt("resume_ads", row.resumeAds ? 1 : 0);
        MediationManager::IsSkipResumeAds = false;
        t.game.engine.SetFocus(false);
        t.game.engine.Frame();
        t.game.engine.SetFocus(true);
        t.game.engine.RunFor(1);
        EXPECT_EQ(t.ads->interShows, 0) << "IsPlayed " << row.played << ", resume_ads " << row.resumeAds;
    }
}
