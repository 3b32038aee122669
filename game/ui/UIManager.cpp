/*
 * Connects a scene's overlay to the rest of the game: coin changes redraw the counter, splash
 * requests go to the cover, and popups are prepared from a template and then shown. The coin
 * subscription lasts from Awake to OnDestroy. Toasts pass a gate, `_allowToast`, which ShowToast
 * closes and the CheckToast routine reopens.
 */
#include "ui/UIManager.h"

#include "core/GameManager.h"
#include "core/Utils.h"
#include "core/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "services/MediationManager.h"
#include "ui/ConnectionView.h"
#include "ui/Popup.h"
#include "ui/SplashScreen.h"
#include "ui/Toast.h"
#include "ui/UIManagerPopups.h"

void UIManager::Awake() {
    Singleton<UIManager>::Awake();
    // Subscribed under `this` so that OnDestroy can remove it; left in place, the event would call
    // into a destroyed manager.
    if (GameManager* gm = GameManager::Instance()) gm->OnCoinChanged.Subscribe(this, [this] { UpdateCoin(); });
    UpdateCoin();
}

void UIManager::OnDestroy() {
    // The game manager may already be gone at shutdown, so its existence is checked before
    // Instance() is used.
    if (GameManager::IsValid && GameManager::Exists()) GameManager::Instance()->OnCoinChanged.Unsubscribe(this);
    Singleton<UIManager>::OnDestroy();
}

void UIManager::Configure(const Settings& settings) { _settings = settings; }

// Only stores the target; the number is written at the next UpdateCoin.
void UIManager::SetTextCoin(engine::Text* text) { _textCoin = text; }

void UIManager::UpdateCoin() {
    if (_textCoin) _textCoin->text = Utils::FormatNumber(UserData::Coin());
}

void UIManager::ShowSplash(bool isEnable, std::function<void()> callBack) {
    // Without a cover the callback runs at once, so a caller that continues from it is not left
    // waiting.
    if (_settings._splashScreen) _settings._splashScreen->ShowSplashScreen(isEnable, std::move(callBack));
    else if (callBack) callBack();
    // Reached as soon as the uncovering wipe starts, not when it ends; a banner already showing is
    // not requested again.
    if (!isEnable) {
        auto* mediation = QuillmoorSDK::MediationManager::Instance();
        if (mediation && !mediation->IsShowBanner) mediation->ShowBanner(true);
    }
}

bool UIManager::IsCoverShowing() const {
    // The cover of the scene now shown (the load scene's own cover is gone after the first load).
    SplashScreen* splash = _settings._splashScreen.Get();
    // The cast gives null for a cover of another type, and the result is then false.
    if (!splash && GameManager::Exists()) splash = dynamic_cast<SplashScreen*>(GameManager::Instance()->GetSettings()._splashScreen.Get());
    return splash && splash->IsShowing();
}

void UIManager::ShowSettingView() {
    if (Popup* p = PreparePopup(SettingView, "Prefabs/Popups/SettingView")) p->OnShow();
}

void UIManager::ShowConnectionView() {
    IsBlockConnection = true;
    if (auto* p = PreparePopup(ConnectionView, "Prefabs/Popups/ConnectionView")) p->OnShow();
}

void UIManager::ShowToast(const std::string& message) {
    if (!_allowToast) return;   // no queue: a toast within 0.6 s of the last is dropped
    engine::GameObject* go = engine::Resources::Instantiate(_settings._toast, _settings._overLay.Get());
    // Returns before the gate closes, so a failed creation does not block the next toast.
    if (!go) return;
    // Must precede ShowToast, which takes the current position as the start of its rise.
    go->transform()->SetLocalPosition(glm::vec3(0));
    if (Toast* t = go->GetComponent<Toast>()) t->ShowToast(message, 300, 3);
    _allowToast = false;
    StartRoutine(CheckToast());
}

engine::Routine UIManager::CheckToast() {
    // Real time, so the gate also reopens while the game is paused.
    co_await engine::WaitForSecondsRealtime(0.6);
    _allowToast = true;
}
