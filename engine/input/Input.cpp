/*
 * Double-buffers input: events queued between frames become the current frame's lists, which the
 * queries scan.
 */
#include "engine/input/Input.h"

namespace engine {

void Input::BeginFrame() {
    _pointer.swap(_queuedPointer);
    _queuedPointer.clear();
    _keys.swap(_queuedKeys);
    _queuedKeys.clear();
    _text.swap(_queuedText);
    _queuedText.clear();
    // Applied in arrival order: Down then Up within one frame ends not held, though
    // PointerDownThisFrame still reports the press.
    for (auto& e : _pointer) {
        _pointerPosition = e.position;
        if (e.phase == PointerPhase::Down) _pointerHeld = true;
        if (e.phase == PointerPhase::Up) _pointerHeld = false;
    }
}

bool Input::PointerDownThisFrame() const {
    for (auto& e : _pointer)
        if (e.phase == PointerPhase::Down) return true;
    return false;
}

bool Input::KeyDown(const std::string& key) const {
    for (auto& e : _keys)
        if (e.down && e.key == key) return true;
    return false;
}

}  // namespace engine
