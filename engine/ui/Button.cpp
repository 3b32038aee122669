#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerDown(const PointerEventData&) {
    _armed = IsInteractable();
    _pressed = _armed;
}

void Button::OnDisable() {
    Selectable::OnDisable();
    _armed = false;   // a press interrupted by hiding the button must not click when shown again
}

void Button::OnPointerUp(const PointerEventData&) { _pressed = false; }

void Button::OnPointerClick(const PointerEventData&) {
    // The event system only sends a click for a down and an up over this same button; the button
    // adds that it must have been interactable at both moments.
    const bool armed = _armed;
    _armed = false;
    if (armed && IsInteractable()) OnClick.Invoke();
}

}  // namespace engine
