// The banner format: set-up and load on the mediation service (hidden at once while the launch
// waits for the app-open ad), retried loads with doubling delays, and the clicks that take the
// player out of the app (the next return shows no interstitial).
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace QuillmoorSDK {

class Banner : public engine::Component {
public:
    void InitializeBannerAds();
    void LoadBanner();
    // Nothing before set-up; display when true, hide when false.
    void ShowBanner(bool isEnable);
    bool IsInit() const { return _isInit; }
    int RetryAttempt() const { return _retryAttempt; }

    void BannerOnAdLoadedEvent();
    void BannerOnAdLoadFailedEvent(const std::string& error);
    void BannerOnAdClickedEvent();
    void BannerOnAdScreenPresentedEvent();
    void BannerOnAdScreenDismissedEvent();
    void BannerOnAdLeftApplicationEvent();

private:
    engine::Routine ReloadBanner(double seconds);

    bool _isInit = false;
    int _retryAttempt = 0;
    bool _handlersRegistered = false;   // set-up runs twice per launch; listen once
    engine::RoutineHandle _reload;
};

}  // namespace QuillmoorSDK
