// A scroll view: dragging inside it moves `content` within `viewport` (its own rectangle when
// empty) along the enabled axes, clamped so the content always covers the viewport; content
// smaller than the viewport stays pinned to the viewport's top-left. The normalized position is
// (0 = left, 1 = right; 0 = bottom, 1 = top) of the scrollable range. No inertia, no elastic
// overshoot. `content` must lie below `viewport`; put a RectMask on the viewport to clip it.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    Event<glm::vec2> OnValueChanged;   // the new normalized position, after every move

    glm::vec2 NormalizedPosition() const;
    // Moves the content to that point of the scrollable range (each axis clamped to 0..1; an axis
    // with nothing to scroll is left as it is).
    void SetNormalizedPosition(glm::vec2 position);
    // Pulls the content back inside its limits (runs every LateUpdate, so content that grew or
    // shrank is corrected the same frame).
    void Clamp();
    bool IsDragging() const { return _dragging; }

    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void Start() override;                        // takes the initial position as already notified
    void LateUpdate() override { Clamp(); }
    void OnDisable() override { _dragging = false; }

private:
    RectTransform* View() const;
    Rect ContentBounds() const;                   // content's rect in the viewport's local space
    void MoveContent(glm::vec2 viewDelta);        // shifts the content by a viewport-space vector
    bool PointerInView(glm::vec2 screen, glm::vec2& local) const;
    void NotifyIfMoved();

    bool _dragging = false;
    glm::vec2 _pointerStart{0};                   // viewport space, at the drag's start
    glm::vec2 _contentStart{0};                   // content's viewport-space bounds min, at the drag's start
    glm::vec2 _lastNotified{-1};
};

}  // namespace engine
