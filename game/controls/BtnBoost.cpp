/*
 * Sells one boost for the coming race and shows which way of paying is open. SetInfo has to run
 * before each activation, because OnEnable does nothing without it and OnDisable clears its mark.
 * A click pays with coins or through a rewarded ad, and both ways end in UpdateBoost, which
 * applies the boost and marks it bought. CheckState redraws the offer from the balance and that
 * mark, also whenever the coin event fires.
 */
#include "controls/BtnBoost.h"

#include "controls/PlayerInput.h"
#include "core/GameManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/MediationManager.h"

void BtnBoost::Configure(const Settings& settings) { _settings = settings; }

void BtnBoost::Awake() {
    _cv = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    _rect = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(transform()));
    if (_rect) _pos = glm::vec3(_rect->anchoredPosition, 0);
    if (GameManager* gm = GameManager::Instance()) gm->OnCoinChanged.Subscribe(this, [this] { CheckState(); });
}

void BtnBoost::OnDestroy() {
    // The subscribed lambda holds a bare this, so it has to be removed before the component is
    // gone.
    if (GameManager::IsValid && GameManager::Exists()) GameManager::Instance()->OnCoinChanged.Unsubscribe(this);
}

void BtnBoost::SetInfo(std::shared_ptr<engine::Sprite> preview) {
    if (_settings._previewImg) {
        _settings._previewImg->sprite = std::move(preview);
        _settings._previewImg->SetNativeSize();
    }
    _isInit = true;
    _isPurchased = false;
}

void BtnBoost::OnEnable() {
    if (!_isInit) return;
    CheckState();
    if (!_rect || !_cv) return;
    _rect->anchoredPosition = {_pos.x, -50};
    _cv->alpha = 0;
    _cv->interactable = false;
    // Slot 2 waits 0.2 s and then takes 0.3 s, so it becomes clickable 0.5 s after the row
    // appears.
    const float delay = static_cast<float>(_settings._index) * 0.1f;   // offers arrive one after another
    engine::CanvasGroup* cv = _cv.Get();
    engine::Ref<engine::CanvasGroup> cvRef(cv);
    engine::Tweens::AnchorPosY(_rect.Get(), 0, 0.3f).SetEase(engine::Ease::OutSine).SetDelay(delay).SetTarget(this);
    engine::Tweens::To<float>([cv] { return cv->alpha; }, [cv](float a) { cv->alpha = a; }, 1.0f, 0.3f)
        .SetEase(engine::Ease::OutSine)
        .SetDelay(delay)
        .SetTarget(this)
        .OnComplete([cvRef] {
            if (cvRef) cvRef->interactable = true;
        });
}

void BtnBoost::OnDisable() {
    _isInit = false;
    if (_settings._effect) _settings._effect->Stop();
    // The fade's getter and setter hold a raw CanvasGroup pointer; both entrance tweens are
    // targeted at this so that they end here.
    engine::Tweens::Kill(this);
    if (_rect) engine::Tweens::Kill(_rect.Get());
}

void BtnBoost::OnClickBoost() {
    if (_isPurchased) return;
    // A balance of exactly 200 pays and leaves 0, while 199 goes on to the ad.
    if (UserData::Coin() >= COST) {
        UserData::SetCoin(UserData::Coin() - COST);
        UpdateBoost();
        return;
    }
    auto* mediation = QuillmoorSDK::MediationManager::Instance();
    if (!mediation) return;
    // The ad may finish after this button is destroyed, so the callback checks a Ref instead of
    // using this. An unsuccessful ad leaves the offer open.
    engine::Ref<BtnBoost> self(this);
    mediation->ShowRewarded([self](bool success) {
        if (success && self) self->UpdateBoost();
    });
}

void BtnBoost::UpdateBoost() {
    if (_settings._effect) _settings._effect->Play();
    if (PlayerInput* input = PlayerInput::Instance())   // the panel these offers belong to
        if (IRaceControlsHost* race = input->Race()) race->SetUpBoost(_settings._index);
    // Set before CheckState, which would otherwise still show a way to pay.
    _isPurchased = true;
    CheckState();
    if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::CLICK_BOOST, 1);
    Utils::Vibrate();
}

// The three conditions exclude each other, so one group shows at a time: bought, coins, or ad.
void BtnBoost::CheckState() {
    const bool enough = UserData::Coin() >= COST;
    if (_settings._aquiredGroup) _settings._aquiredGroup->SetActive(_isPurchased);
    if (_settings._btnCoin) _settings._btnCoin->SetActive(!_isPurchased && enough);
    if (_settings._btnAds) _settings._btnAds->SetActive(!_isPurchased && !enough);
}
