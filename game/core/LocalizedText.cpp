/*
 * Stores a label's key and arguments in a component beside it, so its text can be built again
 * after a language change. Set fills the component and Apply writes the label.
 */
#include "core/LocalizedText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LocalizedText::Set(engine::Text* text, const std::string& key, std::vector<TextArg> args) {
    if (!text) return;
    LocalizedText* localized = text->gameObject()->GetComponent<LocalizedText>();
    if (!localized) localized = text->gameObject()->AddComponent<LocalizedText>();
    localized->Key = key;
    localized->Args = std::move(args);
    localized->Apply();
}

void LocalizedText::SetPlain(engine::Text* text, const std::string& plain) {
    if (!text) return;
    // The component stays on the object with an empty key: Apply then skips it, and a later Set
    // reuses it.
    if (LocalizedText* localized = text->gameObject()->GetComponent<LocalizedText>()) {
        localized->Key.clear();
        localized->Args.clear();
    }
    text->text = plain;
}

void LocalizedText::RefreshAll() {
    if (!engine::Engine::Exists()) return;
    for (LocalizedText* t : engine::Engine::Get().FindObjectsOfType<LocalizedText>(true)) t->Apply();
}

void LocalizedText::Apply() {
    if (Key.empty()) return;
    if (engine::Text* text = gameObject()->GetComponent<engine::Text>()) text->text = Strings::Format(Key, Args);
}
