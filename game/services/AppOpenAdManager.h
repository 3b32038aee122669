// Loads one app-open ad at launch and shows it while the game manager still holds the loading
// screen; reports its revenue; tells the game manager when to stop waiting.
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "services/platform/AnalyticsService.h"
#include "services/platform/MobileAdsService.h"

class AppOpenAdManager : public engine::Component {
public:
    void InItAOA();
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    bool IsAdTimeValid() const;
    bool IsAdAvailable() const;

    // The ad units, handed over once (Configure) by the load scene.
    struct Settings {
        std::string _testUnitId = "local-test/app-open";   // the mobile ads service's published test unit for app-open ads
        std::string AndroidUnitID;   // empty: the test unit is used
        std::string IOSUnitID;       // not used on this platform
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    bool IsDisplayed() const { return _isDisplayed; }
    bool IsFirstOpen() const { return _isFirstOpen; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnAppStateChanged(QuillmoorSDK::AppState state);
    void RegisterEventHandlers();
    void LogAdImpression(long valueMicros, const std::string& currency);
    engine::Routine SendFirebaseImpression(QuillmoorSDK::EventParams params);

    Settings _settings;
    double _expireTime = 0;   // real seconds since start; the loaded ad may be shown until then
    std::shared_ptr<QuillmoorSDK::IAppOpenAd> _appOpenAd;
    bool _isDisplayed = false;
    bool _isForeground = false;
    bool _isFirstOpen = false;
};
