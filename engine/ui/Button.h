// A tappable control. OnClick is raised when a pointer goes down and comes up over the button
// while it is interactable both times (its own flag, its component and every canvas group above);
// a pointer that slides off and is lifted elsewhere clicks nothing. `handlerName` names the game
// handler the builder bound to OnClick (OnClickStart, ...) so tests and docs can list the bindings.
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    Event<> OnClick;
    std::string handlerName;      // e.g. "PlayerInput.OnClickStart"; documentation only

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisable() override;

private:
    bool _armed = false;          // the current press began while interactable
};

}  // namespace engine
