/*
 * Turns a tap on a star into a saved "rated" flag followed by a store visit or a plain close.
 * Closing without a rating stores the current level instead and leaves the flag alone. Both routes
 * end in the base popup's OnClickHide without a fade.
 */
#include "ui/RateView.h"

#include "core/GameSettings.h"
#include "core/SFXManager.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "services/MediationManager.h"

void RateView::Configure(const Settings& settings) { _settings = settings; }

void RateView::UpdateStars(int curStarIndex) {
    // Star 2 lights indexes 0 to 2 and hides 3 and 4; a negative index hides them all.
    for (size_t k = 0; k < _settings._stars.size(); ++k)
        if (_settings._stars[k]) _settings._stars[k]->SetActive(static_cast<int>(k) <= curStarIndex);
}

void RateView::OnClickStars(int star) {
    UpdateStars(star);
    UserData::SetUniqueKey(SavedKeys::IS_RATED);   // the prompt never returns, whatever the rating
    if (star == 4) {
        SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
        Utils::Vibrate();
        DirectStore();
    } else {
        OnClickHide(false);
    }
}

void RateView::DirectStore() {
    // Raised before the page opens, so it is already set when the game loses the foreground.
    QuillmoorSDK::MediationManager::IsSkipResumeAds = true;   // no resume ad on the way back from the store
    engine::Engine::Get().GetPlatform().OpenURL(GameSettings::Current().storeUrl);
    OnClickHide(false);
}

void RateView::OnClickClose() {
    UserData::SetLastRateLevel(UserData::CurrentLevel());
    OnClickHide(false);
}
