// A simulated app-open ad network: loads answer after a latency, an opened ad reports its
// impression and revenue and closes after the same latency, like a user dismissing it.
#include "engine/core/MainThread.h"
#include "services/platform/MobileAdsService.h"

namespace QuillmoorSDK {

namespace {

// One ad can be shown once: Show marks it used and posts the events, which run in the order
// opened, impression, paid, closed. The tasks hold a shared pointer, so the ad survives until its
// closing event even if the caller lets go of it. Handlers are looked up when each event fires, so
// unset ones are skipped.
class LocalAppOpenAd : public IAppOpenAd, public std::enable_shared_from_this<LocalAppOpenAd> {
public:
    explicit LocalAppOpenAd(LocalMobileAdsOptions o) : _o(o) {}
    bool CanShowAd() const override { return !_destroyed && !_shown; }
    void Show() override {
        if (!CanShowAd()) return;
        // Set before the posted opening, so a second Show in the same frame does nothing. A failed
        // opening leaves it set as well, and another attempt needs a newly loaded ad.
        _shown = true;
        auto self = shared_from_this();
        engine::MainThread::PostDelayed(0, [self] {
            if (self->_o.failToOpen) {
                if (self->_events.onFullScreenFailed) self->_events.onFullScreenFailed("simulated failure to open");
                return;
            }
            if (self->_events.onFullScreenOpened) self->_events.onFullScreenOpened();
            if (self->_events.onImpressionRecorded) self->_events.onImpressionRecorded();
            // The amount is in millionths of the currency unit: 12500 / 1,000,000 = 0.0125.
            if (self->_events.onPaid) self->_events.onPaid(12500, "USD");   // 0.0125 USD
            engine::MainThread::PostDelayed(self->_o.latencySeconds, [self] {
                if (self->_events.onFullScreenClosed) self->_events.onFullScreenClosed();
            });
        });
    }
    void Destroy() override { _destroyed = true; }
    std::string ResponseInfo() const override { return "local_ads: app open ad (simulated)"; }
    std::string AdSourceName() const override { return "local_ads"; }
    std::string AdSourceId() const override { return "local-app-open-1"; }
    void SetEvents(AppOpenAdEvents events) override { _events = std::move(events); }

private:
    LocalMobileAdsOptions _o;
    AppOpenAdEvents _events;
    bool _destroyed = false;
    bool _shown = false;
};

// Holds a single app-state callback, which a later subscription replaces, and creates a new ad
// object for each load that is filled.
class LocalMobileAdsService : public IMobileAdsService {
public:
    explicit LocalMobileAdsService(LocalMobileAdsOptions o) : _o(o) {}
    void SubscribeAppState(std::function<void(AppState)> onChange) override {
        _onChange = std::move(onChange);
        if (_o.reportForeground) {
            // The posted task owns a copy of the callback and does not refer to the service, which
            // may be gone by the time it runs.
            auto cb = _onChange;
            engine::MainThread::Post([cb] { if (cb) cb(AppState::Foreground); });
        }
    }
    void UnsubscribeAppState() override { _onChange = nullptr; }
    void Initialize(std::function<void()> done) override { engine::MainThread::Post(std::move(done)); }
    void LoadAppOpenAd(const std::string& unitId,
                       std::function<void(std::shared_ptr<IAppOpenAd>, std::optional<std::string>)> done) override {
        _lastUnit = unitId;
        // The options are copied into the task for the same reason: a pending load does not depend
        // on this object's lifetime.
        const LocalMobileAdsOptions o = _o;
        engine::MainThread::PostDelayed(o.latencySeconds, [o, done] {
            // The callback gets either a null ad with an error or an ad with no error, so callers
            // can test either argument.
            if (!o.fill) done(nullptr, std::string("No fill"));
            else done(std::make_shared<LocalAppOpenAd>(o), std::nullopt);
        });
    }
    std::string LastRequestedUnit() const override { return _lastUnit; }

private:
    LocalMobileAdsOptions _o;
    std::function<void(AppState)> _onChange;
    std::string _lastUnit;
};

}  // namespace

std::shared_ptr<IMobileAdsService> MakeLocalMobileAdsService(LocalMobileAdsOptions options) {
    return std::make_shared<LocalMobileAdsService>(options);
}

}  // namespace QuillmoorSDK
