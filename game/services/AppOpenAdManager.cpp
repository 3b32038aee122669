/*
 * Carries an app-open ad from load request to display and revenue report. InItAOA starts the ads
 * SDK and then requests an ad; once it arrives, its expiry is set, its handlers are attached, and
 * it is shown at once if the app is in the foreground and no ad has been displayed yet.
 * GameManager's wait flag decides whether showing still makes sense, and StopWait ends that wait
 * when ads are switched off, a load fails or the ad is closed. Paid events go to analytics, held
 * back until FirebaseManager is ready, and to the ad-revenue channel.
 */
#include "services/AppOpenAdManager.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "engine/core/Log.h"
#include "services/FirebaseManager.h"
#include "services/MediationManager.h"
#include "services/QM_Data.h"
#include "services/platform/Services.h"

using namespace QuillmoorSDK;

namespace {
constexpr double AD_LIFETIME = 4 * 3600.0;   // a loaded app-open ad may be shown for 4 hours
constexpr int MOBILE_ADS_NETWORK_KIND = 1;   // the attribution service's id of the mobile ads network

void StopWait() {
    if (GameManager* gm = GameManager::Instance()) gm->StopWaitOpenAd();
}
}  // namespace

void AppOpenAdManager::Configure(const Settings& settings) { _settings = settings; }

void AppOpenAdManager::Awake() {
    auto& ads = Services::MobileAds();
    ads.RaiseEventsOnMainThread(true);
    // The callback can run after this component is gone, so it holds a Ref and tests it before
    // use; the other callbacks here do the same.
    engine::Ref<AppOpenAdManager> self(this);
    ads.SubscribeAppState([self](AppState s) {
        if (self) self->OnAppStateChanged(s);
    });
    engine::DontDestroyOnLoad(gameObject());
    // Read before the key is set on the next line; the other way round, even a first launch would
    // find the key present.
    _isFirstOpen = !UserData::CheckUniqueKey(SavedKeys::IS_FIST_OPEN);
    UserData::SetUniqueKey(SavedKeys::IS_FIST_OPEN);
    engine::Log::Info("===> AOA Is First Open {}", _isFirstOpen);
}

void AppOpenAdManager::OnDestroy() { Services::MobileAds().UnsubscribeAppState(); }

void AppOpenAdManager::OnAppStateChanged(AppState state) {
    engine::Log::Info("AOA: app state changed to {}", state == AppState::Foreground ? "foreground" : "background");
    _isForeground = state == AppState::Foreground;
}

// _expireTime starts at 0, so this is false until an ad has loaded, and ShowAppOpenAd then
// requests a load instead of reporting "not ready".
bool AppOpenAdManager::IsAdTimeValid() const { return engine::Time::RealtimeSinceStartup() < _expireTime; }
bool AppOpenAdManager::IsAdAvailable() const { return _appOpenAd && _appOpenAd->CanShowAd() && IsAdTimeValid(); }

void AppOpenAdManager::InItAOA() {
    engine::Log::Info(" AOA: Initializing");
    engine::Ref<AppOpenAdManager> self(this);
    Services::MobileAds().Initialize([self] {
        if (!self) return;
        engine::Log::Info(" AOA: Mobile ads SDK initialized");
        self->LoadAppOpenAd();
    });
}

void AppOpenAdManager::LoadAppOpenAd() {
    // The previous ad is destroyed before its replacement is requested, so from here until the
    // callback IsAdAvailable is false.
    if (_appOpenAd) {
        _appOpenAd->Destroy();
        _appOpenAd.reset();
    }
    engine::Log::Info(" AOA: Loading the app open ad.");
    const std::string unit = _settings.AndroidUnitID.empty() ? _settings._testUnitId : _settings.AndroidUnitID;
    engine::Ref<AppOpenAdManager> self(this);
    Services::MobileAds().LoadAppOpenAd(unit, [self](std::shared_ptr<IAppOpenAd> ad, std::optional<std::string> error) {
        if (!self) return;
        if (!ad || error) {
            engine::Log::Info("app open ad failed to load an ad with error : {}", error.value_or("no ad"));
            StopWait();
            return;
        }
        engine::Log::Info("!===> AOA: App open ad loaded with response : {}", ad->ResponseInfo());
        // The lifetime counts from the end of the load, in real time: an ad loaded at second 20
        // may be shown until second 14420.
        self->_expireTime = engine::Time::RealtimeSinceStartup() + AD_LIFETIME;
        // Stored before RegisterEventHandlers, which uses _appOpenAd without a null check; the
        // handlers in turn go on before Show, so the opening event is not missed.
        self->_appOpenAd = ad;
        self->RegisterEventHandlers();
        if (self->_isForeground && !self->_isDisplayed && self->IsAdAvailable()) self->ShowAppOpenAd();
    });
}

void AppOpenAdManager::ShowAppOpenAd() {
    // Both switches come from the stored remote values. A refusal must also end the wait, because
    // no ad will open whose closing could end it.
    if (!QM_Data::GetBoolData("show_open_ads")) {
        StopWait();
        return;
    }
    if (_isFirstOpen && !QM_Data::GetBoolData("show_open_ads_first_open")) {
        StopWait();
        return;
    }
    if (IsAdAvailable()) {
        engine::Log::Info(" AOA: Showing app open ad.");
        GameManager* gm = GameManager::Instance();
        // An ad that arrives after the wait has ended is not shown over the running game; it stays
        // in _appOpenAd.
        if (gm && gm->IsWaitOpenAd) _appOpenAd->Show();
        else engine::Log::Info(" AOA: Loading done, cancel AOA");
        return;
    }
    if (IsAdTimeValid()) engine::Log::Info("!===> AOA: App open ad is not ready yet.");
    else LoadAppOpenAd();
}

void AppOpenAdManager::RegisterEventHandlers() {
    engine::Ref<AppOpenAdManager> self(this);
    AppOpenAdEvents events;
    events.onPaid = [self](long value, const std::string& currency) {
        if (!self) return;
        // A failure while reporting revenue is logged and stops here instead of escaping into the
        // ad service's callback.
        try {
            self->LogAdImpression(value, currency);
        } catch (const std::exception&) {
            engine::Log::Info("Somthing wrong with impression return");
        }
    };
    events.onImpressionRecorded = [] { engine::Log::Info("!===> AOA: App open ad recorded an impression."); };
    events.onClicked = [] { engine::Log::Info("!===> AOA: App open ad was clicked."); };
    events.onFullScreenOpened = [self] {
        engine::Log::Info("!===> AOA: App open ad full screen content opened.");
        if (!self) return;
        // Not cleared on closing, so a later load does not show its ad by itself.
        self->_isDisplayed = true;
        MediationManager::IsSkipResumeAds = true;
    };
    events.onFullScreenClosed = [] {
        engine::Log::Info("!===> AOA: App open ad full screen content closed.");
        StopWait();
    };
    events.onFullScreenFailed = [self](const std::string& error) {
        engine::Log::Info("!===> AOA: App open ad failed to open full screen content with error : {}", error);
        // The wait is not ended here: the new load either shows its ad or, on failure, calls
        // StopWait.
        if (self) self->LoadAppOpenAd();
    };
    _appOpenAd->SetEvents(std::move(events));
}

void AppOpenAdManager::LogAdImpression(long valueMicros, const std::string& currency) {
    // The amount arrives in millionths of the currency unit: 12500 becomes 0.0125.
    const double value = static_cast<double>(valueMicros) / 1'000'000.0;
    const std::string sourceName = _appOpenAd ? _appOpenAd->AdSourceName() : "";
    const std::string sourceId = _appOpenAd ? _appOpenAd->AdSourceId() : "";
    EventParams params{{"ad_platform", Services::MobileAds().NetworkName()},
                       {"ad_source", sourceName},
                       {"ad_unit_name", sourceId},
                       {"ad_format", std::string("Open Ads")},
                       {"value", value},
                       {"currency", currency}};
    if (FirebaseManager::IsReady) Services::Analytics().Send(AnalyticsChannel::Analytics, "ad_impression", params);
    else StartRoutine(SendFirebaseImpression(params));

    EventParams extra;
    for (auto& [k, v] : params) {
        // The revenue call gets the amount as a number already; in its extra parameters it is sent
        // as text.
        if (k == "value") extra.emplace_back(k, fmt::format("{}", value));
        else extra.emplace_back(k, v);
    }
    Services::Analytics().AdRevenue(sourceName, MOBILE_ADS_NETWORK_KIND, value, currency, extra);
    engine::Log::Info(" AOA: Log adRevenue - adSourceName {} - value {} - currencyCode {}", sourceName, value, currency);
}

// Takes the parameters by value, since the routine's frame must own them while it sleeps; it
// checks for readiness every 2 seconds.
engine::Routine AppOpenAdManager::SendFirebaseImpression(EventParams params) {
    while (!FirebaseManager::IsReady) co_await engine::WaitForSeconds(2);
    Services::Analytics().Send(AnalyticsChannel::Analytics, "ad_impression", params);
}
