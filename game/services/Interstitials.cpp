// Interstitial requests and the mediation service's interstitial events.
#include "services/Interstitials.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "services/MediationManager.h"
#include "services/QM_Config.h"
#include "services/QM_Data.h"
#include "services/QM_Utils.h"
#include "services/SDKManager.h"
#include "services/platform/Services.h"

namespace QuillmoorSDK {

namespace {
void SetShowing(bool showing) {
    if (MediationManager* m = MediationManager::Instance()) m->ToggleIsShowingAds(showing);
}
}  // namespace

// Attempt 1 gives 2 s, attempt 2 gives 4 s and attempt 3 gives 8 s; from MAX_RETRY_EXPONENT on,
// the delay stays constant. Banner uses the same schedule.
double Interstitials::RetryDelay(int retryAttempt) { return std::pow(2.0, std::min(MAX_RETRY_EXPONENT, retryAttempt)); }

void Interstitials::InitializeInterstitialAds() {
    // A second set-up must not add the listeners again, or one closed ad would be handled twice.
    // The load below still runs.
    if (!_handlersRegistered) {
        _handlersRegistered = true;
        engine::Ref<Interstitials> self(this);
        InterstitialListener l;
        l.onReady = [self] { if (self) self->InterstitialOnAdReadyEvent(); };
        l.onLoadFailed = [self](const std::string& e) { if (self) self->InterstitialOnAdLoadFailed(e); };
        l.onOpened = [self] { if (self) self->InterstitialOnAdOpenedEvent(); };
        l.onClicked = [self] { if (self) self->InterstitialOnAdClickedEvent(); };
        l.onShowSucceeded = [self] { if (self) self->InterstitialOnAdShowSucceededEvent(); };
        l.onShowFailed = [self](const std::string& e) { if (self) self->InterstitialOnAdShowFailedEvent(e); };
        l.onClosed = [self] { if (self) self->InterstitialOnAdClosedEvent(); };
        Services::AdMediation().AddInterstitialListener(std::move(l));
    }
    QM_Utils::Log("Initialize InterstitialAds");
    _isInit = true;
    LoadInterstitial();
}

void Interstitials::LoadInterstitial() { Services::AdMediation().LoadInterstitial(); }

void Interstitials::Update() {
    // Time before set-up does not count toward the interval between ads.
    if (_isInit) _timeInter += engine::Time::DeltaTime();
}

// callBack gets true after the ad closes, and false if none is ready or showing fails. It is not
// called when the request is turned away before set-up or by the interval.
void Interstitials::ShowInterstitial(bool isResume, std::function<void(bool)> callBack) {
    if (!_isInit) return;
    const int interval = QM_Data::GetIntData(QM_Config::FIREBASE_ADS_INTER_TIME);
    // A resume request skips the interval but not the set-up check. With an interval of 30 and
    // 12.5 s counted, a normal request is refused with 17.5 s left; at exactly 30 it passes.
    if (_timeInter < static_cast<float>(interval) && !isResume) {
        // Whole seconds read as such ("20"), otherwise two decimals; float steps do not show.
        const double left = std::round((interval - static_cast<double>(_timeInter)) * 100.0) / 100.0;
        QM_Utils::Log(fmt::format("Interstitial threshold not reacherd {0} sec left", left));
        return;
    }
    // Sent once the interval allows an ad, even if none turns out to be ready.
    SDKManager::PushAFEvent(QM_Config::AF_INTER_ELIGIBLE);
    // Kept until the ad's close or failure event, which arrives after this method has returned.
    _callBack = std::move(callBack);
    IAdMediationService& ads = Services::AdMediation();
    if (ads.IsInterstitialReady()) {
        // Set before the show call, so the flag is already up when the ad's events arrive.
        SetShowing(true);
        ads.ShowInterstitial();
        return;
    }
    InvokeCallBack(false);
    QM_Utils::Log("Interstitial Ad not ready");
}

void Interstitials::InvokeCallBack(bool result) {
    // The member is emptied before the call, so each request is answered at most once and a
    // callback that asks for another ad can store its own without losing it.
    auto callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack) callBack(result);
}

void Interstitials::InterstitialOnAdReadyEvent() {
    _retryAttempt = 0;
    SDKManager::PushAFEvent(QM_Config::AF_INTER_API_CALLED);
}

void Interstitials::InterstitialOnAdLoadFailed(const std::string& error) {
    ++_retryAttempt;
    const double delay = RetryDelay(_retryAttempt);
    QM_Utils::Log(fmt::format("Interstitial load failed ({0}); retry {1} in {2} s", error, _retryAttempt, delay));
    // Only the newest retry stays scheduled.
    if (_retry) StopRoutine(_retry);
    _retry = StartRoutine(RetryLoad(delay));
}

engine::Routine Interstitials::RetryLoad(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared before loading, so a handle stored by a failure during that call is not overwritten.
    _retry = {};
    LoadInterstitial();
}

void Interstitials::InterstitialOnAdOpenedEvent() {
    SDKManager::PushAFEvent(QM_Config::AF_INTER_DISPLAYED);
    const int count = QM_Data::AFInterDisplayedTime() + 1;
    QM_Data::SetAFInterDisplayedTime(count);
    QM_Utils::Log(fmt::format("ads inters displayed count {0}", count));
    // The third display also sends "af_inters_displayed_3_times". Past MAX_NUMBERED_EVENTS only
    // the general event goes out, though the count keeps rising.
    if (count <= MAX_NUMBERED_EVENTS) SDKManager::PushAFEvent(fmt::format("af_inters_displayed_{0}_times", count));
}

void Interstitials::InterstitialOnAdShowFailedEvent(const std::string& error) {
    QM_Utils::Log("Interstitial show failed: " + error, LogKind::Warning);
    // _timeInter is left alone, so a failed show does not make the player's next ad wait a full
    // interval.
    InvokeCallBack(false);
    SetShowing(false);
    // A failed show may have used the ad up; without a new load no interstitial would come again.
    if (!Services::AdMediation().IsInterstitialReady()) LoadInterstitial();
}

void Interstitials::InterstitialOnAdClosedEvent() {
    _retryAttempt = 0;
    // The next ad is requested first, giving it the whole interval to load.
    LoadInterstitial();
    InvokeCallBack(true);
    // The interval runs from the close, not the opening, so time spent watching does not count.
    _timeInter = 0;
    // Comes after the callback, which therefore still runs with the showing flag set.
    SetShowing(false);
}

void Interstitials::InterstitialOnAdClickedEvent() { QM_Utils::Log("Interstitial clicked"); }
void Interstitials::InterstitialOnAdShowSucceededEvent() { QM_Utils::Log("Interstitial show succeeded"); }

}  // namespace QuillmoorSDK
