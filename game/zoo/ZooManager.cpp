/*
 * Runs the zoo scene: it tracks the enclosure the walker stands in and drives the panel, buttons,
 * feeding and effects for it. ZooItemInfo reports entering and leaving through OnOpenItemInfo and
 * OnHideItemInfo, which set and clear _currentItem; the button handlers act on that item. Feeding
 * takes coins, invests them in the item and, if this raises the level, is called back through
 * ShowEffectUpgrade before the panel is refreshed. Scene objects come from Configure and are
 * mostly tested before use, so optional ones may be left empty.
 */
#include "zoo/ZooManager.h"

#include <fmt/format.h>

#include "core/CameraController.h"
#include "core/Configs.h"
#include "core/GameManager.h"
#include "core/SFXManager.h"
#include "core/Strings.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "services/MediationManager.h"
#include "services/SDKManager.h"
#include "ui/UIManager.h"
#include "zoo/Banana.h"
#include "zoo/ZooInfoPanel.h"
#include "zoo/ZooItemInfo.h"
#include "zoo/ZooPlayer.h"

namespace {
// Lets callers switch optional objects without testing each reference.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
void ShowToastText(const TextKey& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Strings::Get(text));
}
void ButtonFeedback() {
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
}
}  // namespace

void ZooManager::Configure(const Settings& settings) { _settings = settings; }

void ZooManager::Awake() {
    // This override replaces the base version, so the singleton's own Awake has to be called
    // explicitly.
    Singleton<ZooManager>::Awake();
    if (_settings._infoPanel) _settings._infoPanel->gameObject()->SetActive(false);
    SetActive(_settings._btnFeed, false);
    SetActive(_settings._btnDetail, false);
    SetActive(_settings._btnBackDetail, false);
    SetActive(_settings._giftBox, false);
}

void ZooManager::Start() {
    if (UIManager* ui = UIManager::Instance()) ui->ShowSplash(false, {});
    if (SFXManager* sfx = SFXManager::Instance()) sfx->SetupMusicBg(_settings._bgMusic);
    // After a wait of 3 s the back button slides to anchored x 0 over 0.5 s.
    if (_settings._btnBack) engine::Tweens::AnchorPosX(_settings._btnBack.Get(), 0.0f, 0.5f).SetDelay(3.0f).SetEase(engine::Ease::OutSine);
    // The flag is read before the next line sets it; in the reverse order the tutorial would never
    // show.
    SetActive(_settings._tutorial, !UserData::CheckUniqueKey(SavedKeys::IS_SHOW_TUT_ZOO_2));
    UserData::SetUniqueKey(SavedKeys::IS_SHOW_TUT_ZOO_2);
    StartRoutine(ShowGiftBox());
}

void ZooManager::OnDisable() {
    // The slide waits 3 s before it starts, so it can still be pending when the manager is
    // disabled.
    if (_settings._btnBack) engine::Tweens::Kill(_settings._btnBack.Get());
}

// A coroutine: it suspends for 2 s and then reveals the gift box that Awake hid, without blocking
// Start.
engine::Routine ZooManager::ShowGiftBox() {
    co_await engine::WaitForSeconds(2);
    SetActive(_settings._giftBox, true);
}

void ZooManager::OnOpenItemInfo(ZooItemInfo* item) {
    // A repeated entry into the same enclosure is ignored, so the panel does not replay its
    // opening. Another enclosure replaces the current one directly, without a hide in between.
    if (!item || _currentItem.Get() == item) return;
    if (_settings._infoPanel) {
        _settings._infoPanel->gameObject()->SetActive(true);
        _settings._infoPanel->ShowItemInfo(item);
    }
    _currentItem = item;
    SetActive(_settings._btnFeed, true);
    SetActive(_settings._btnDetail, true);
    CheckButton();
}

void ZooManager::OnHideItemInfo(ZooItemInfo* item) {
    // Only the current enclosure may close the panel. If the walker enters B before leaving A, B
    // is already current when A's exit arrives, and B's panel stays open.
    if (!item || _currentItem.Get() != item) return;
    if (_settings._infoPanel) _settings._infoPanel->HideItemInfo();
    _currentItem.Reset();
    SetActive(_settings._btnFeed, false);
    SetActive(_settings._btnDetail, false);
}

// Sets the feed button's look from the item's level and the player's coins, so it has to run again
// whenever either changes.
void ZooManager::CheckButton() {
    ZooItemInfo* item = _currentItem.Get();
    if (!item || !_settings._btnMaterial) return;
    const bool unavailable = item->IsMax() || UserData::Coin() < COST;
    // The value is 1 when feeding is unavailable and 0 when it is possible, the reverse of how the
    // property's name reads.
    _settings._btnMaterial->SetInt("_IsEnable", unavailable ? 1 : 0);
}

void ZooManager::OnClickFeed() {
    ZooItemInfo* item = _currentItem.Get();
    if (!item) return;
    // The top level is tested before the coins, so a player short of coins at a full enclosure is
    // told about the level.
    if (item->IsMax()) {
        ShowToastText(TextKeys::ZOO_TOAST_MAX);
        ButtonFeedback();
    } else if (UserData::Coin() >= COST) {
        FeedAnimal();
    } else {
        ShowToastText(TextKeys::ZOO_TOAST_COINS);
        ButtonFeedback();
    }
}

// Expects a current item and at least COST coins; OnClickFeed checks both before calling.
void ZooManager::FeedAnimal() {
    engine::Ref<ZooItemInfo> item = _currentItem;
    UserData::SetCoin(UserData::Coin() - COST);
    // May raise the level and run ShowEffectUpgrade before it returns, so the panel and the button
    // are refreshed after it to show the final state.
    item->UpdateInvestment(COST);
    if (_settings._infoPanel && item) _settings._infoPanel->UpdateProgress(item.Get());
    ShowBanana();
    CheckButton();
    if (item) QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Upgrade_{}", Configs::Name(item->GetSettings().AnimalType)));
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON_FEED);
    Utils::Vibrate();
}

// Called from ZooItemInfo::SetCurrentLevel, after the new level is saved, but plays at the
// manager's current item.
void ZooManager::ShowEffectUpgrade() {
    ZooItemInfo* item = _currentItem.Get();
    if (!item) return;
    const glm::vec3 at = item->MeshPos();
    if (_settings._effectUpgrade)
        if (engine::GameObject* effect = _settings._effectUpgrade(nullptr)) effect->transform()->SetPosition(at);
    if (_settings._spark) {
        _settings._spark->transform()->SetPosition(at);
        _settings._spark->Play();
    }
    SFXManager::Play(Configs::SOUND_INDEX::LEVEL_UP);
    // Levels are stored from 0 but reported from 1, like the panel's caption: a rise from 0 to 1
    // sends "Level_2_" and the animal's name.
    QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Level_{}_{}", item->CurrentLevel() + 1, Configs::Name(item->GetSettings().AnimalType)));
    if (_settings._infoPanel) _settings._infoPanel->UpdateAnimalPreview();
}

void ZooManager::ShowBanana() {
    // Comes before the checks below, so the toast does not depend on a banana being made.
    ShowBananaToast();
    ZooItemInfo* item = _currentItem.Get();
    if (!_settings._banana || !item) return;
    engine::GameObject* go = _settings._banana(nullptr);
    Banana* banana = go ? go->GetComponent<Banana>() : nullptr;
    if (!banana) return;
    // The start pose has to be set before MovePosition begins the hop. Without a player the banana
    // starts where its factory placed it.
    if (ZooPlayer* player = _settings._player.Get()) {
        go->transform()->SetRotation(player->FacingRotation());
        go->transform()->SetPosition(player->HandPosition());
    }
    // No reference is kept, since the banana destroys itself after its hop.
    banana->MovePosition(item->MeshPos());
}

void ZooManager::ShowBananaToast() {
    ZooItemInfo* item = _currentItem.Get();
    if (!_settings._toast || !item) return;
    if (engine::GameObject* toast = _settings._toast(item->transform())) {
        toast->transform()->SetLocalPosition({0, 0.2f, -0.05f});
        // glm takes w first, so this is the identity rotation and the toast lines up with its
        // parent.
        toast->transform()->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

// Swaps the detail button for the back button and hides the joystick while the camera is on the
// enclosure. OnClickBackDetail undoes these changes.
void ZooManager::OnClickDetail() {
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
    ZooItemInfo* item = _currentItem.Get();
    if (!item) return;
    SetActive(_settings._btnDetail, false);
    SetActive(_settings._joyStick, false);
    SetActive(_settings._btnBackDetail, true);
    if (CameraController* camera = CameraController::Instance()) camera->SetTargetWinCam(item->transform());
}

void ZooManager::OnClickBackDetail() {
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
    SetActive(_settings._btnBackDetail, false);
    SetActive(_settings._btnDetail, true);
    SetActive(_settings._joyStick, true);
    if (CameraController* camera = CameraController::Instance()) camera->ResetCamera();
}

void ZooManager::OnClickSetting() {
    ButtonFeedback();
    if (UIManager* ui = UIManager::Instance()) ui->ShowSettingView();
}

void ZooManager::OnClickBack() {
    ButtonFeedback();
    if (GameManager* gm = GameManager::Instance()) gm->LoadScene(Configs::SCENE_INDEX::MAIN);
    // LoadScene does not end the handler: once it returns, the buttons are still hidden and the
    // interstitial is still requested.
    SetActive(_settings._btnFeed, false);
    SetActive(_settings._btnDetail, false);
    if (auto* mediation = QuillmoorSDK::MediationManager::Instance()) mediation->ShowInterstitials(false, {});
}
