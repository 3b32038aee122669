// Keeps a label in the player's language: the label shows the text of `Key` (with `Args`) and
// shows it again whenever the language changes (Strings::SetLanguage refreshes every
// LocalizedText, hidden ones too, so a popup opened later is already right). A label that
// sometimes shows a table text and sometimes a plain one (a racer's name) goes through SetPlain,
// which stops the following.
#pragma once
#include <string>
#include <vector>

#include "core/Strings.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class LocalizedText : public engine::Component {
public:
    // Shows `key`'s text on `text` now and after every language change; adds the component to
    // the label's object on first use. A null `text` does nothing.
    static void Set(engine::Text* text, const std::string& key, std::vector<TextArg> args = {});
    template <class... A> static void Set(engine::Text* text, const TextKey& key, const A&... args) {
        Set(text, key.key, std::vector<TextArg>{TextArg(args)...});
    }
    // Shows `plain` as it is; the label no longer follows the language.
    static void SetPlain(engine::Text* text, const std::string& plain);
    // Every LocalizedText of the loaded scenes, active or not, shows its text in the current language.
    static void RefreshAll();

    void Apply();   // the label shows the current language's text of Key (nothing while Key is empty)
    bool WantsUpdate() const override { return false; }

    std::string Key;                 // empty: the label shows a plain text
    std::vector<TextArg> Args;
};
