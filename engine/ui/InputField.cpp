/*
 * Tracks the focused field in one file-wide reference and edits the linked Text directly, so a
 * field keeps no copy of its value. Each update appends the frame's typed text before handling
 * keys, so Return submits text typed in that same frame. Focus changes go through SetFocus, which
 * also swaps the tint and switches the platform's text input.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
Ref<InputField> g_focused;
const std::string EMPTY;
long g_keysFrame = -1;   // the last frame whose keys a focused field read

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

InputField* InputField::Focused() { return g_focused.Get(); }

bool InputField::KeysTakenThisFrame() {
    // The frame check covers the rest of a frame in which Return or Escape has already dropped the
    // focus.
    return Focused() || (Engine::Exists() && g_keysFrame == Engine::Get().time.frameCount);
}

size_t InputField::CodePoints(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        if (!IsContinuation(c)) ++n;
    return n;
}

const std::string& InputField::TextValue() const { return textComponent ? textComponent->text : EMPTY; }

void InputField::SetText(const std::string& text) {
    if (!textComponent) return;
    textComponent->text.clear();
    Type(text);
}

void InputField::Type(const std::string& utf8) {
    if (!textComponent) return;
    std::string& text = textComponent->text;
    size_t count = CodePoints(text);
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 1;   // the whole code point, so a limit never splits one
        while (i + length < utf8.size() && IsContinuation(static_cast<unsigned char>(utf8[i + length]))) ++length;
        const unsigned char first = static_cast<unsigned char>(utf8[i]);
        const bool control = first < 0x20 || first == 0x7F;
        if (!control) {
            // With a limit of 5 and "abcd" present, typing "éx" adds the é as one character and
            // stops before the x.
            if (characterLimit > 0 && count >= characterLimit) break;
            text.append(utf8, i, length);
            ++count;
        }
        i += length;
    }
}

void InputField::SetFocus(bool focused) {
    // Without this return, focusing twice would save the focus tint as the rest colour.
    if (focused == IsFocused()) return;
    Graphic* graphic = targetGraphic.Get();
    if (focused) {
        // The other field must let go first, since its SetFocus(false) clears g_focused and turns
        // text input off.
        if (InputField* other = Focused()) other->SetFocus(false);
        g_focused = Ref<InputField>(this);
        if (graphic) {
            _restColor = graphic->color;
            graphic->color = focusedColor;
        }
    } else {
        g_focused = {};
        if (graphic) graphic->color = _restColor;
    }
    if (Engine::Exists()) Engine::Get().GetPlatform().SetTextInput(focused);
}

void InputField::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetFocus(true);
}

void InputField::Update() {
    if (!IsFocused()) return;
    if (!IsInteractable()) {
        SetFocus(false);
        return;
    }
    g_keysFrame = Engine::Get().time.frameCount;
    const Input& input = Engine::Get().GetInput();
    for (const std::string& typed : input.TextEvents()) Type(typed);
    for (const KeyEvent& key : input.KeyEvents()) {
        if (!key.down || !textComponent) continue;
        if (key.key == "Backspace") {
            // In UTF-8 "é" is C3 A9: the loop drops A9, then the line after it drops the lead byte
            // C3.
            std::string& text = textComponent->text;
            while (!text.empty() && IsContinuation(static_cast<unsigned char>(text.back()))) text.pop_back();
            if (!text.empty()) text.pop_back();
        } else if (key.key == "Return" || key.key == "Keypad Enter") {
            // The value is copied because TextValue returns a reference to text that a submit
            // handler may change.
            const std::string value = TextValue();
            SetFocus(false);
            OnSubmit.Invoke(value);
            return;
        } else if (key.key == "Escape") {
            SetFocus(false);
            return;
        }
    }
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    SetFocus(false);
}

}  // namespace engine
