#include "ui/NewPetView.h"

#include <cmath>

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModelView.h"
#include "pets/PetGain.h"
#include "pets/PetTimeController.h"
#include "services/MediationManager.h"
#include "services/SDKManager.h"

void NewPetView::Configure(const Settings& settings) { _settings = settings; }

void NewPetView::SetInfo(const PetData& data, bool isEnableInter) {
    _isEnableInter = isEnableInter;
    _data = data;
    LocalizedText::Set(_settings._textName.Get(), data.Name);
    ClearModel();
    const size_t slot = static_cast<size_t>(data.Index - 1);
    const std::string path = data.Index >= 1 && slot < _settings._model.size() ? _settings._model[slot] : std::string();
    if (!path.empty() && engine::Resources::HasTemplate(path)) {
        if (engine::GameObject* model = engine::Resources::Instantiate(path, _settings._modelParent.Get())) {
            model->transform()->SetLocalPosition(glm::vec3(0));
            model->transform()->SetLocalRotation(FacingViewer());
            _currentModel = model;
            _spinPending = true;
        }
    } else {
        engine::Log::Warning("NewPetView: no turntable model \"{}\" for spirit animal {}", path, data.Index);
    }
    if (engine::ParticleSystem* confetti = _settings._confeti.Get()) confetti->Play();
    OnShow();
}

// Both buttons wait for the popup's animation like its close control: a tap during the pop-in
// would otherwise start the next level (and an interstitial) while the popup stays open, and a
// second tap would start it again.
void NewPetView::OnClickUseNow() {
    if (!IsAllowClick) return;
    UserData::SetCurrentPet(_data.Index);
    UserData::SetUniqueKey(SavedKeys::PET_USED.At(_data.Index));
    QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Use_spirit_now_{0}", _data.Index));
    if (PetTimeController* timer = PetTimeController::Instance()) timer->SetPetTime(PetGain::GrantSeconds());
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

void NewPetView::Update() {
    if (!_spinPending || !IsAllowClick) return;
    _spinPending = false;
    engine::GameObject* model = _currentModel.Get();
    if (!model) return;
    // One turn per TURN_SECONDS from the facing pose, for as long as the popup shows; on real
    // time like every popup animation. Started the frame after the pop-in ended, so the frame
    // that ended it (often a long one) does not count toward the turn.
    const glm::vec3 start = model->transform()->LocalEulerAngles();
    _spin = engine::Tweens::LocalRotate(model->transform(), start + glm::vec3(0, 360, 0), TURN_SECONDS, engine::RotateMode::FastBeyond360)
                .SetEase(engine::Ease::Linear)
                .SetLoops(-1, engine::LoopType::Incremental)
                .SetUpdate(true)
                .SetTarget(model->transform());
}

glm::quat NewPetView::FacingViewer() const {
    const engine::UiModelView* view = _settings._modelView.Get();
    if (!view) return glm::quat(1, 0, 0, 0);
    const glm::vec3 toCamera = view->cameraPosition - view->lookAt;
    if (toCamera.x * toCamera.x + toCamera.z * toCamera.z < 1e-8f) return glm::quat(1, 0, 0, 0);   // straight above: any yaw
    return glm::angleAxis(std::atan2(toCamera.x, toCamera.z), glm::vec3(0, 1, 0));
}

void NewPetView::OnDisable() {
    _spin.Kill();
    _spinPending = false;
}

void NewPetView::ClearModel() {
    _spin.Kill();
    _spinPending = false;
    if (engine::GameObject* model = _currentModel.Get()) {
        engine::Tweens::Kill(model->transform());
        engine::Destroy(model);
    }
    _currentModel = nullptr;
}
