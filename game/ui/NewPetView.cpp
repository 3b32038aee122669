#include "ui/NewPetView.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "pets/PetTimeController.h"
#include "services/MediationManager.h"
#include "services/QM_Data.h"
#include "services/SDKManager.h"

void NewPetView::SetInfo(const PetData& data, bool isEnableInter) {
    _isEnableInter = isEnableInter;
    _data = data;
    LocalizedText::Set(_textName.Get(), data.Name);
    ClearModel();
    const size_t slot = static_cast<size_t>(data.Index - 1);
    const std::string path = data.Index >= 1 && slot < _model.size() ? _model[slot] : std::string();
    if (!path.empty() && engine::Resources::HasTemplate(path)) {
        if (engine::GameObject* model = engine::Resources::Instantiate(path, _modelParent.Get())) {
            model->transform()->SetLocalPosition(glm::vec3(0));
            _currentModel = model;
            // One turn per TURN_SECONDS for as long as the popup shows; on real time like every popup animation.
            _spin = engine::Tweens::LocalRotate(model->transform(), {0, 360, 0}, TURN_SECONDS, engine::RotateMode::FastBeyond360)
                        .SetEase(engine::Ease::Linear)
                        .SetLoops(-1, engine::LoopType::Incremental)
                        .SetUpdate(true)
                        .SetTarget(model->transform());
        }
    } else {
        engine::Log::Warning("NewPetView: no turntable model \"{}\" for spirit animal {}", path, data.Index);
    }
    if (engine::ParticleSystem* confetti = _confeti.Get()) confetti->Play();
    OnShow();
}

// Both buttons wait for the popup's animation like its close control: a tap during the pop-in
// would otherwise start the next level (and an interstitial) while the popup stays open, and a
// second tap would start it again.
void NewPetView::OnClickUseNow() {
    if (!IsAllowClick) return;
    UserData::SetCurrentPet(_data.Index);
    UserData::SetUniqueKey(fmt::format("PetUsed_{0}", _data.Index));
    QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Use_spirit_now_{0}", _data.Index));
    if (PetTimeController* timer = PetTimeController::Instance()) timer->SetPetTime(QuillmoorSDK::QM_Data::GetIntData("pet_time_config"));
    OnClose();
}

void NewPetView::OnClose() {
    if (!IsAllowClick) return;
    if (_isEnableInter) {
        if (auto* mediation = QuillmoorSDK::MediationManager::Instance()) mediation->ShowInterstitials(false, {});
        if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(Configs::EVEN_TYPE::RESET);
    }
    OnClickHide(true);
}

void NewPetView::OnDisable() { _spin.Kill(); }

void NewPetView::ClearModel() {
    _spin.Kill();
    if (engine::GameObject* model = _currentModel.Get()) {
        engine::Tweens::Kill(model->transform());
        engine::Destroy(model);
    }
    _currentModel = nullptr;
}
