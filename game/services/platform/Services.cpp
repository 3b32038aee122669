#include "services/platform/Services.h"

#include "core/GameSettings.h"

namespace QuillmoorSDK {

namespace {
std::shared_ptr<IRemoteConfigService> g_remote;
std::shared_ptr<IConsentService> g_consent;
std::shared_ptr<IMobileAdsService> g_mobileAds;
std::shared_ptr<IAnalyticsService> g_analytics;
}  // namespace

IRemoteConfigService& Services::RemoteConfig() {
    if (!g_remote) {
        const GameSettings& s = GameSettings::Current();
        RemoteConfigSource source{s.remoteConfigUrl, s.remoteConfigFile,
                                  s.dataDir.empty() ? std::string() : s.dataDir + "/remote_config_cache.json"};
        g_remote = MakeLocalRemoteConfigService(source);
    }
    return *g_remote;
}

IConsentService& Services::Consent() {
    if (!g_consent) g_consent = MakeLocalConsentService();
    return *g_consent;
}

IMobileAdsService& Services::MobileAds() {
    if (!g_mobileAds) {
        const GameSettings& s = GameSettings::Current();
        LocalMobileAdsOptions o;
        o.fill = s.adsAppOpenFill;
        o.latencySeconds = s.adsLatencySeconds;
        g_mobileAds = MakeLocalMobileAdsService(o);
    }
    return *g_mobileAds;
}

IAnalyticsService& Services::Analytics() {
    if (!g_analytics) g_analytics = MakeMemoryAnalyticsService();
    return *g_analytics;
}

void Services::SetAnalytics(std::shared_ptr<IAnalyticsService> s) { g_analytics = std::move(s); }
void Services::SetRemoteConfig(std::shared_ptr<IRemoteConfigService> s) { g_remote = std::move(s); }
void Services::SetConsent(std::shared_ptr<IConsentService> s) { g_consent = std::move(s); }
void Services::SetMobileAds(std::shared_ptr<IMobileAdsService> s) { g_mobileAds = std::move(s); }
void Services::Reset() {
    g_remote.reset();
    g_consent.reset();
    g_mobileAds.reset();
    g_analytics.reset();
}

}  // namespace QuillmoorSDK
