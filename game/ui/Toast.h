// A short screen message: pops in, rises, fades out and removes itself, all on unscaled time so it
// animates while the game is paused.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

class Toast : public engine::Component {
public:
    // mess: the text; height: canvas units to rise; time: seconds of life.
    void ShowToast(const std::string& mess, float height, float time);

    // What the toast's template builds for it, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::Text> _text;
        engine::Ref<engine::CanvasGroup> _canvasGroup;
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void OnDisable() override;

private:
    engine::Routine DestroyAfter(double seconds);
    Settings _settings;
    float _duration = 3;
    engine::Tween _sequence;
};
