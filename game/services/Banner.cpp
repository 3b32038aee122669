// Banner set-up, display and the mediation service's banner events.
#include "services/Banner.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "services/Interstitials.h"
#include "services/MediationManager.h"
#include "services/QM_Utils.h"
#include "services/platform/Services.h"

namespace QuillmoorSDK {

void Banner::InitializeBannerAds() {
    // A repeated set-up skips the listeners, so one event is not handled twice, but it still
    // requests a banner.
    if (!_handlersRegistered) {
        _handlersRegistered = true;
        engine::Ref<Banner> self(this);
        BannerListener l;
        l.onLoaded = [self] { if (self) self->BannerOnAdLoadedEvent(); };
        l.onLoadFailed = [self](const std::string& e) { if (self) self->BannerOnAdLoadFailedEvent(e); };
        l.onClicked = [self] { if (self) self->BannerOnAdClickedEvent(); };
        l.onScreenPresented = [self] { if (self) self->BannerOnAdScreenPresentedEvent(); };
        l.onScreenDismissed = [self] { if (self) self->BannerOnAdScreenDismissedEvent(); };
        l.onLeftApplication = [self] { if (self) self->BannerOnAdLeftApplicationEvent(); };
        Services::AdMediation().AddBannerListener(std::move(l));
    }
    QM_Utils::Log("Initialize BannerAds");
    // Has to be set before display requests arrive, because ShowBanner ignores them until then.
    _isInit = true;
    LoadBanner();
    GameManager* gm = GameManager::Instance();
    if (gm && gm->IsWaitOpenAd) {
        if (MediationManager* m = MediationManager::Instance()) m->ShowBanner(false);
    }
}

void Banner::LoadBanner() {
    MediationManager* m = MediationManager::Instance();
    // Without a mediation manager the banner falls back to the bottom edge.
    Services::AdMediation().LoadBanner(m ? m->BANNER_POSITION() : BannerPosition::BOTTOM);
}

void Banner::ShowBanner(bool isEnable) {
    if (!_isInit) return;
    if (isEnable) Services::AdMediation().DisplayBanner();
    else Services::AdMediation().HideBanner();
}

void Banner::BannerOnAdLoadedEvent() {
    // A success restarts the delays, so the next failure waits 2 s again.
    _retryAttempt = 0;
    QM_Utils::Log("Banner loaded");
}

void Banner::BannerOnAdLoadFailedEvent(const std::string& error) {
    ++_retryAttempt;
    // The count is raised first, so the first failure waits 2 s, the second 4 s and the third 8 s,
    // up to the cap in RetryDelay.
    const double delay = Interstitials::RetryDelay(_retryAttempt);
    QM_Utils::Log(fmt::format("Banner load failed ({0}); retry {1} in {2} s", error, _retryAttempt, delay));
    // Replaces a reload still waiting, so repeated failures do not pile up several load requests.
    if (_reload) StopRoutine(_reload);
    _reload = StartRoutine(ReloadBanner(delay));
}

engine::Routine Banner::ReloadBanner(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    // Cleared before the load: a failure reported during LoadBanner stores a new handle, which
    // clearing afterwards would lose.
    _reload = {};
    LoadBanner();
}

void Banner::BannerOnAdClickedEvent() {
    QM_Utils::Log("Banner clicked");
    // Set on the click as well as on leaving the application, so either event alone is enough.
    MediationManager::IsSkipResumeAds = true;
}

void Banner::BannerOnAdScreenPresentedEvent() { QM_Utils::Log("Banner screen presented"); }
void Banner::BannerOnAdScreenDismissedEvent() { QM_Utils::Log("Banner screen dismissed"); }

void Banner::BannerOnAdLeftApplicationEvent() {
    QM_Utils::Log("Banner left application");
    MediationManager::IsSkipResumeAds = true;
}

}  // namespace QuillmoorSDK
