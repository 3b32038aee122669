// The pointer handler interfaces. Any component may implement any of them; the event system
// delivers an event to every enabled handler on the first object, walking up from the topmost hit,
// that has a handler of that kind. The interfaces share a virtual base so that code can ask
// "does this component take pointer events at all" (UiControls uses that to tell controls apart).
#pragma once
#include "engine/ui/PointerEventData.h"

namespace engine {

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
};

// The pointer went down over the object.
class PointerDownHandler : public virtual PointerHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// The pointer that went down over the object came up (wherever it is now).
class PointerUpHandler : public virtual PointerHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Down and up both over the object (no drag of another object in between).
class PointerClickHandler : public virtual PointerHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// The pointer came over the object or one of its children.
class PointerEnterHandler : public virtual PointerHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

// The pointer left the object and its children, or was lifted.
class PointerExitHandler : public virtual PointerHandler {
public:
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// A pressed pointer moved past the drag threshold.
class BeginDragHandler : public virtual PointerHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

// Every move of a dragging pointer (the first one right after OnBeginDrag).
class DragHandler : public virtual PointerHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;
};

// The dragging pointer came up.
class EndDragHandler : public virtual PointerHandler {
public:
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

}  // namespace engine
