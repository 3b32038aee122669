// The popup of a level that could not be loaded: which level, which file and field and what is
// wrong with it, and the ways on: try the same level again (a fixed file loads), or go back to
// the last level below it that loads. Without it the game would sit under "Loading…" for ever.
#pragma once
#include "race/RaceManager.h"
#include "ui/Popup.h"

namespace engine {
class Text;
class GameObject;
}  // namespace engine

class LoadErrorView : public Popup {
public:
    void SetInfo(const LevelLoadFailure& failure);
    void OnClickRetry();   // the same level again
    void OnClickBack();    // the last level below it that loads

    // What the popup's template builds for it, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::Text> _textTitle;
        engine::Ref<engine::Text> _textDetail;
        engine::Ref<engine::GameObject> _btnBack;   // hidden on level 1: there is nothing below it
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
};
