/*
 * Shows one spirit animal and handles its tap. CheckState derives the look from saved data; a tap
 * or the clock changes that data and then calls CheckState again. A selection goes through
 * SelectItem, which moves the use from the previous row to this one and starts the timer;
 * DisplayTime then follows the timer's event and ends the use at zero. The static _currentItem,
 * shared by the rows, lets a new selection refresh the old row.
 */
#include "ui/ItemPetView.h"

#include <fmt/format.h>

#include "core/GameManager.h"
#include "core/LocalizedText.h"
#include "core/SFXManager.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "pets/PetGain.h"
#include "pets/PetTimeController.h"
#include "services/MediationManager.h"
#include "services/SDKManager.h"
#include "ui/UIManager.h"

namespace {

void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}

}  // namespace

void ItemPetView::Configure(const Settings& settings) { _settings = settings; }

void ItemPetView::Awake() { _petTimeController = engine::Ref<PetTimeController>(PetTimeController::Instance()); }

// Until SetData has run there is no row data to judge by, so an earlier enabling does nothing;
// SetData calls CheckState itself.
void ItemPetView::OnEnable() {
    if (_isInit) CheckState();
}

void ItemPetView::OnDisable() { UnsubcribeEvent(); }

void ItemPetView::OnDestroy() { UnsubcribeEvent(); }

void ItemPetView::SetData(const PetData& data) {
    _isInit = true;
    _data = data;
    LocalizedText::Set(_settings._txtName.Get(), data.Name);
    if (engine::Image* picture = _settings._imgPreview.Get()) {
        picture->sprite = data.Preview;
        picture->SetEnabled(data.Preview != nullptr);
        if (data.Preview) picture->SetNativeSize();
    }
    LocalizedText::Set(_settings._textUnlock.Get(), UNLOCK_TEXT, data.LevelRequired);
    CheckState();
}

void ItemPetView::CheckState() {
    LocalizedText::Set(_settings._textGain.Get(), GAIN_TEXT, PetGain::SpeedPercent(), PetGain::FormatDuration(PetGain::GrantSeconds()));
    // With LevelRequired 10, level 9 is locked and level 10 is open.
    _isLock = UserData::CurrentLevel() < _data.LevelRequired;
    if (_isLock) {
        Show(_settings._btnUseFree, false);
        Show(_settings._btnUseAd, false);
        Show(_settings._icSelected, false);
        if (_settings._textTime) _settings._textTime->gameObject()->SetActive(false);
        Show(_settings._icLock, true);
        if (_settings._textUnlock) _settings._textUnlock->gameObject()->SetActive(true);
        return;
    }
    Show(_settings._icLock, false);
    if (_settings._textUnlock) _settings._textUnlock->gameObject()->SetActive(false);
    const bool inUse = UserData::CurrentPet() == _data.Index;
    Show(_settings._icSelected, inUse);
    if (_settings._textTime) _settings._textTime->gameObject()->SetActive(inUse);
    if (inUse) {
        _currentItem = engine::Ref<ItemPetView>(this);
        // Listen before DisplayTime below: at time 0 it unsubscribes and calls CheckState again,
        // and a later subscription would leave an unused row listening.
        SubcribeEvent();
        Show(_settings._btnUseFree, false);
        Show(_settings._btnUseAd, false);
        DisplayTime();
        return;
    }
    const bool used = UserData::CheckUniqueKey(SavedKeys::PET_USED.At(_data.Index));
    Show(_settings._btnUseAd, used);
    Show(_settings._btnUseFree, !used);
    UnsubcribeEvent();
}

void ItemPetView::OnClickItem() {
    if (UserData::CurrentPet() == _data.Index) return;   // in use: not even a sound
    if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::SOUND_INDEX::BUTTON, 1);
    if (_isLock) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowToast(Strings::Format(UNLOCK_TEXT, _data.LevelRequired));
        return;
    }
    if (UserData::CheckUniqueKey(SavedKeys::PET_USED.At(_data.Index))) {
        auto* mediation = QuillmoorSDK::MediationManager::Instance();
        if (!mediation) return;
        engine::Ref<ItemPetView> self(this);
        const int index = _data.Index;
        // The row may be gone before the callback runs, so it holds a Ref and tests it. PET_USED
        // is already set on this path, so only the selection is left to do.
        mediation->ShowRewarded([self, index](bool success) {
            if (!success || !self) return;   // a failed or skipped ad changes nothing
            self->SelectItem();
            QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Reward_spirit_{0}", index));
        });
        return;
    }
    SelectItem();
    QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Free_spirit_{0}", _data.Index));
    UserData::SetUniqueKey(SavedKeys::PET_USED.At(_data.Index));
    // The flag comes after the selection: when the grant ended at once (a duration of 0) the row
    // would still offer a free use that now costs an ad.
    CheckState();
}

// The order matters. CurrentPet is written first so that the previous row's CheckState finds
// itself out of use and stops listening. The time is set before this row's CheckState, because
// that calls DisplayTime, which would take a leftover 0 as the end of the grant and clear the
// selection.
void ItemPetView::SelectItem() {
    UserData::SetCurrentPet(_data.Index);   // PET_CHANGED: the race swaps the companion and the multiplier
    if (ItemPetView* previous = _currentItem.Get()) previous->CheckState();
    if (PetTimeController* timer = _petTimeController.Get()) timer->SetPetTime(PetGain::GrantSeconds());
    CheckState();
}

void ItemPetView::DisplayTime() {
    const int time = _petTimeController ? _petTimeController->PetTime() : 0;
    // 65 seconds show as "01:05"; without a timer the time counts as 0 and ends the use below.
    if (engine::Text* text = _settings._textTime.Get()) text->text = fmt::format("{:02}:{:02}", time / 60, time % 60);
    if (time == 0) {
        // The list ends the spirit animal as the clock shows 00:00; the timer's toast follows a second later.
        _currentItem = nullptr;
        // CurrentPet must be 0 before CheckState runs, or the row would still count as in use and
        // come back here without end.
        UserData::SetCurrentPet(0);
        UnsubcribeEvent();
        CheckState();
    }
}

// Subscribes at most once, however often CheckState runs. Without a GameManager the flag stays
// false, so the next CheckState tries again.
void ItemPetView::SubcribeEvent() {
    if (_isListening) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    engine::Ref<ItemPetView> self(this);
    gm->OnPetTimeChange.Subscribe(this, [self] {
        if (self) self->DisplayTime();
    });
    _isListening = true;
}

void ItemPetView::UnsubcribeEvent() {
    if (!_isListening) return;
    _isListening = false;
    if (!GameManager::IsValid) return;   // shutting down: the manager is going too
    if (GameManager* gm = GameManager::Instance()) gm->OnPetTimeChange.Unsubscribe(this);
}
