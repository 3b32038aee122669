// Rewarded-video requests and the mediation service's rewarded events.
#include "services/Rewarded.h"

#include "core/IScreens.h"
#include "core/Strings.h"
#include "services/MediationManager.h"
#include "services/QM_Config.h"
#include "services/QM_Utils.h"
#include "services/SDKManager.h"
#include "services/platform/Services.h"

namespace QuillmoorSDK {

namespace {
// Does nothing when there is no manager to ask for, as after the manager's destruction. Repeating
// the current state is harmless, since ToggleIsShowingAds ignores it.
void SetShowing(bool showing) {
    if (MediationManager* m = MediationManager::Instance()) m->ToggleIsShowingAds(showing);
}
}  // namespace

void Rewarded::InitializeRewardedAds() {
    // A second listener would make each ad event run its handler twice.
    if (!_handlersRegistered) {
        _handlersRegistered = true;
        // The listener holds a Ref that is tested on each event, so events arriving after this
        // component is gone are ignored.
        engine::Ref<Rewarded> self(this);
        RewardedListener l;
        l.onOpened = [self] { if (self) self->RewardedVideoOnAdOpenedEvent(); };
        l.onClosed = [self] { if (self) self->RewardedVideoOnAdClosedEvent(); };
        l.onAvailable = [self] { if (self) self->RewardedVideoOnAdAvailable(); };
        l.onUnavailable = [self] { if (self) self->RewardedVideoOnAdUnavailable(); };
        l.onShowFailed = [self](const std::string& e) { if (self) self->RewardedVideoOnAdShowFailedEvent(e); };
        l.onRewarded = [self](const std::string& name, int amount) { if (self) self->RewardedVideoOnAdRewardedEvent(name, amount); };
        l.onClicked = [self] { if (self) self->RewardedVideoOnAdClickedEvent(); };
        Services::AdMediation().AddRewardedListener(std::move(l));
    }
    QM_Utils::Log("Initialize RewardedAds");
    _isInit = true;
}

void Rewarded::ShowRewarded(std::function<void(bool)> callBack) {
    if (!_isInit) return;
    // Replaces whatever callback was kept, so an earlier request still waiting gets no further
    // answer.
    _callBack = std::move(callBack);
    SDKManager::PushAFEvent(QM_Config::AF_REWARD_ELIGIBLE);
    IAdMediationService& ads = Services::AdMediation();
    if (ads.IsRewardedAvailable()) {
        // Set before the show call so that a focus change during the ad does not start the
        // return-to-app check, and so that a failure reported from within the call can still clear
        // it.
        SetShowing(true);
        ads.ShowRewarded();
        return;
    }
    QM_Utils::Log("Rewarded Ad not ready");
    if (IScreens* screens = IScreens::Find()) screens->ShowToast(Strings::Get(NO_ADS_TOAST));
    InvokeCallBack(false);
}

void Rewarded::InvokeCallBack(bool result) {
    if (!_callBack) return;
    auto callBack = _callBack;   // a copy: the callee may make a new request
    // Cleared before the call, because clearing afterwards would wipe a request the callee has
    // just made. With reward then close, true is answered and the close finds no callback. With
    // close then reward, false is answered first and true follows.
    if (result) _callBack = nullptr;
    callBack(result);
}

// Sent when the service reports an ad available, not when the player asks for one.
void Rewarded::RewardedVideoOnAdAvailable() { SDKManager::PushAFEvent(QM_Config::AF_REWARD_API_CALLED); }
void Rewarded::RewardedVideoOnAdUnavailable() { QM_Utils::Log("Rewarded video unavailable"); }
void Rewarded::RewardedVideoOnAdOpenedEvent() { SDKManager::PushAFEvent(QM_Config::AF_REWARD_DISPLAYED); }

void Rewarded::RewardedVideoOnAdRewardedEvent(const std::string&, int) {
    QM_Utils::Log("On Reward Received");
    InvokeCallBack(true);
}

void Rewarded::RewardedVideoOnAdClosedEvent() {
    // The answer comes before the state change, so the callback still sees IsShowingAds as true
    // and onAdsStateChange follows it.
    InvokeCallBack(false);
    SetShowing(false);
}

void Rewarded::RewardedVideoOnAdShowFailedEvent(const std::string& error) {
    QM_Utils::Log("Rewarded show failed: " + error, LogKind::Warning);
    // A false answer keeps the callback stored until a reward arrives or the next request replaces
    // it.
    InvokeCallBack(false);
    SetShowing(false);
}

void Rewarded::RewardedVideoOnAdClickedEvent() { QM_Utils::Log("Rewarded video clicked"); }

}  // namespace QuillmoorSDK
