// Screen-canvas scaling and the screen/canvas/local conversions used by hit-testing and by the
// controls that follow a finger (sliders, scroll views, the joystick).
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

float Canvas::ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float m = std::isnan(match) ? 0.0f : std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * m);
}

RectTransform* Canvas::rectTransform() const {
    if (!_rectFound && transform()) {
        _rect = dynamic_cast<RectTransform*>(transform());
        _rectFound = true;
    }
    return _rect;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = transform()->Parent(); t; t = t->Parent())
        if (t->gameObject()->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootCanvasOf(const Transform* t) {
    Canvas* found = nullptr;
    for (; t; t = t->Parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::Awake() {
    if (!rectTransform())
        throw std::logic_error("Canvas on '" + gameObject()->Name() +
                               "' needs a RectTransform: create its object with GameObject::Create(name, parent, true)");
    Refresh();
}

void Canvas::OnEnable() {
    Engine::Get().GetSubsystem<EventSystem>().Register(this);
    Refresh();
}

void Canvas::OnDisable() {
    if (auto* events = Engine::Get().FindSubsystem<EventSystem>()) events->Unregister(this);
}

void Canvas::Refresh() {
    RectTransform* root = rectTransform();
    if (!root || !IsScreenSpace() || !IsRootCanvas()) return;
    const glm::ivec2 screen = Engine::Get().GetPlatform().ScreenSize();
    // A minimised window reports no area: keep the last layout rather than divide by zero.
    if (screen.x <= 0 || screen.y <= 0) return;
    if (LayoutHolds(root, screen)) return;
    _screenSize = glm::vec2(screen);
    _scaleFactor = ComputeScaleFactor(_screenSize, referenceResolution, matchWidthOrHeight);
    // World space of a screen canvas is screen pixels with a bottom-left origin: the root sits at
    // the screen centre, scaled by the factor, so canvas units times the factor are pixels.
    root->anchorMin = root->anchorMax = root->pivot = {0.5f, 0.5f};
    root->sizeDelta = _screenSize / _scaleFactor;
    root->SetLocalRotation(glm::quat(1, 0, 0, 0));
    root->SetLocalScale({_scaleFactor, _scaleFactor, 1.0f});
    root->SetLocalPosition({_screenSize.x * 0.5f, _screenSize.y * 0.5f, 0.0f});
    _laidOut = true;
    _laidOutScreen = screen;
    _laidOutReference = referenceResolution;
    _laidOutMatch = matchWidthOrHeight;
    _laidOutAnchored = root->anchoredPosition;
}

// True when a full layout would write exactly what the root already holds: the same inputs as
// last time, and nobody changed the root since. Only for a root without a parent, whose local
// position does not depend on another rectangle.
bool Canvas::LayoutHolds(const RectTransform* root, glm::ivec2 screen) const {
    const glm::vec2 centre(0.5f, 0.5f);
    return _laidOut && !root->Parent() && screen == _laidOutScreen && referenceResolution == _laidOutReference &&
           matchWidthOrHeight == _laidOutMatch && root->anchorMin == centre && root->anchorMax == centre &&
           root->pivot == centre && root->sizeDelta == _screenSize / _scaleFactor &&
           root->anchoredPosition == _laidOutAnchored && root->LocalPosition().z == 0.0f &&
           root->LocalRotation() == glm::quat(1, 0, 0, 0) && root->LocalScale() == glm::vec3(_scaleFactor, _scaleFactor, 1.0f);
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
    return {(screen.x - _screenSize.x * 0.5f) / _scaleFactor, (_screenSize.y * 0.5f - screen.y) / _scaleFactor};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) const {
    return {_screenSize.x * 0.5f + p.x * _scaleFactor, _screenSize.y * 0.5f - p.y * _scaleFactor};
}

glm::mat4 Canvas::CanvasFromLocal(const Transform* t) const {
    // Walk up to this canvas's root instead of going through world space, so that a canvas placed
    // under some non-UI parent still converts exactly.
    glm::mat4 m(1.0f);
    const Transform* root = transform();
    for (; t && t != root; t = t->Parent()) m = t->LocalMatrix() * m;
    return m;
}

bool Canvas::ScreenToLocal(const RectTransform* rect, glm::vec2 screen, glm::vec2& local) const {
    if (!rect || !rect->IsChildOf(transform())) return false;
    return UiGeometry::InverseMap(CanvasFromLocal(rect), ScreenToCanvas(screen), local);
}

glm::vec2 Canvas::LocalToScreen(const RectTransform* rect, glm::vec2 local) const {
    const glm::vec4 p = CanvasFromLocal(rect) * glm::vec4(local, 0.0f, 1.0f);
    return CanvasToScreen({p.x, p.y});
}

}  // namespace engine
