/*
 * Switches to the next language on a tap, then clicks and vibrates.
 */
#include "ui/LanguageButton.h"

#include "core/SFXManager.h"
#include "core/Strings.h"
#include "core/Utils.h"

void LanguageButton::OnClickBtn() {
    Strings::SetLanguage(Strings::NextLanguage());
    SFXManager::Play(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
}
