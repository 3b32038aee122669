/*
 * Shows one stored user setting as a pair of icons and flips it on a tap. The value lives in
 * UserData, not here: CheckState reads it again on every enable, and OnClickBtn reads, inverts and
 * stores it. Each case stores the new value before it touches audio or vibration, so the feedback
 * follows the new setting.
 */
#include "ui/SettingButton.h"

#include "core/GameManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/core/GameObject.h"

void SettingButton::Configure(const Settings& settings) { _settings = settings; }

void SettingButton::CheckState() {
    switch (_settings.state) {
        case Configs::SETTING_BUTTON::MUSIC: UpdateState(UserData::IsMusic()); break;
        case Configs::SETTING_BUTTON::SOUND: UpdateState(UserData::IsSound()); break;
        case Configs::SETTING_BUTTON::VIBRATE: UpdateState(UserData::IsVibrate()); break;
    }
}

void SettingButton::UpdateState(bool isOn) {
    // The icons get opposite states, so one replaces the other; a missing icon is skipped.
    if (_settings._listIcon[0]) _settings._listIcon[0]->SetActive(!isOn);
    if (_settings._listIcon[1]) _settings._listIcon[1]->SetActive(isOn);
}

void SettingButton::OnClickBtn() {
    SFXManager* sfx = SFXManager::Instance();
    switch (_settings.state) {
        case Configs::SETTING_BUTTON::MUSIC: {
            // Kept in a local so the stored value and the icon can't differ.
            const bool on = !UserData::IsMusic();
            UserData::SetIsMusic(on);
            UpdateState(on);
            // Called whichever way the toggle went, after the new value is stored.
            if (sfx) sfx->PlayMusic();
            SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
            Utils::Vibrate();
            break;
        }
        case Configs::SETTING_BUTTON::SOUND: {
            const bool on = !UserData::IsSound();
            UserData::SetIsSound(on);
            UpdateState(on);
            // Must come before the button sound, or it could cut off that click too.
            if (sfx) sfx->StopSFXAudio();   // effects already playing stop at once
            // Sent after the value is stored, so a listener that reads UserData sees the new
            // state.
            if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(Configs::EVEN_TYPE::AUDIO_CHANGED);
            SFXManager::Play(Configs::SOUND_INDEX::BUTTON);   // heard only when sound is now on
            if (sfx) sfx->ReplayAudio();
            Utils::Vibrate();
            break;
        }
        case Configs::SETTING_BUTTON::VIBRATE: {
            const bool on = !UserData::IsVibrate();
            UserData::SetIsVibrate(on);
            UpdateState(on);
            SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
            Utils::Vibrate();   // felt only when vibration is now on
            break;
        }
    }
}
