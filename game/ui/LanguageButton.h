// The settings popup's language button: its label names the language in use, in that language
// ("中文", "English"); a tap switches to the next language, saved at once, and every text on
// screen follows (Strings::SetLanguage).
#pragma once
#include "engine/core/Component.h"

class LanguageButton : public engine::Component {
public:
    void OnClickBtn();
    bool WantsUpdate() const override { return false; }
};
