// A simulated ad mediation network inside the game. Loads answer after the latency with a fill or
// a "No fill"; a shown full-screen ad opens on the next frame, reports its paid impression and
// closes after the latency, like a player dismissing it; a rewarded video grants its reward just
// before it closes (or closes without one when granting is off) and the next one loads by itself.
// Every event is posted to the main thread.
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "services/platform/AdMediationService.h"

namespace QuillmoorSDK {

namespace {

constexpr const char* NETWORK = "local_network";

// Each ad kind is a small state machine of flags, changed by the public calls and by delayed
// tasks. The tasks hold a shared pointer to the service, so it outlives its pending work; this
// requires that the object is owned by a shared_ptr, as the factory ensures.
class LocalAdMediationService : public IAdMediationService, public std::enable_shared_from_this<LocalAdMediationService> {
public:
    explicit LocalAdMediationService(LocalAdMediationOptions o) : _o(o) {}

    void Initialize(const std::string& appKey) override {
        if (appKey.empty()) engine::Log::Warning("ad mediation: empty application key; the simulated network serves anyway");
        // A repeated call is ignored, otherwise listeners would hear a second completion and a
        // second rewarded load would run beside the first.
        if (_initialized) return;
        _initialized = true;
        auto self = shared_from_this();
        // Even with no delay the work is posted, so listeners added right after Initialize returns
        // still hear the completion. It is raised before the first rewarded load starts.
        Later(0, [self] {
            self->RaiseInitCompleted();
            self->LoadRewarded();
        });
    }
    void ValidateIntegration() override { engine::Log::Info("ad mediation: simulated network, nothing to validate"); }
    void SetConsent(bool consent) override { _consent = consent; }
    void SetMetaData(const std::string& key, const std::string& value) override {
        engine::Log::Info("ad mediation: meta-data {} = {}", key, value);
    }
    std::string Version() const override { return "local-1.0"; }
    void SetNetworkStateTracking(bool enabled) override { _tracking = enabled; }
    void OnApplicationPause(bool paused) override { _paused = paused; }
    std::string PlatformName() const override { return "local_mediation"; }

    void LoadInterstitial() override {
        // A call while an ad is loading or ready is dropped without any event, so a caller must
        // not wait for an answer to it.
        if (_interReady || _interLoading) return;   // one ad at a time, as a real network
        _interLoading = true;
        auto self = shared_from_this();
        Later(_o.latencySeconds, [self] {
            // The flag is cleared before listeners are told, so a failure handler may call
            // LoadInterstitial again straight away.
            self->_interLoading = false;
            if (!self->_o.interstitialFill) {
                Raise(self->_interstitial, &InterstitialListener::onLoadFailed, std::string("No fill"));
                return;
            }
            // Set before onReady, so a handler that shows the ad at once finds it ready.
            self->_interReady = true;
            Raise(self->_interstitial, &InterstitialListener::onReady);
        });
    }
    bool IsInterstitialReady() const override { return _interReady; }
    void ShowInterstitial() override {
        auto self = shared_from_this();
        if (!_interReady) {
            Later(0, [self] { Raise(self->_interstitial, &InterstitialListener::onShowFailed, std::string("No ad ready")); });
            return;
        }
        // The ad is used up here, not when it opens: a second show in the same frame gets "No ad
        // ready", and the next load may begin while this ad is still open.
        _interReady = false;
        Later(0, [self] {
            Raise(self->_interstitial, &InterstitialListener::onOpened);
            Raise(self->_interstitial, &InterstitialListener::onShowSucceeded);
            self->RaiseImpression(self->Impression("interstitial", "Interstitial_Default", "2"));
            // The closing delay counts from the opening, so with the default 0.5 the ad closes
            // half a second after onOpened.
            Later(self->_o.latencySeconds, [self] { Raise(self->_interstitial, &InterstitialListener::onClosed); });
        });
    }

    bool IsRewardedAvailable() const override { return _rewardedAvailable; }
    void ShowRewarded() override {
        auto self = shared_from_this();
        if (!_rewardedAvailable) {
            Later(0, [self] { Raise(self->_rewarded, &RewardedListener::onShowFailed, std::string("No ad available")); });
            return;
        }
        // Cleared at once so that one loaded video cannot be shown twice; listeners hear
        // onUnavailable from the posted task, just before onOpened.
        _rewardedAvailable = false;
        Later(0, [self] {
            Raise(self->_rewarded, &RewardedListener::onUnavailable);
            Raise(self->_rewarded, &RewardedListener::onOpened);
            self->RaiseImpression(self->Impression("rewarded_video", "Rewarded_Default", "3"));
            // With the default latency of 0.5 the reward and the close come 0.5 seconds after
            // opening, and the next video is available 0.5 seconds later, at 1.0. The reward must
            // precede onClosed for listeners that settle the result on closing.
            Later(self->_o.latencySeconds, [self] {
                if (self->_o.rewardedGrant) Raise(self->_rewarded, &RewardedListener::onRewarded, std::string("Reward"), 1);
                Raise(self->_rewarded, &RewardedListener::onClosed);
                self->LoadRewarded();
            });
        });
    }

    void LoadBanner(BannerPosition position) override {
        _bannerPosition = position;
        auto self = shared_from_this();
        Later(_o.latencySeconds, [self] {
            self->_bannerLoaded = true;
            Raise(self->_banner, &BannerListener::onLoaded);
            // Covers a banner displayed before its load finished: DisplayBanner reported nothing
            // then, so the impression is counted here. When the load finishes first, DisplayBanner
            // counts it instead.
            if (self->_bannerVisible) self->RaiseImpression(self->Impression("banner", "Banner_Default", "1"));
        });
    }
    // A loaded banner coming into view is one paid impression.
    void DisplayBanner() override {
        if (_bannerLoaded && !_bannerVisible) RaiseImpression(Impression("banner", "Banner_Default", "1"));
        _bannerVisible = true;
    }
    // The banner stays loaded, so displaying it again needs no new load and counts as another
    // impression.
    void HideBanner() override { _bannerVisible = false; }

private:
    static void Later(double seconds, std::function<void()> work) { engine::MainThread::PostDelayed(seconds, std::move(work)); }

    // Runs after initialisation and after each closed video. With fill off it only reports
    // onUnavailable and schedules no retry.
    void LoadRewarded() {
        auto self = shared_from_this();
        Later(_o.latencySeconds, [self] {
            if (!self->_o.rewardedFill) {
                Raise(self->_rewarded, &RewardedListener::onUnavailable);
                return;
            }
            self->_rewardedAvailable = true;
            Raise(self->_rewarded, &RewardedListener::onAvailable);
        });
    }

    // Revenue is filled in from the options, so simulated impressions always carry a value, even
    // when it is 0.
    ImpressionData Impression(const char* unit, const char* instance, const char* id) const {
        return ImpressionData{NETWORK, instance, unit, id, _o.revenue};
    }

    LocalAdMediationOptions _o;
    bool _initialized = false;
    bool _consent = false;
    bool _tracking = false;
    bool _paused = false;
    bool _interReady = false;
    bool _interLoading = false;
    bool _rewardedAvailable = false;
    bool _bannerLoaded = false;
    bool _bannerVisible = false;
    BannerPosition _bannerPosition = BannerPosition::BOTTOM;
};

}  // namespace

std::shared_ptr<IAdMediationService> MakeLocalAdMediationService(LocalAdMediationOptions options) {
    return std::make_shared<LocalAdMediationService>(options);
}

}  // namespace QuillmoorSDK
