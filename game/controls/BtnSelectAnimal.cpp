/*
 * Handles a tap on one animal button and plays its feedback. OnClick passes the slot to
 * PlayerInput, then starts a scale tween and two routines, one that ends the press lock and one
 * that drives the flash. The selection border is separate: it moves through ChangeState, not
 * through the tap itself. ResetButton runs on both enable and disable, so an interrupted squash or
 * flash doesn't carry over to the next showing.
 */
#include "controls/BtnSelectAnimal.h"

#include <algorithm>

#include "controls/PlayerInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void BtnSelectAnimal::Configure(const Settings& settings) { _settings = settings; }

void BtnSelectAnimal::Awake() {
    // Each button makes its own material, as a shared one would flash every button through the
    // same _Percent.
    _material = std::make_shared<engine::Material>("S_UIFlash");
    _material->name = "S_UIFlash (" + gameObject()->Name() + ")";
    _material->SetFloat("_Percent", 0);
}

void BtnSelectAnimal::UseFlash(bool on) {
    // At rest the flash shows nothing, and the plain UI program draws the background for less.
    if (_settings._background) _settings._background->material = on ? _material : nullptr;
}

void BtnSelectAnimal::OnDestroy() {
    // Cleared only if the background still carries this button's material, so another one set
    // there is left alone.
    if (_settings._background && _settings._background->material == _material) _settings._background->material.reset();
    _material.reset();
}

void BtnSelectAnimal::OnEnable() { ResetButton(); }
void BtnSelectAnimal::OnDisable() { ResetButton(); }

void BtnSelectAnimal::SetInfo(std::shared_ptr<engine::Sprite> preview) {
    if (_settings._preview) {
        _settings._preview->sprite = std::move(preview);
        _settings._preview->SetNativeSize();
    }
    ChangeState(_settings._index == 0);   // the first animal starts selected
    if (_material) _material->SetFloat("_Percent", 0);
}

void BtnSelectAnimal::OnClick() {
    // The tap first, then the press feedback and lock, for every tap (taken or not).
    if (PlayerInput* input = PlayerInput::Instance()) input->OnClickChange(_settings._index);
    engine::Ref<BtnSelectAnimal> self(this);
    _scaleTween.Kill();
    // Squash and return take 0.1 + 0.15 = 0.25 s, inside the 0.4 s lock. The return tween is
    // stored in _scaleTween too, so a later Kill reaches whichever half is running.
    _scaleTween = engine::Tweens::Scale(transform(), 0.8f, 0.1f).SetTarget(transform()).OnComplete([self] {
        if (self) self->_scaleTween = engine::Tweens::Scale(self->transform(), 1.0f, 0.15f).SetTarget(self->transform());
    });
    if (_settings._button) _settings._button->interactable = false;
    StartRoutine(BlockSpam());
    StartRoutine(ShowFlash());
}

engine::Routine BtnSelectAnimal::BlockSpam() {
    co_await engine::WaitForSeconds(DURATION);
    if (_settings._button) _settings._button->interactable = true;
}

engine::Routine BtnSelectAnimal::ShowFlash() {
    float elapsed = 0;
    _material->SetFloat("_Percent", 0);
    UseFlash(true);
    for (;;) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        // 0.1 s in gives 0.25. The clamp makes a long frame land on exactly 1, which ends the
        // loop.
        const float t = std::clamp(elapsed / DURATION, 0.0f, 1.0f);
        _material->SetFloat("_Percent", t);
        if (t >= 1) break;
    }
    // Waits one more frame so the full value can be drawn before the material is taken off.
    co_await engine::NextFrame();
    _material->SetFloat("_Percent", 0);
    UseFlash(false);
}

void BtnSelectAnimal::ChangeState(bool isSelected) {
    if (_settings._border) _settings._border->SetActive(isSelected);
}

void BtnSelectAnimal::ResetButton() {
    _scaleTween.Kill();
    engine::Tweens::Kill(transform());
    // Set after the tweens are killed, or a running one could overwrite it.
    transform()->SetLocalScale(glm::vec3(1));
    StopAllRoutines();
    // Stopping the routines can cut ShowFlash off midway, so its clean-up is repeated here.
    if (_material) {
        _material->SetFloat("_Percent", 0);
        UseFlash(false);
    }
}
