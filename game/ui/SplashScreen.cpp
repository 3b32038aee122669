#include "ui/SplashScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

void SplashScreen::Configure(const Settings& settings) { _settings = settings; }

void SplashScreen::Awake() {
    _currentSplashIndex = 0;
    if (_settings._splashImage) _settings._splashImage->gameObject()->SetActive(true);
    if (_settings._splashMaterial) {
        _settings._splashMaterial->SetInt("_IsInverse", 0);
        _settings._splashMaterial->SetFloat("_Percent", 1);   // every scene starts covered
    }
}

bool SplashScreen::IsShowing() const { return _settings._splashImage && _settings._splashImage->gameObject()->activeSelf(); }

float SplashScreen::Percent() const { return _settings._splashMaterial ? _settings._splashMaterial->GetFloat("_Percent") : 0; }

void SplashScreen::ShowSplashScreen(bool isEnable, std::function<void()> callBack) {
    if (_settings._combineGroup) _settings._combineGroup->SetActive(true);
    // The cover blocks input while covering or covered and lets it through while uncovering.
    if (_settings._splashImage) _settings._splashImage->raycastTarget = isEnable;
    const float target = isEnable ? 1.0f : 0.0f;
    // Already there, unless a wipe the other way has just begun (it starts from the far end).
    if (!_settings._splashMaterial || (Percent() == target && !_wipe)) {
        if (callBack) callBack();
        return;
    }
    if (_wipe) StopRoutine(_wipe);   // a cancelled wipe never runs its callback
    if (_settings._splashImage) _settings._splashImage->gameObject()->SetActive(true);
    _settings._splashMaterial->SetInt("_IsInverse", 1 - static_cast<int>(target));
    _settings._splashMaterial->SetFloat("_Percent", 1 - target);   // the wipe starts from the far end
    _wipe = StartRoutine(ShowSplashAsynch(target, std::move(callBack)));
}

engine::Routine SplashScreen::ShowSplashAsynch(float target, std::function<void()> callBack) {
    const float start = 1 - target;
    float elapsed = 0;
    for (;;) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        const float t = elapsed / WIPE_DURATION;
        _settings._splashMaterial->SetFloat("_Percent", start + (target - start) * std::clamp(t, 0.0f, 1.0f));
        if (t > 1) break;
    }
    _wipe = {};
    if (callBack) callBack();
    if (target == 0) {
        if (_settings._splashImage) _settings._splashImage->gameObject()->SetActive(false);
        if (_settings._combineGroup) _settings._combineGroup->SetActive(false);
        SetRandomSplash();
    }
}

void SplashScreen::SetRandomSplash() {
    if (_settings._splashInfo.empty()) return;   // the template always has at least one look
    const SplashInfo& look = _settings._splashInfo[static_cast<size_t>(_currentSplashIndex)];
    if (_settings._animalPreview) {
        _settings._animalPreview->sprite = look.Animal;
        _settings._animalPreview->SetNativeSize();
    }
    if (_settings._bgImage) _settings._bgImage->sprite = look.Bg;
    if (_settings._logo) _settings._logo->sprite = look.Logo;
    _currentSplashIndex = (_currentSplashIndex + 1) % static_cast<int>(_settings._splashInfo.size());
}
