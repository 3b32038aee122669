// The UI event system: each frame, in the input step, it lays the screen canvases out for the
// current screen size and turns this frame's pointer events into UI events. A pointer event is
// hit-tested against every active screen canvas (higher sort order first; within a canvas, later
// siblings and children before what they cover); a graphic is hit when it is a raycast target,
// enabled and active, the point is inside its rectangle and inside every RectMask above it, and
// every CanvasGroup above it blocks raycasts. The event goes to the first object, walking up from
// the topmost hit, that has a handler of its kind (PointerHandlers.h):
//   down -> down handlers; up -> the object that got the down; click -> when down and up land on
//   the same click handler and no other object took a drag meanwhile; a move past `dragThreshold`
//   while pressed -> begin drag, then drag on every move, end drag on up; enter/exit as the
//   topmost hit changes (a lifted finger exits).
// Created on first use (every Canvas asks for it). World-space canvases take no pointer events.
#pragma once
#include <deque>
#include <map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Graphic;

struct RaycastResult {
    Ref<Graphic> graphic;
    Ref<GameObject> gameObject;
    Ref<Canvas> canvas;
    glm::vec2 localPoint{0};   // the point in the graphic's rectangle space
};

class EventSystem : public Subsystem {
public:
    // The UI reads input before anything else that consumes it this frame.
    int Order() const override { return -100; }

    static EventSystem& Current() { return Engine::Get().GetSubsystem<EventSystem>(); }

    // Every graphic hit at `screen` (pixels, top-left origin), topmost first.
    std::vector<RaycastResult> RaycastAll(glm::vec2 screen) const;
    // True when any UI graphic lies under the current pointer position.
    bool IsPointerOverUI() const;
    // Active root canvases in draw order (lowest sort order first; equal orders by creation).
    std::vector<Canvas*> Canvases() const;

    // Queues a pointer down at `screen` for the next frame and its up for the frame after, through
    // the normal input queue (so the tap goes through real hit-testing). Taps queued while one is
    // under way follow one after another (each down after the previous up), never overlapping.
    void QueueTap(glm::vec2 screen, int pointerId = 0);
    // A queued tap has not yet had both its down and its up (a tap takes two frames).
    bool TapUnderWay() const;

    float dragThreshold = 10;  // screen pixels a pressed pointer must move before a drag begins

    // Canvases join while enabled.
    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);

    void OnInput() override;
    void OnLateUpdate() override;   // lays canvases out again for the renderer

private:
    struct PointerState {
        bool seen = false;
        bool pressed = false;
        bool dragging = false;
        bool clickEligible = false;
        glm::vec2 position{0};
        glm::vec2 pressPosition{0};
        Ref<GameObject> pressObject;      // got the down; gets the up
        Ref<GameObject> clickObject;      // click handler under the down
        Ref<GameObject> dragObject;       // drag handler under the down
        std::vector<Ref<GameObject>> hovered;   // the topmost hit and its ancestors
    };
    struct PendingTap {
        glm::vec2 position;
        int pointerId;
        bool downQueued = false;
        long downQueuedInFrame = 0;
    };

    void RefreshCanvases();
    void AdvanceTaps();
    void Process(const PointerEvent& e);
    void Move(PointerState& st, PointerEventData& data);
    void Release(PointerState& st, PointerEventData& data, GameObject* top, bool allowClick);
    void UpdateHover(PointerState& st, PointerEventData& data, GameObject* top);

    std::vector<Ref<Canvas>> _canvases;
    std::map<int, PointerState> _pointers;
    std::deque<PendingTap> _taps;   // the front one is under way
    long _lastUpQueuedInFrame = -1;  // the last tap's up reaches the handlers in the frame after this
};

}  // namespace engine
