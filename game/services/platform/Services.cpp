/*
 * Keeps one shared instance of each outside service in a file-level pointer and hands callers a
 * reference to it. A getter that finds its pointer empty copies the current settings into an
 * options struct and builds the local implementation; later calls skip that, so changed settings
 * take effect only once the pointer has been emptied. Replacing or resetting a service gives up
 * this file's ownership, so a reference obtained earlier must not be kept across those calls. The
 * pointers have no lock of their own.
 */
#include "services/platform/Services.h"

#include "core/GameSettings.h"
#include "core/SavedData.h"
#include "core/UserData.h"
#include "engine/core/Log.h"
#include "services/platform/OutboxAnalyticsService.h"

namespace QuillmoorSDK {

namespace {
std::shared_ptr<IRemoteConfigService> g_remote;
std::shared_ptr<IConsentService> g_consent;
std::shared_ptr<IMobileAdsService> g_mobileAds;
std::shared_ptr<IAnalyticsService> g_analytics;
std::shared_ptr<IAdMediationService> g_adMediation;
}  // namespace

IRemoteConfigService& Services::RemoteConfig() {
    if (!g_remote) {
        const GameSettings& s = GameSettings::Current();
        // Without a data directory the cache path stays empty, which keeps activated values in
        // memory only.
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
    if (!g_analytics) {
        const GameSettings& s = GameSettings::Current();
        if (!s.dataDir.empty()) {
            try {
                OutboxOptions o{s.dataDir + "/events.sqlite3", s.analyticsUploadUrl};
                UploadFormatFromName(s.analyticsUploadFormat, o.format);   // checked when the settings were read
                o.appVersion = WILDLANE_VERSION;
                // Runs per recorded event, not here; the IsOpen check comes first so that the
                // level is read only from open saved data.
                o.level = [] { return SavedData::IsOpen() ? UserData::CurrentLevel() : 0; };
                // The constructor throws before the assignment happens, so a failed open leaves
                // g_analytics null for the fallback below.
                g_analytics = std::make_shared<OutboxAnalyticsService>(std::move(o));
            } catch (const std::exception& e) {
                // The game plays on; this run's events are kept in memory only.
                engine::Log::Error("{}; events of this run are not stored", e.what());
            }
        }
        if (!g_analytics) g_analytics = MakeMemoryAnalyticsService();
    }
    return *g_analytics;
}

IAdMediationService& Services::AdMediation() {
    if (!g_adMediation) {
        const GameSettings& s = GameSettings::Current();
        LocalAdMediationOptions o;
        o.interstitialFill = s.adsInterstitialFill;
        o.rewardedFill = s.adsRewardedFill;
        o.rewardedGrant = s.adsRewardedGrant;
        // MobileAds() reads the same latency setting, so changing it affects both services.
        o.latencySeconds = s.adsLatencySeconds;
        g_adMediation = MakeLocalAdMediationService(o);
    }
    return *g_adMediation;
}

// Passing null to a setter empties the pointer, and the next getter call builds the local service
// again.
void Services::SetAnalytics(std::shared_ptr<IAnalyticsService> s) { g_analytics = std::move(s); }
void Services::SetRemoteConfig(std::shared_ptr<IRemoteConfigService> s) { g_remote = std::move(s); }
void Services::SetConsent(std::shared_ptr<IConsentService> s) { g_consent = std::move(s); }
void Services::SetMobileAds(std::shared_ptr<IMobileAdsService> s) { g_mobileAds = std::move(s); }
void Services::SetAdMediation(std::shared_ptr<IAdMediationService> s) { g_adMediation = std::move(s); }
void Services::Reset() {
    g_remote.reset();
    g_consent.reset();
    g_mobileAds.reset();
    // If this was the last owner, the outbox closes here and may wait up to shutdownWaitSeconds
    // for its last upload.
    g_analytics.reset();
    g_adMediation.reset();
}

}  // namespace QuillmoorSDK
