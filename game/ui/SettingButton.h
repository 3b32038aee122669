// One toggle of the settings popup (music, sound or vibration): shows icon [1] when the setting
// is on and [0] when off, and inverts the setting on a tap.
#pragma once
#include <array>

#include "core/Configs.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

class SettingButton : public engine::Component {
public:
    void OnClickBtn();
    void CheckState();
    void UpdateState(bool isOn);
    bool WantsUpdate() const override { return false; }

    // What the settings popup's template gives the toggle, handed over once (Configure).
    struct Settings {
        Configs::SETTING_BUTTON state = Configs::SETTING_BUTTON::MUSIC;   // the setting it shows and flips
        std::array<engine::Ref<engine::GameObject>, 2> _listIcon;         // [0] off, [1] on
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void OnEnable() override { CheckState(); }

private:
    Settings _settings;
};
