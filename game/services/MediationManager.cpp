#include "services/MediationManager.h"

#include "engine/core/Log.h"

namespace QuillmoorSDK {

void MediationManager::Awake() { engine::DontDestroyOnLoad(gameObject()); }

void MediationManager::Start() {
    IsSkipResumeAds = true;   // no return-to-app interstitial before the first real return
    InitializeMediation();
}

void MediationManager::InitializeMediation() {
    engine::Log::Info("Initialize Mediation");
    ++_initCount;
    if (_initCount == 1) _timeInter = 0;
}

void MediationManager::ShowBanner(bool isEnable) { IsShowBanner = isEnable; }

void MediationManager::ToggleIsShowingAds(bool isShowing) {
    if (IsShowingAds == isShowing) return;
    IsShowingAds = isShowing;
    onAdsStateChange.Invoke(isShowing);
}

}  // namespace QuillmoorSDK
