// The ad formats behind MediationManager's requests. Until a format is set up, its requests are
// ignored without a callback (the format set-up comes with the mediation service).
#include "engine/core/Log.h"
#include "services/MediationManager.h"

namespace QuillmoorSDK {

void MediationManager::ShowInterstitials(bool, std::function<void(bool)>) {
    engine::Log::Info("Interstitial not set up: request ignored");
}

void MediationManager::ShowRewarded(std::function<void(bool)>) {
    engine::Log::Info("Rewarded not set up: request ignored");
}

}  // namespace QuillmoorSDK
