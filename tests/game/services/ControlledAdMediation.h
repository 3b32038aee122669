// A mediation service whose answers the test chooses: it records what the game asks of it and
// raises the service's events on demand (through the same multicast listener lists as the local
// network). Plus AdsTestGame: the real game booted to the main scene on top of it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "../GameTestScene.h"
#include "engine/core/Time.h"
#include "services/MediationManager.h"
#include "services/platform/AdMediationService.h"
#include "services/platform/Services.h"

class ControlledAdMediation : public QuillmoorSDK::IAdMediationService {
public:
    void Initialize(const std::string&) override { ++initCalls; }
    void ValidateIntegration() override {}
    void SetConsent(bool) override {}
    void SetMetaData(const std::string&, const std::string&) override {}
    std::string Version() const override { return "controlled"; }
    void SetNetworkStateTracking(bool) override {}
    void OnApplicationPause(bool paused) override { pauseReports.push_back(paused); }
    std::string PlatformName() const override { return "test_mediation"; }

    void LoadInterstitial() override { loadTimes.push_back(engine::Time::GameTime()); }
    bool IsInterstitialReady() const override { return interReady; }
    void ShowInterstitial() override {
        ++interShows;
        interReady = false;
    }
    bool IsRewardedAvailable() const override { return rewardedAvailable; }
    void ShowRewarded() override {
        ++rewardedShows;
        rewardedAvailable = false;
    }
    void LoadBanner(QuillmoorSDK::BannerPosition) override { ++bannerLoads; }
    void DisplayBanner() override { bannerVisible = true; }
    void HideBanner() override {
        bannerVisible = false;
        ++bannerHides;
    }

    template <class Member, class... Args> void Inter(Member m, const Args&... a) { Raise(_interstitial, m, a...); }
    template <class Member, class... Args> void Reward(Member m, const Args&... a) { Raise(_rewarded, m, a...); }
    template <class Member, class... Args> void BannerEvent(Member m, const Args&... a) { Raise(_banner, m, a...); }
    void Impression(const QuillmoorSDK::ImpressionData& d) { RaiseImpression(d); }

    int initCalls = 0;
    std::vector<double> loadTimes;   // game time of every interstitial load request
    std::vector<bool> pauseReports;
    bool interReady = true;
    int interShows = 0;
    bool rewardedAvailable = true;
    int rewardedShows = 0;
    int bannerLoads = 0, bannerHides = 0;
    bool bannerVisible = false;
};

struct AdsTestGame {
    GameTestScene game{false};
    std::shared_ptr<ControlledAdMediation> ads = std::make_shared<ControlledAdMediation>();

    AdsTestGame() {
        QuillmoorSDK::Services::SetAdMediation(ads);
        game.engine.Scenes().LoadScene(0);
        booted = game.BootToMain();
    }
    QuillmoorSDK::MediationManager& Mediation() { return *QuillmoorSDK::MediationManager::Instance(); }
    // Names sent on a channel so far, in order.
    static std::vector<std::string> Names(QuillmoorSDK::AnalyticsChannel channel) {
        std::vector<std::string> out;
        for (auto& e : QuillmoorSDK::Services::Analytics().Sent())
            if (e.channel == channel) out.push_back(e.name);
        return out;
    }
    static int Count(QuillmoorSDK::AnalyticsChannel channel, const std::string& name) {
        int n = 0;
        for (auto& s : Names(channel)) n += s == name;
        return n;
    }

    bool booted = false;
};
