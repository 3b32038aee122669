#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

namespace {
constexpr float EPSILON = 1e-3f;   // canvas units; smaller corrections are float noise
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v) return {};
    glm::vec3 corners[4];
    c->GetWorldCorners(corners);
    Rect b;
    b.min = b.max = glm::vec2(v->InverseTransformPoint(corners[0]));
    for (int i = 1; i < 4; ++i) {
        const glm::vec2 p(v->InverseTransformPoint(corners[i]));
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

void ScrollRect::MoveContent(glm::vec2 viewDelta) {
    RectTransform* c = content.Get();
    const RectTransform* v = View();
    if (!c || !v || (std::abs(viewDelta.x) < EPSILON && std::abs(viewDelta.y) < EPSILON)) return;
    // The delta is measured in the viewport; the content's position lives in its parent's space.
    const glm::vec3 from = v->TransformPoint({0, 0, 0});
    const glm::vec3 to = v->TransformPoint({viewDelta, 0});
    const Transform* parent = c->Parent();
    const glm::vec2 d = parent ? glm::vec2(parent->InverseTransformPoint(to) - parent->InverseTransformPoint(from))
                               : glm::vec2(to - from);
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
    c->anchoredPosition += d;
}

void ScrollRect::Clamp() {
    const RectTransform* v = View();
    if (!content || !v) return;
    const Rect view = v->GetRect();
    const Rect b = ContentBounds();
    glm::vec2 offset{0};
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        const float hidden = b.Size()[axis] - view.Size()[axis];
        if (hidden > EPSILON) {
            if (b.min[axis] > view.min[axis]) offset[axis] = view.min[axis] - b.min[axis];
            else if (b.max[axis] < view.max[axis]) offset[axis] = view.max[axis] - b.max[axis];
        } else {
            // Fits: pinned to the left edge, or the top edge (lists read top-down).
            offset[axis] = axis == 0 ? view.min.x - b.min.x : view.max.y - b.max.y;
        }
    }
    MoveContent(offset);
    NotifyIfMoved();
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    const RectTransform* v = View();
    if (!content || !v) return {0, 1};
    const Rect view = v->GetRect();
    const Rect b = ContentBounds();
    glm::vec2 n{0, 1};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.Size()[axis] - view.Size()[axis];
        if (hidden > EPSILON) n[axis] = std::clamp((view.min[axis] - b.min[axis]) / hidden, 0.0f, 1.0f);
    }
    return n;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    const RectTransform* v = View();
    if (!content || !v) return;
    const Rect view = v->GetRect();
    const Rect b = ContentBounds();
    glm::vec2 offset{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden = b.Size()[axis] - view.Size()[axis];
        if (hidden <= EPSILON || std::isnan(position[axis])) continue;
        const float wantedMin = view.min[axis] - std::clamp(position[axis], 0.0f, 1.0f) * hidden;
        offset[axis] = wantedMin - b.min[axis];
    }
    MoveContent(offset);
    NotifyIfMoved();
}

bool ScrollRect::PointerInView(glm::vec2 screen, glm::vec2& local) const {
    const Canvas* canvas = Canvas::RootCanvasOf(transform());
    return canvas && canvas->ScreenToLocal(View(), screen, local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    // The drag begins once the finger has moved past the threshold; measure from the press so the
    // content does not jump by the threshold's worth.
    if (!content || !PointerInView(data.pressPosition, _pointerStart)) return;
    _contentStart = ContentBounds().min;
    _dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    glm::vec2 now;
    if (!_dragging || !PointerInView(data.position, now)) return;
    // Follow the finger from where the drag began (not event by event), so clamping at an edge
    // does not make the content lag behind the finger when it comes back.
    glm::vec2 wanted = _contentStart + (now - _pointerStart);
    const glm::vec2 current = ContentBounds().min;
    glm::vec2 delta = wanted - current;
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    MoveContent(delta);
    Clamp();
}

void ScrollRect::Start() { _lastNotified = NormalizedPosition(); }

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragging = false; }

void ScrollRect::NotifyIfMoved() {
    const glm::vec2 n = NormalizedPosition();
    if (std::abs(n.x - _lastNotified.x) < 1e-5f && std::abs(n.y - _lastNotified.y) < 1e-5f) return;
    _lastNotified = n;
    OnValueChanged.Invoke(n);
}

}  // namespace engine
