#include "ui/SplashScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

void SplashScreen::Awake() {
    _currentSplashIndex = 0;
    if (_splashImage) _splashImage->gameObject()->SetActive(true);
    if (_splashMaterial) {
        _splashMaterial->SetInt("_IsInverse", 0);
        _splashMaterial->SetFloat("_Percent", 1);   // every scene starts covered
    }
}

bool SplashScreen::IsShowing() const { return _splashImage && _splashImage->gameObject()->activeSelf(); }

float SplashScreen::Percent() const { return _splashMaterial ? _splashMaterial->GetFloat("_Percent") : 0; }

void SplashScreen::ShowSplashScreen(bool isEnable, std::function<void()> callBack) {
    if (_combineGroup) _combineGroup->SetActive(true);
    // The cover blocks input while covering or covered and lets it through while uncovering.
    if (_splashImage) _splashImage->raycastTarget = isEnable;
    const float target = isEnable ? 1.0f : 0.0f;
    // Already there, unless a wipe the other way has just begun (it starts from the far end).
    if (!_splashMaterial || (Percent() == target && !_wipe)) {
        if (callBack) callBack();
        return;
    }
    if (_wipe) StopRoutine(_wipe);   // a cancelled wipe never runs its callback
    if (_splashImage) _splashImage->gameObject()->SetActive(true);
    _splashMaterial->SetInt("_IsInverse", 1 - static_cast<int>(target));
    _splashMaterial->SetFloat("_Percent", 1 - target);   // the wipe starts from the far end
    _wipe = StartRoutine(ShowSplashAsynch(target, std::move(callBack)));
}

engine::Routine SplashScreen::ShowSplashAsynch(float target, std::function<void()> callBack) {
    const float start = 1 - target;
    float elapsed = 0;
    for (;;) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        const float t = elapsed / WIPE_DURATION;
        _splashMaterial->SetFloat("_Percent", start + (target - start) * std::clamp(t, 0.0f, 1.0f));
        if (t > 1) break;
    }
    _wipe = {};
    if (callBack) callBack();
    if (target == 0) {
        if (_splashImage) _splashImage->gameObject()->SetActive(false);
        if (_combineGroup) _combineGroup->SetActive(false);
        SetRandomSplash();
    }
}

void SplashScreen::SetRandomSplash() {
    if (_splashInfo.empty()) return;   // the template always has at least one look
    const SplashInfo& look = _splashInfo[static_cast<size_t>(_currentSplashIndex)];
    if (_animalPreview) {
        _animalPreview->sprite = look.Animal;
        _animalPreview->SetNativeSize();
    }
    if (_bgImage) _bgImage->sprite = look.Bg;
    if (_logo) _logo->sprite = look.Logo;
    _currentSplashIndex = (_currentSplashIndex + 1) % static_cast<int>(_splashInfo.size());
}
