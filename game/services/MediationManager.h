// The game's single entry to ads: initialises the mediation service, owns the three formats on its
// own object (Banner, Interstitials, Rewarded), shows an interstitial when the player comes back
// to the app, tracks whether a full-screen ad is on screen, and turns each paid impression into an
// "ad_impression" analytics event (queued until the analytics service is ready) and an attribution
// revenue report.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "services/Banner.h"
#include "services/Interstitials.h"
#include "services/QM_Singleton.h"
#include "services/Rewarded.h"
#include "services/platform/AdMediationService.h"
#include "services/platform/AnalyticsService.h"

namespace QuillmoorSDK {

class MediationManager : public QM_Singleton<MediationManager> {
public:
    static const char* TypeName() { return "MediationManager"; }
    static constexpr int MEDIATION_NETWORK_KIND = 2;   // the attribution service's id of this mediation network
    static constexpr double RESUME_CHECK_DELAY = 0.5;  // s of game time after regaining focus

    static inline engine::Event<bool> onAdsStateChange;   // raised when IsShowingAds changes
    static inline bool IsShowingAds = false;              // a full-screen ad is on screen
    static inline bool IsSkipResumeAds = false;           // skip the next return-to-app interstitial once
    bool IsShowBanner = false;                            // the last banner request was to show it

    // The load scene's settings, handed over once (Configure).
    struct Settings {
        std::string APP_KEY;   // the mediation application key
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    // The interstitial format, found on this object when it is created (none before).
    Interstitials* InterAd() const { return _interAd.Get(); }

    BannerPosition BANNER_POSITION() const { return _bannerPosition; }

    void InitializeMediation();
    // callback(true) after the ad closes, (false) when not ready or it failed to show; no callback
    // when paced out or not set up.
    void ShowInterstitials(bool isResume, std::function<void(bool)> callback);
    // callback(true) when the reward is granted; (false) when no ad, a failed show, or a close
    // before the reward (a true may still follow).
    void ShowRewarded(std::function<void(bool)> callback);
    void ResetInterTimer();
    void ShowBanner(bool isEnable);
    void ToggleIsShowingAds(bool isShowing);
    void LogAdRevenue(const std::string& network, int networkKind, double revenue, const std::string& currency,
                      const EventParams& extra);

    bool IsInitialized() const { return _interAd && _interAd->IsInit(); }
    float InterTimer() const { return _interAd ? _interAd->TimeInter() : 0.f; }
    // Impression reports waiting for the analytics service.
    const std::vector<EventParams>& PendingImpressions() const { return _listTempImpressionData; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine CheckResumeAds();
    void ImpressionDataReadyEvent(const ImpressionData& data);
    void LogAdImpression(const EventParams& params);
    void SendQueuedImpressions();

    Settings _settings;
    engine::Ref<Interstitials> _interAd;   // the formats, found on this object when it is created
    engine::Ref<Rewarded> _rewardAd;
    engine::Ref<Banner> _bannerAd;
    std::vector<EventParams> _listTempImpressionData;
    BannerPosition _bannerPosition = BannerPosition::BOTTOM;
    engine::RoutineHandle _checkResume;
};

}  // namespace QuillmoorSDK
