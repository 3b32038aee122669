// Pointer, touch and keyboard state of the current frame. The platform layer fills the event queue
// at the start of a frame; the UI event system and game code read it during the frame.
// Pointer positions are in screen pixels, origin at the top-left corner.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    PointerPhase phase;
    glm::vec2 position;   // screen pixels, top-left origin
    int pointerId = 0;    // 0 = mouse / first finger
};

struct KeyEvent {
    std::string key;      // "1", "2", "3", "Space", "Escape", ... (SDL key names)
    bool down = true;
};

class Input {
public:
    // Events queued for the next frame (by the platform, a script or a test).
    void QueuePointer(const PointerEvent& e) { _queuedPointer.push_back(e); }
    void QueueKey(const KeyEvent& e) { _queuedKeys.push_back(e); }
    // Text typed while text input is on (UTF-8; one entry per platform event, often one character).
    void QueueText(const std::string& utf8) { _queuedText.push_back(utf8); }

    // Moves the queued events into this frame's lists and updates the held state.
    void BeginFrame();

    const std::vector<PointerEvent>& PointerEvents() const { return _pointer; }
    const std::vector<KeyEvent>& KeyEvents() const { return _keys; }
    const std::vector<std::string>& TextEvents() const { return _text; }
    glm::vec2 PointerPosition() const { return _pointerPosition; }
    bool PointerHeld() const { return _pointerHeld; }
    bool PointerDownThisFrame() const;
    bool KeyDown(const std::string& key) const;   // pressed this frame

private:
    std::vector<PointerEvent> _queuedPointer, _pointer;
    std::vector<KeyEvent> _queuedKeys, _keys;
    std::vector<std::string> _queuedText, _text;
    glm::vec2 _pointerPosition{-1, -1};
    bool _pointerHeld = false;
};

}  // namespace engine
