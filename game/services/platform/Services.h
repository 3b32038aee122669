// The outside services the service layer talks to. Each is created on first use from the current
// GameSettings (the local implementations); tests and tools may install others first.
#pragma once
#include <memory>

#include "services/platform/AdMediationService.h"
#include "services/platform/AnalyticsService.h"
#include "services/platform/ConsentService.h"
#include "services/platform/MobileAdsService.h"
#include "services/platform/RemoteConfigService.h"

namespace QuillmoorSDK {

struct Services {
    static IRemoteConfigService& RemoteConfig();
    static IConsentService& Consent();
    static IMobileAdsService& MobileAds();
    static IAnalyticsService& Analytics();
    static IAdMediationService& AdMediation();

    static void SetRemoteConfig(std::shared_ptr<IRemoteConfigService> s);
    static void SetConsent(std::shared_ptr<IConsentService> s);
    static void SetMobileAds(std::shared_ptr<IMobileAdsService> s);
    static void SetAnalytics(std::shared_ptr<IAnalyticsService> s);
    static void SetAdMediation(std::shared_ptr<IAdMediationService> s);
    // Forgets every service (the next use creates the local ones from the settings again).
    static void Reset();
};

}  // namespace QuillmoorSDK
