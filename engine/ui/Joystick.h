// A floating on-screen joystick. Its own rectangle is the touch area (give it an Image, which may
// be fully transparent, so it catches hits). Where a finger goes down in the area the background
// appears centred on it; dragging moves the handle within `handleRange` of the centre and sets the
// direction (x right, y up, length at most 1, zero inside the dead zone). Lifting the finger hides
// the background and zeroes the direction. OnPressed / OnDragged / OnReleased are raised after the
// joystick's own handling, for the game to steer with.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component,
                 public PointerDownHandler, public PointerUpHandler, public BeginDragHandler, public DragHandler {
public:
    bool WantsUpdate() const override { return false; }

    Ref<RectTransform> background;   // shown while pressed; child of the area (or below it)
    Ref<RectTransform> handle;       // child of the background
    float handleRange = 0;           // canvas units; 0 = half the background's width
    float deadZone = 0;              // 0..1 of the range; smaller deflections read as zero

    Event<> OnPressed;
    Event<glm::vec2> OnDragged;      // the direction after the move
    Event<> OnReleased;

    glm::vec2 Direction() const { return _direction; }
    float Horizontal() const { return _direction.x; }
    float Vertical() const { return _direction.y; }
    bool IsPressed() const { return _pointerId >= 0; }

    void OnPointerDown(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void Start() override;           // hidden until pressed
    void OnDisable() override;       // a joystick hidden mid-drag releases (nothing keeps steering)

private:
    float Range() const;
    void Follow(glm::vec2 screen);
    void Release();

    glm::vec2 _direction{0};
    int _pointerId = -1;             // the finger that holds it, -1 = released
};

}  // namespace engine
