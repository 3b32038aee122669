// The UI manager's screen openings: rating, start, end, reward, the spirit-animal popups and the
// popup of a level that could not be loaded.
#include "pets/PetData.h"
#include "ui/EndView.h"
#include "ui/LoadErrorView.h"
#include "ui/NewPetView.h"
#include "ui/PetView.h"
#include "ui/RateView.h"
#include "ui/RewardView.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"
#include "ui/UIManagerPopups.h"

// Inside the class, RateView as an argument names the manager's cache member, which hides the
// popup type of the same name; T is deduced from that member. The other openings work the same
// way.
void UIManager::ShowRateView() {
    if (auto* p = PreparePopup(RateView, "Prefabs/Popups/RateView")) p->OnShow();
}

void UIManager::ShowStartView(const std::vector<Configs::ANIMAL_TYPE>& listAnimal) {
    // The pointer is null when the template could not be prepared, and the opening then does
    // nothing.
    if (auto* p = PreparePopup(StartView, "Prefabs/Popups/StartView")) {
        p->OnFadeIn();
        p->StartRolling(listAnimal);
    }
}

void UIManager::ShowEndView(int rank) {
    if (auto* p = PreparePopup(EndView, "Prefabs/Popups/EndView")) {
        // PreparePopup has already activated and reset the popup here, so the fade and the rank
        // apply to a fresh state.
        p->OnFadeIn();
        p->SetupEndview(rank);
    }
}

void UIManager::ShowRewardView() {
    if (auto* p = PreparePopup(RewardView, "Prefabs/Popups/RewardView")) p->OnShow();
}

void UIManager::ShowPetView() {
    if (auto* p = PreparePopup(PetView, "Prefabs/Popups/PetView")) p->OnShow();
}

void UIManager::ShowNewPetView(const PetData& data, bool isEnableInter) {
    if (auto* p = PreparePopup(NewPetView, "Prefabs/Popups/NewPetView")) p->SetInfo(data, isEnableInter);
}

// SetInfo is the sole step after the shared preparation, as in ShowNewPetView.
void UIManager::ShowLoadErrorView(const LevelLoadFailure& failure) {
    if (auto* p = PreparePopup(LoadErrorView, "Prefabs/Popups/LoadErrorView")) p->SetInfo(failure);
}
