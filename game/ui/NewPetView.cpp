#include "ui/NewPetView.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/UserData.h"
#include "engine/ui/Text.h"
#include "services/MediationManager.h"
#include "services/SDKManager.h"

void NewPetView::SetInfo(const PetData& data, bool isEnableInter) {
    _data = data;
    _isEnableInter = isEnableInter;
    if (_textName) _textName->text = data.Name;
    OnShow();
}

void NewPetView::OnClickUseNow() {
    UserData::SetCurrentPet(_data.Index);
    UserData::SetUniqueKey(fmt::format("PetUsed_{}", _data.Index));
    QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Use_spirit_now_{}", _data.Index));
    OnClose();
}

void NewPetView::OnClose() {
    if (_isEnableInter) {
        if (auto* mediation = QuillmoorSDK::MediationManager::Instance()) mediation->ShowInterstitials(false, {});
        if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(Configs::EVEN_TYPE::RESET);
    }
    OnClickHide(true);
}
