// The app-open ad at launch through the real game on the simulated mobile ads network: which
// switches let it show, an ad that loads after the wait is not shown, the test unit fallback,
// and the test-device id's MD5 digits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../GameTestScene.h"
#include "core/GameSettings.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AppOpenAdManager.h"
#include "services/UMPManager.h"

using namespace QuillmoorSDK;

namespace {
struct LaunchResult {
    bool displayed = false;
    bool waitEnded = false;
    double waitEndedAt = 0;   // s since launch
    std::string requestedUnit, testUnit;
    bool cancelled = false;   // logged " AOA: Loading done, cancel AOA"
};

// One launch with these remote switches and an app-open ad that fills after `latency` s.
LaunchResult Launch(bool firstOpen, bool showOpenAds, bool showFirstOpen, double latency, double runFor) {
    const auto file = std::filesystem::temp_directory_path() / ("wildlane-aoa-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file) << "{\"show_open_ads\": " << (showOpenAds ? "true" : "false")
                        << ", \"show_open_ads_first_open\": " << (showFirstOpen ? "true" : "false") << "}";
    GameSettings::Current() = GameSettings{};
    GameSettings::Current().remoteConfigFile = file.string();
    LaunchResult r;
    {
        GameTestScene game(false);
        LocalMobileAdsOptions ads;
        ads.fill = true;
        ads.latencySeconds = latency;
        Services::SetMobileAds(MakeLocalMobileAdsService(ads));
        if (!firstOpen) engine::PlayerPrefs::SetInt("IsFirstOpen", 1);
        engine::Log::StartCapture();
        game.engine.Scenes().LoadScene(0);
        game.engine.RunUntil([&] { return !GameManager::Instance()->IsWaitOpenAd; }, runFor);
        r.waitEnded = !GameManager::Instance()->IsWaitOpenAd;
        r.waitEndedAt = engine::Time::RealtimeSinceStartup();
        game.engine.RunFor(runFor - r.waitEndedAt);
        r.cancelled = engine::Log::Contains(" AOA: Loading done, cancel AOA");
        engine::Log::StopCapture();
        auto* aoa = game.engine.FindObjectOfType<AppOpenAdManager>();
        r.displayed = aoa->IsDisplayed();
        r.requestedUnit = Services::MobileAds().LastRequestedUnit();
        r.testUnit = aoa->GetSettings()._testUnitId;
    }
    GameSettings::Current() = GameSettings{};
    std::filesystem::remove(file);
    return r;
}
}  // namespace

TEST(AppOpenAdTest, SwitchesDecideWhetherTheLaunchAdShowsAndTheWaitEndsWithTheLoad) {
    struct Row { bool firstOpen, showOpenAds, showFirstOpen, displayed; };
    const Row rows[] = {
        {true, true, false, false},   // first launch, not allowed on the first open
        {false, false, true, false},  // app-open ads switched off
        {false, true, false, true},   // a later launch: shown, the wait ends when it closes
        {true, true, true, true},
    };
    for (const Row& row : rows) {
        const LaunchResult r = Launch(row.firstOpen, row.showOpenAds, row.showFirstOpen, 1.0, 4);
        SCOPED_TRACE(testing::Message() << "first " << row.firstOpen << " show " << row.showOpenAds << " first-open " << row.showFirstOpen);
        EXPECT_EQ(r.displayed, row.displayed);
        EXPECT_TRUE(r.waitEnded);
        // Not shown: the wait ends at the load (1 s); shown: when the ad closes one latency later.
        EXPECT_LT(r.waitEndedAt, row.displayed ? 3.0 : 1.5);
        EXPECT_GT(r.waitEndedAt, row.displayed ? 1.5 : 0.9);
    }
}

TEST(AppOpenAdTest, AnAdLoadingAfterTheWaitEndedIsNotShown) {
    const LaunchResult r = Launch(false, true, true, 12.0, 14);
    EXPECT_TRUE(r.waitEnded);
    EXPECT_GT(r.waitEndedAt, 9.9);   // the game manager's own 10 s limit ended it
    EXPECT_TRUE(r.cancelled);
    EXPECT_FALSE(r.displayed);
}

TEST(AppOpenAdTest, AnEmptyUnitIdRequestsThePublishedTestUnit) {
    const LaunchResult r = Launch(false, false, false, 0.5, 2);
    EXPECT_FALSE(r.testUnit.empty());
    EXPECT_EQ(r.requestedUnit, r.testUnit);
}

TEST(AppOpenAdTest, Md5KeepsBytesBelowSixteenAsTwoDigits) {
    struct Row { const char* text; const char* md5; };
    // The RFC 1321 examples: one-block, two-block (62 bytes: the length no longer fits) and
    // multi-block messages.
    const Row rows[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"}, {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
                        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
                        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                         "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const Row& row : rows) EXPECT_EQ(UMPManager::Utility::Md5Sum(row.text), row.md5);
    GameTestScene game(false);
    game.Platform().deviceId = "";
    EXPECT_EQ(UMPManager::GetTestDeviceId(), "D41D8CD98F00B204E9800998ECF8427E");
}
