/*
 * Pays the reward from the ad's own callback, so coins are added and the popup hidden only after
 * the service reports success.
 */
#include "ui/RewardView.h"

#include "core/UserData.h"
#include "services/MediationManager.h"

void RewardView::OnClickClaim() {
    auto* mediation = QuillmoorSDK::MediationManager::Instance();
    if (!mediation) return;
    engine::Ref<RewardView> self(this);
    // The ad can outlast the popup, so the callback holds a Ref it can test.
    mediation->ShowRewarded([self](bool success) {
        if (!success || !self) return;   // the popup stays open, unpaid
        UserData::SetCoin(UserData::Coin() + REWARD_VALUE);
        self->OnClickHide(false);
    });
}

void RewardView::OnClickHide(bool isFade) { Popup::OnClickHide(isFade); }
