// Hit-testing and the delivery of pointer events to handlers (rules in EventSystem.h).
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// Appends every graphic of the subtree hit at `point` (canvas space) in draw order.
// `canvasFromLocal` is t's local-to-canvas matrix; `blocks` whether the groups above let hits in.
void Collect(Canvas* canvas, Transform* t, const glm::mat4& canvasFromLocal, glm::vec2 point, bool blocks,
             std::vector<RaycastResult>& out) {
    GameObject* go = t->gameObject();
    // An inactive object ends the walk here, so its whole subtree is skipped, not only its own
    // graphics.
    if (!go->activeInHierarchy()) return;
    bool ignoresParents = false, groupBlocks = true;
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        ignoresParents = ignoresParents || g->ignoreParentGroups;
        groupBlocks = groupBlocks && g->blocksRaycasts;
    }
    // A group that ignores its parents discards the inherited answer, but its own blocksRaycasts
    // still counts. With blocks = false from above and a group here that ignores parents and
    // blocks raycasts, (true || false) && true lets hits in again.
    blocks = (ignoresParents || blocks) && groupBlocks;

    auto* rect = dynamic_cast<RectTransform*>(t);
    glm::vec2 local{0};
    // An object without a RectTransform, or one whose matrix can't be inverted, can't be hit
    // itself, yet its children are still visited unless an enabled mask sits on it.
    const bool mapped = rect && UiGeometry::InverseMap(canvasFromLocal, point, local);
    if (auto* mask = go->GetComponent<RectMask>(); mask && mask->Enabled()) {
        // Nothing below a mask can be hit outside it (nor when the mask is scaled to nothing).
        if (!mapped || !rect->GetRect().Contains(local)) return;
    }
    // This runs after the mask test, so a mask also clips the graphics on its own object.
    if (blocks && mapped) {
        for (Graphic* g : go->GetComponents<Graphic>())
            if (g->raycastTarget && g->IsActiveAndEnabled() && g->ContainsLocalPoint(local))
                out.push_back({Ref<Graphic>(g), Ref<GameObject>(go), Ref<Canvas>(canvas), local});
    }
    // Children are visited even when blocks is false, because a group further down may ignore its
    // parents. Recursing after the object's own graphics puts parents before children, the order
    // RaycastAll relies on when it reverses the list.
    for (Transform* child : t->Children()) Collect(canvas, child, canvasFromLocal * child->LocalMatrix(), point, blocks, out);
}

using Predicate = bool (*)(Component*);

// The first object at or above `from` with an enabled component that satisfies `accepts`.
GameObject* FindHandler(GameObject* from, Predicate accepts) {
    // Disabled handlers are passed over, so the event climbs on to the next ancestor that can take
    // it.
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->Parent())
        for (auto& c : t->gameObject()->Components())
            if (!c->IsDestroyed() && c->IsActiveAndEnabled() && accepts(c.get())) return t->gameObject();
    return nullptr;
}

template <class H>
bool Is(Component* c) { return dynamic_cast<H*>(c) != nullptr; }

// One of the three kinds is enough to become the drag object; Deliver then finds no target for the
// kinds it lacks.
bool IsDragHandler(Component* c) { return Is<BeginDragHandler>(c) || Is<DragHandler>(c) || Is<EndDragHandler>(c); }

// Calls `method` on every enabled handler of kind H on `go`. A handler that throws is logged and
// the others still run: one faulty control must not swallow the player's input.
template <class H>
void Deliver(GameObject* go, const PointerEventData& data, void (H::*method)(const PointerEventData&), const char* what) {
    if (!go || go->IsDestroyed() || !go->activeInHierarchy()) return;
    // Targets are gathered before the first call, because a handler may add, remove or destroy
    // components while the loop runs. Each reference is checked again just before its turn.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->Components())
        if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;   // an earlier handler may have turned it off
        try {
            (dynamic_cast<H*>(c)->*method)(data);
        } catch (const std::exception& e) {
            Log::Error("{} of a component on '{}' failed: {}", what, go->Name(), e.what());
        }
    }
}

}  // namespace

void EventSystem::Register(Canvas* canvas) {
    // A canvas that registers twice keeps one entry, so it is refreshed and hit-tested once.
    for (auto& c : _canvases)
        if (c.Get() == canvas) return;
    _canvases.emplace_back(canvas);
}

void EventSystem::Unregister(Canvas* canvas) {
    // Dead references are swept out along with the canvas that leaves.
    std::erase_if(_canvases, [canvas](const Ref<Canvas>& c) { return !c || c.Get() == canvas; });
}

std::vector<Canvas*> EventSystem::Canvases() const {
    std::vector<Canvas*> out;
    for (auto& ref : _canvases) {
        Canvas* c = ref.Get();
        // Nested canvases are left out because Collect reaches them through their root; listing
        // them too would report their graphics twice.
        if (c && c->IsActiveAndEnabled() && c->IsRootCanvas()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        // Equal sort orders fall back to the instance id, so draw order and hit order don't depend
        // on the order in which canvases were enabled.
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->InstanceId() < b->InstanceId();
    });
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screen) const {
    std::vector<RaycastResult> hits;
    const auto canvases = Canvases();
    // Both levels are walked backwards to turn draw order into hit order. If canvas 0 draws A then
    // B and canvas 5 draws C then D, the result is D, C, B, A.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (!canvas->IsScreenSpace()) continue;
        std::vector<RaycastResult> drawn;
        // The walk starts from the identity matrix because the point is already in the root's
        // local space.
        Collect(canvas, canvas->transform(), glm::mat4(1.0f), canvas->ScreenToCanvas(screen), true, drawn);
        hits.insert(hits.end(), drawn.rbegin(), drawn.rend());   // drawn last = on top
    }
    return hits;
}

bool EventSystem::IsPointerOverUI() const {
    const glm::vec2 p = Engine::Get().GetInput().PointerPosition();
    if (p.x < 0 || p.y < 0) return false;   // no pointer seen yet
    return !RaycastAll(p).empty();
}

void EventSystem::QueueTap(glm::vec2 screen, int pointerId) {
    _taps.push_back({screen, pointerId});
    // Only a lone tap starts at once. A later one waits in the queue until AdvanceTaps has removed
    // those ahead of it.
    if (_taps.size() == 1) AdvanceTaps();
}

bool EventSystem::TapUnderWay() const { return !_taps.empty() || Time::FrameCount() <= _lastUpQueuedInFrame; }

void EventSystem::AdvanceTaps() {
    Input& input = Engine::Get().GetInput();
    // A down queued in an earlier frame was delivered in this frame's input step: release it now,
    // so the up arrives next frame.
    if (!_taps.empty() && _taps.front().downQueued && Time::FrameCount() > _taps.front().downQueuedInFrame) {
        input.QueuePointer({PointerPhase::Up, _taps.front().position, _taps.front().pointerId});
        _taps.pop_front();
        _lastUpQueuedInFrame = Time::FrameCount();
    }
    if (!_taps.empty() && !_taps.front().downQueued) {
        input.QueuePointer({PointerPhase::Down, _taps.front().position, _taps.front().pointerId});
        _taps.front().downQueued = true;
        _taps.front().downQueuedInFrame = Time::FrameCount();
    }
}

void EventSystem::RefreshCanvases() {
    // Dead references must go first, since the loop below dereferences each entry unchecked.
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    for (auto& c : _canvases) c->Refresh();
}

// A run nobody sees lays the canvases out only for the pointer events that hit-test against them.
void EventSystem::OnLateUpdate() {
    if (Engine::Get().Presented()) RefreshCanvases();
}

void EventSystem::OnInput() {
    Input& input = Engine::Get().GetInput();
    const auto events = input.PointerEvents();   // a handler may queue more input for next frame
    if (Engine::Get().Presented() || !events.empty() || !_taps.empty()) RefreshCanvases();
    for (const PointerEvent& e : events) Process(e);
    AdvanceTaps();
}

void EventSystem::Process(const PointerEvent& e) {
    PointerState& st = _pointers[e.pointerId];
    PointerEventData data;
    data.pointerId = e.pointerId;
    data.position = e.position;
    // The first event of a pointer id has no earlier position to compare with, so its delta is
    // zero rather than a jump from the origin.
    data.delta = st.seen ? e.position - st.position : glm::vec2(0);
    st.seen = true;
    st.position = e.position;
    const auto hits = RaycastAll(e.position);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    data.hitObject = top;
    data.pressObject = st.pressObject;
    data.pressPosition = st.pressPosition;
    data.dragging = st.dragging;

    switch (e.phase) {
        case PointerPhase::Down: {
            if (st.pressed) Release(st, data, top, false);   // the up of the last press was lost
            // Hover comes before the press, so a finger that lands without a prior move gives
            // enter first, then down.
            UpdateHover(st, data, top);
            st.pressed = true;
            st.dragging = false;
            st.clickEligible = true;
            st.pressPosition = e.position;
            st.clickObject = FindHandler(top, &Is<PointerClickHandler>);
            GameObject* press = FindHandler(top, &Is<PointerDownHandler>);
            // With no down handler in the chain, the click handler's object stands in as the press
            // object, so it still receives the up if it handles one.
            st.pressObject = press ? press : st.clickObject.Get();
            st.dragObject = FindHandler(top, &IsDragHandler);
            data.pressObject = st.pressObject;
            data.pressPosition = e.position;
            data.dragging = false;
            Deliver<PointerDownHandler>(st.pressObject.Get(), data, &PointerDownHandler::OnPointerDown, "OnPointerDown");
            break;
        }
        case PointerPhase::Move:
            UpdateHover(st, data, top);
            if (st.pressed) Move(st, data);
            break;
        case PointerPhase::Up:
            if (st.pressed) {
                // The move is handled before the release so that the drag decision is settled at
                // the lift point. With the default threshold, down at (100, 100) and up at (100,
                // 130) gives begin drag, drag, up and end drag to a drag handler.
                if (data.delta != glm::vec2(0)) Move(st, data);   // lifted elsewhere without a move event
                Release(st, data, top, true);
            }
            UpdateHover(st, data, nullptr);   // a lifted finger is over nothing
            break;
    }
}

void EventSystem::Move(PointerState& st, PointerEventData& data) {
    GameObject* drag = st.dragObject.Get();
    // Without a drag handler under the press, movement never cancels the click, however far the
    // pointer travels.
    if (!drag) return;
    if (!st.dragging) {
        // The distance is taken from the press position, not from the last event, so slow movement
        // adds up. From (100, 100) to (106, 108) the length is 10, which is not below the default
        // 10, so the drag begins.
        if (glm::length(data.position - st.pressPosition) < dragThreshold) return;
        st.dragging = true;
        data.dragging = true;
        // Dragging a list that holds buttons must not also press the button it started on.
        if (st.clickObject.Get() != drag) st.clickEligible = false;
        Deliver<BeginDragHandler>(drag, data, &BeginDragHandler::OnBeginDrag, "OnBeginDrag");
    }
    Deliver<DragHandler>(drag, data, &DragHandler::OnDrag, "OnDrag");
}

void EventSystem::Release(PointerState& st, PointerEventData& data, GameObject* top, bool allowClick) {
    data.pressObject = st.pressObject;
    Deliver<PointerUpHandler>(st.pressObject.Get(), data, &PointerUpHandler::OnPointerUp, "OnPointerUp");
    GameObject* click = st.clickObject.Get();
    // The click handler is looked up again from the object under the release, so pressing a
    // button's label and lifting over its icon still clicks the button. Lifting over nothing finds
    // no handler and gives no click.
    if (allowClick && st.clickEligible && click && FindHandler(top, &Is<PointerClickHandler>) == click)
        Deliver<PointerClickHandler>(click, data, &PointerClickHandler::OnPointerClick, "OnPointerClick");
    if (st.dragging) Deliver<EndDragHandler>(st.dragObject.Get(), data, &EndDragHandler::OnEndDrag, "OnEndDrag");
    // The press state is cleared only after up, click and end drag have gone out, because those
    // calls read it.
    st.pressed = false;
    st.dragging = false;
    st.clickEligible = false;
    st.pressObject.Reset();
    st.clickObject.Reset();
    st.dragObject.Reset();
}

void EventSystem::UpdateHover(PointerState& st, PointerEventData& data, GameObject* top) {
    std::vector<Ref<GameObject>> chain;
    // Ancestors count as hovered too, so moving from one child of a button to another exits and
    // enters the children while the button itself gets neither event.
    for (Transform* t = top ? top->transform() : nullptr; t; t = t->Parent()) chain.emplace_back(t->gameObject());
    auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* go) {
        return std::any_of(list.begin(), list.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; });
    };
    const auto old = std::move(st.hovered);
    // The new chain is stored before any handler runs; the exits and enters below are worked out
    // from the two local lists.
    st.hovered = chain;
    for (const auto& ref : old)   // deepest first
        if (GameObject* go = ref.Get(); go && !contains(chain, go))
            Deliver<PointerExitHandler>(go, data, &PointerExitHandler::OnPointerExit, "OnPointerExit");
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)   // outermost first
        if (GameObject* go = it->Get(); go && !contains(old, go))
            Deliver<PointerEnterHandler>(go, data, &PointerEnterHandler::OnPointerEnter, "OnPointerEnter");
}

}  // namespace engine
