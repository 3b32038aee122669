#include "ui/LoadingText.h"

#include "core/Strings.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LoadingText::Awake() { _text = engine::Ref<engine::Text>(GetComponent<engine::Text>()); }

void LoadingText::OnEnable() { StartRoutine(AnimateText()); }

engine::Routine LoadingText::AnimateText() {
    for (;;) {
        for (int dots = 0; dots <= 3; ++dots) {
            // Read at every step: a language change shows on the next frame of the dots.
            if (_text) _text->text = Strings::Get(TextKeys::LOADING) + std::string(static_cast<size_t>(dots), '.');
            co_await engine::WaitForSeconds(INTERVAL);
        }
    }
}
