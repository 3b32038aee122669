// The ad mediation service behind MediationManager: banner, interstitial and rewarded video, and
// the impression reports with revenue. Events are multicast (every added listener hears every
// event, as with the real service, so a second registration doubles every event) and are always
// raised on the engine's main thread. The local implementation is a simulated network whose fill,
// latency and rewarded outcome are settings.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillmoorSDK {

enum class BannerPosition : int { TOP = 1, BOTTOM = 2 };

// One paid impression as the service reports it.
struct ImpressionData {
    std::string adNetwork;       // the network that served the ad
    std::string instanceName;    // the placement's instance name
    std::string adUnit;          // the ad-unit kind: "banner", "interstitial", "rewarded_video"
    std::string instanceId;
    std::optional<double> revenue;   // currency units (USD); absent when the network sent none
};

struct InterstitialListener {
    std::function<void()> onReady;
    std::function<void(const std::string& error)> onLoadFailed;
    std::function<void()> onOpened;
    std::function<void()> onClicked;
    std::function<void()> onShowSucceeded;
    std::function<void(const std::string& error)> onShowFailed;
    std::function<void()> onClosed;
};

struct RewardedListener {
    std::function<void()> onOpened;
    std::function<void()> onClosed;
    std::function<void()> onAvailable;
    std::function<void()> onUnavailable;
    std::function<void(const std::string& error)> onShowFailed;
    std::function<void(const std::string& rewardName, int amount)> onRewarded;
    std::function<void()> onClicked;
};

struct BannerListener {
    std::function<void()> onLoaded;
    std::function<void(const std::string& error)> onLoadFailed;
    std::function<void()> onClicked;
    std::function<void()> onScreenPresented;
    std::function<void()> onScreenDismissed;
    std::function<void()> onLeftApplication;
};

class IAdMediationService {
public:
    virtual ~IAdMediationService() = default;

    virtual void Initialize(const std::string& appKey) = 0;
    virtual void ValidateIntegration() = 0;   // diagnostic only
    virtual void SetConsent(bool consent) = 0;
    virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
    virtual std::string Version() const = 0;
    virtual void SetNetworkStateTracking(bool enabled) = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual std::string PlatformName() const = 0;   // the mediation platform's name (impression reports)

    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial() = 0;

    // Rewarded videos load by themselves once the service is initialised.
    virtual bool IsRewardedAvailable() const = 0;
    virtual void ShowRewarded() = 0;

    virtual void LoadBanner(BannerPosition position) = 0;   // adaptive smart size
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;

    void AddInitCompletedListener(std::function<void()> l) { _initCompleted.push_back(std::move(l)); }
    void AddImpressionListener(std::function<void(const ImpressionData&)> l) { _impression.push_back(std::move(l)); }
    void AddInterstitialListener(InterstitialListener l) { _interstitial.push_back(std::move(l)); }
    void AddRewardedListener(RewardedListener l) { _rewarded.push_back(std::move(l)); }
    void AddBannerListener(BannerListener l) { _banner.push_back(std::move(l)); }

protected:
    // Calls `member` of every listener that set it. Works on a copy: a handler may add listeners.
    template <class Listener, class Member, class... Args>
    static void Raise(const std::vector<Listener>& listeners, Member member, const Args&... args) {
        const auto copy = listeners;
        for (const auto& l : copy)
            if (l.*member) (l.*member)(args...);
    }
    void RaiseInitCompleted() {
        const auto copy = _initCompleted;
        for (auto& l : copy) l();
    }
    void RaiseImpression(const ImpressionData& data) {
        const auto copy = _impression;
        for (auto& l : copy) l(data);
    }

    std::vector<std::function<void()>> _initCompleted;
    std::vector<std::function<void(const ImpressionData&)>> _impression;
    std::vector<InterstitialListener> _interstitial;
    std::vector<RewardedListener> _rewarded;
    std::vector<BannerListener> _banner;
};

struct LocalAdMediationOptions {
    bool interstitialFill = true;   // an interstitial load succeeds
    bool rewardedFill = true;       // a rewarded video becomes available
    bool rewardedGrant = true;      // a shown rewarded video grants its reward before closing
    double latencySeconds = 0.5;    // real seconds to load an ad, and for a shown ad to close
    double revenue = 0.01;          // USD reported per impression
};

std::shared_ptr<IAdMediationService> MakeLocalAdMediationService(LocalAdMediationOptions options = {});

}  // namespace QuillmoorSDK
