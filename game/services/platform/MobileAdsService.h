// The mobile ads service that serves app-open ads. Its events are raised on the main thread.
// The local implementation is a simulated network: whether an ad fills, how long a load takes
// and whether it opens are settings; an opened ad closes by itself after the latency.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace QuillmoorSDK {

enum class AppState { Background = 0, Foreground = 1 };

struct AppOpenAdEvents {
    std::function<void(long valueMicros, const std::string& currency)> onPaid;
    std::function<void()> onImpressionRecorded;
    std::function<void()> onClicked;
    std::function<void()> onFullScreenOpened;
    std::function<void()> onFullScreenClosed;
    std::function<void(const std::string& error)> onFullScreenFailed;
};

class IAppOpenAd {
public:
    virtual ~IAppOpenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual std::string ResponseInfo() const = 0;
    virtual std::string AdSourceName() const = 0;
    virtual std::string AdSourceId() const = 0;
    virtual void SetEvents(AppOpenAdEvents events) = 0;
};

class IMobileAdsService {
public:
    virtual ~IMobileAdsService() = default;
    virtual void RaiseEventsOnMainThread(bool) {}
    virtual void SubscribeAppState(std::function<void(AppState)> onChange) = 0;
    virtual void UnsubscribeAppState() = 0;
    virtual void Initialize(std::function<void()> done) = 0;
    // Answers with an ad, or with none and an error text.
    virtual void LoadAppOpenAd(const std::string& unitId,
                               std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<std::string> error)> done) = 0;
    virtual std::string NetworkName() const { return "local_ads"; }
    virtual std::string LastRequestedUnit() const = 0;
};

struct LocalMobileAdsOptions {
    bool fill = false;            // an app-open ad is available
    double latencySeconds = 0.5;  // real seconds before a load answers / a shown ad closes
    bool failToOpen = false;
    bool reportForeground = true; // reports "foreground" when subscribed (the app is in front)
};

std::shared_ptr<IMobileAdsService> MakeLocalMobileAdsService(LocalMobileAdsOptions options = {});

}  // namespace QuillmoorSDK
