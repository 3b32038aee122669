// A one-line text entry: tapping it gives it the keyboard (the platform's text input goes on),
// typed text is appended to its Text, Backspace takes the last character off, Return submits
// (OnSubmit) and Return or Escape give the keyboard back. One field has the keyboard at a time.
// Scripts and tests type through the same path: SetFocus then Input::QueueText.
#pragma once
#include <cstddef>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

class InputField : public Selectable, public PointerClickHandler {
public:
    bool WantsUpdate() const override { return true; }

    Ref<Text> textComponent;              // shows the text and holds it (its `text` is the value)
    size_t characterLimit = 0;            // in characters (code points); 0 = no limit
    glm::vec4 focusedColor{1, 0.95f, 0.7f, 1};   // the target graphic's tint while it has the keyboard
    Event<const std::string&> OnSubmit;   // Return pressed while focused, with the text

    const std::string& TextValue() const;
    void SetText(const std::string& text);     // cut to characterLimit
    // Appends typed text (cut to the limit; control characters dropped).
    void Type(const std::string& utf8);
    bool IsFocused() const { return Focused() == this; }
    void SetFocus(bool focused);
    // The field that has the keyboard, or nullptr.
    static InputField* Focused();
    // A field has the keyboard or had it during this frame: keys pressed now were typing, so
    // keyboard shortcuts (Space, Escape, digits) must leave them alone.
    static bool KeysTakenThisFrame();

    void OnPointerClick(const PointerEventData& data) override;
    void Update() override;               // this frame's typed text and editing keys
    void OnDisable() override;            // gives the keyboard back

    static size_t CodePoints(const std::string& utf8);

private:
    glm::vec4 _restColor{1, 1, 1, 1};     // the target graphic's colour before focus tinted it
};

}  // namespace engine
