// Base of every popup: a full-screen dimming backdrop (`_mask`, only its alpha animates) and a
// window (`_panel`, alpha and scale animate) that pops or fades in and out on unscaled time,
// optionally pausing the game while open, and refusing clicks while it animates.
#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class RectTransform;
class Image;
class CanvasGroup;
}  // namespace engine

// What every popup's frame is built with (UiBuild::PopupFrame).
struct PopupSettings {
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<engine::Image> _mask;
    engine::Ref<engine::CanvasGroup> _panel;
    float _targetAlpha = 0.7f;   // backdrop alpha when open
    float _targetScale = 1.0f;   // window scale when open
    bool _isPause = false;       // game time stops while the popup is active
};

class Popup : public engine::Component {
public:
    virtual void OnShow();
    virtual void OnFadeIn();
    virtual void OnClickHide(bool isFade);
    void Reset();
    void OnHide(std::function<void()> callBack);
    void OnFadeOut(std::function<void()> callBack);

    bool IsAllowClick = true;   // false while a show or hide animation runs

    // The frame's parts and looks, handed over once (ConfigurePopup) by the popup's template. A
    // popup with a record of its own keeps it apart (its Settings and Configure).
    void ConfigurePopup(const PopupSettings& settings);
    const PopupSettings& GetPopupSettings() const { return _popupSettings; }

protected:
    void OnEnable() override;

private:
    PopupSettings _popupSettings;
};
