// One of the three in-race animal buttons: the animal's preview, a selection border and press
// feedback (a squash and a flash drawn by the "S_UIFlash" shader through its "_Percent") and a
// 0.4 s press lock of its own. Its tap goes to PlayerInput.OnClickChange, whose debounce alone
// decides whether a switch is taken; the press lock only keeps one button from re-pressing.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
class Button;
class GameObject;
class Material;
}  // namespace engine

class BtnSelectAnimal : public engine::Component {
public:
    static constexpr float DURATION = 0.4f;   // s of the press lock and of the flash

    void SetInfo(std::shared_ptr<engine::Sprite> preview);
    void OnClick();
    void ChangeState(bool isSelected);
    void ResetButton();
    int Index() const { return _settings._index; }
    const std::shared_ptr<engine::Material>& FlashMaterial() const { return _material; }

    // What the HUD builds for this button, handed over once (Configure) while the HUD is built.
    struct Settings {
        engine::Ref<engine::Image> _preview;
        engine::Ref<engine::Button> _button;
        engine::Ref<engine::Image> _background;
        engine::Ref<engine::GameObject> _border;
        int _index = 0;   // slot 0..2 in the level's animal list
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine BlockSpam();
    engine::Routine ShowFlash();
    void UseFlash(bool on);   // the flash material on the background while it plays, none at rest

    Settings _settings;
    std::shared_ptr<engine::Material> _material;   // owned; created at Awake, dropped at OnDestroy; on the background only while flashing
    engine::Tween _scaleTween;
};
