// Base of the controls a player operates (buttons, sliders): the `interactable` switch, combined
// with the component's own enabled state and every CanvasGroup above it, plus the pressed state
// that the renderer may show as a tint.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component {
public:
    bool WantsUpdate() const override { return false; }

    bool interactable = true;
    Ref<Graphic> targetGraphic;   // what the renderer tints when pressed or disabled (optional)

    // Interactable, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }

    void OnDisable() override { _pressed = false; }

protected:
    bool _pressed = false;        // a pointer went down on it while interactable and is still down
};

}  // namespace engine
