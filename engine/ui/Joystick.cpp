/*
 * Turns one held finger into a steering vector. A press records the finger's id and places the
 * background, drags go through Follow to move the handle and store the direction, and lifting the
 * finger or disabling the component ends in Release. The id in _pointerId gates these steps, so
 * events from other fingers change nothing.
 */
#include "engine/ui/Joystick.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

// With no handleRange, a background 200 wide gives 100; with no background either, the result is 0
// and Follow ignores the move.
float Joystick::Range() const {
    if (handleRange > 0) return handleRange;
    const RectTransform* bg = background.Get();
    return bg ? bg->Size().x * 0.5f : 0.0f;
}

void Joystick::Start() {
    if (!IsPressed())
        if (RectTransform* bg = background.Get()) bg->gameObject()->SetActive(false);
}

void Joystick::OnPointerDown(const PointerEventData& data) {
    if (IsPressed()) return;   // a second finger does not take the stick over
    _pointerId = data.pointerId;
    _direction = {0, 0};
    RectTransform* bg = background.Get();
    const Canvas* canvas = Canvas::RootCanvasOf(transform());
    if (bg && canvas) {
        // Centre the background on the finger, in its parent's space.
        const auto* parent = dynamic_cast<const RectTransform*>(bg->Parent());
        glm::vec2 local;
        if (parent && canvas->ScreenToLocal(parent, data.position, local)) {
            const glm::vec2 c = bg->GetRect().Center();   // pivot-relative centre of the background
            // SetLocalPosition places the pivot, so the centre's offset from the pivot is
            // subtracted first.
            bg->SetLocalPosition({local - c, bg->LocalPosition().z});
        }
        bg->gameObject()->SetActive(true);
    }
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {0, 0};
    OnPressed.Invoke();
}

void Joystick::Follow(glm::vec2 screen) {
    const RectTransform* bg = background.Get();
    const Canvas* canvas = Canvas::RootCanvasOf(transform());
    const float range = Range();
    glm::vec2 local;
    if (!bg || !canvas || range <= 0 || !canvas->ScreenToLocal(bg, screen, local)) return;
    glm::vec2 d = (local - bg->GetRect().Center()) / range;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (!std::isfinite(length)) return;
    // With range 100 and the finger 150 to the right, d goes from (1.5, 0) to (1, 0) and the
    // handle stops at 100.
    if (length > 1.0f) d /= length;
    if (RectTransform* h = handle.Get()) h->anchoredPosition = d * range;
    // Inside the dead zone the handle still follows the finger; only the reported direction is
    // zeroed.
    _direction = length < deadZone ? glm::vec2(0) : d;
}

void Joystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId != _pointerId) return;
    Follow(data.position);
    OnDragged.Invoke(_direction);
}

void Joystick::OnPointerUp(const PointerEventData& data) {
    if (data.pointerId != _pointerId) return;
    Release();
}

void Joystick::OnDisable() {
    if (IsPressed()) Release();
}

void Joystick::Release() {
    if (RectTransform* bg = background.Get()) bg->gameObject()->SetActive(false);
    _pointerId = -1;
    _direction = {0, 0};
    if (RectTransform* h = handle.Get()) h->anchoredPosition = {0, 0};
    // Raised last, so listeners already see IsPressed() false and a zero direction.
    OnReleased.Invoke();
}

}  // namespace engine
