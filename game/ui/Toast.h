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

    // Template-set.
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::CanvasGroup> _canvasGroup;

protected:
    void OnDisable() override;

private:
    engine::Routine DestroyAfter(double seconds);
    float _duration = 3;
    engine::Tween _sequence;
};
