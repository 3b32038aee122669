// Finding controls by name and tapping them through the real event system.
#include "engine/ui/UiControls.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

namespace {

// The cast finds one PointerHandler even in a component with several handler interfaces, because
// they inherit it virtually; separate bases would make the cast ambiguous and return null.
// Disabled components do not count.
bool IsControl(const GameObject* go) {
    for (auto& c : go->Components())
        if (c->IsActiveAndEnabled() && dynamic_cast<const PointerHandler*>(c.get())) return true;
    return false;
}

// Being covered by another object does not matter here; Tap tests that separately.
bool IsVisible(const Canvas* canvas, const GameObject* go) {
    if (!go->activeInHierarchy() || CanvasGroup::EffectiveAlpha(go->transform()) <= 0) return false;
    glm::vec2 unused;
    // The mapped point is discarded: what counts is whether the object's mapping to the canvas can
    // be inverted.
    return UiGeometry::InverseMap(canvas->CanvasFromLocal(go->transform()), {0, 0}, unused);
}

// Every visible control in draw order (bottom to top), with its canvas.
void Walk(Canvas* canvas, Transform* t, std::vector<std::pair<Canvas*, GameObject*>>& out) {
    GameObject* go = t->gameObject();
    // An inactive object ends the walk for its whole subtree, whereas one that merely fails the
    // test below still has its children visited.
    if (!go->activeInHierarchy()) return;
    if (IsControl(go) && IsVisible(canvas, go)) out.emplace_back(canvas, go);
    // Children come after their parent, which gives the draw order that Find relies on.
    for (Transform* child : t->Children()) Walk(canvas, child, out);
}

std::vector<std::pair<Canvas*, GameObject*>> AllControls() {
    std::vector<std::pair<Canvas*, GameObject*>> out;
    for (Canvas* canvas : EventSystem::Current().Canvases()) {
        // Controls on other canvases are left out, so Find and Tap report them as missing.
        if (!canvas->IsScreenSpace()) continue;
        // Comes before the walk because IsVisible reads the canvas mapping.
        canvas->Refresh();
        Walk(canvas, canvas->transform(), out);
    }
    return out;
}

// The object that a hit on `go` is handled by: the first one at or above it taking pointer events.
GameObject* HandlerOf(GameObject* go) {
    // Starts at the object itself and climbs; a null object or a chain without a control yields
    // null.
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->Parent())
        if (IsControl(t->gameObject())) return t->gameObject();
    return nullptr;
}

}  // namespace

GameObject* UiControls::Find(const std::string& name) {
    GameObject* found = nullptr;
    for (auto& [canvas, go] : AllControls())
        if (go->Name() == name) found = go;   // later = drawn on top
    return found;
}

std::vector<std::string> UiControls::VisibleControls() {
    std::vector<std::string> names;
    for (auto& [canvas, go] : AllControls()) names.push_back(go->Name());
    return names;
}

// Looks up the control, aims at its centre and compares what a raycast hits there with the
// control. An unknown name returns early with nothing queued; a covered control sets an error but
// still queues the tap.
TapResult UiControls::Tap(const std::string& name) {
    TapResult result;
    result.control = name;
    GameObject* control = Find(name);
    if (!control) {
        result.error = fmt::format("no active, visible control named \"{}\" (visible: {})", name,
                                   fmt::join(VisibleControls(), ", "));
        return result;
    }
    result.found = true;
    // A control without a RectTransform gives null here, and ScreenPointOf then throws.
    auto* rect = dynamic_cast<const RectTransform*>(control->transform());
    result.screenPoint = ScreenPointOf(rect);
    const auto hits = EventSystem::Current().RaycastAll(result.screenPoint);
    GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.Get();
    result.hitObject = top ? top->Name() : "";
    // The topmost hit may be a child such as a button's label; it counts as long as the nearest
    // control at or above it is the requested one. A child that handles pointer events itself does
    // not.
    result.reachesControl = top && HandlerOf(top) == control;
    if (!result.reachesControl)
        result.error = top ? fmt::format("\"{}\" is covered by \"{}\" at ({}, {})", name, top->Name(),
                                         result.screenPoint.x, result.screenPoint.y)
                           : fmt::format("\"{}\" catches no hit at its centre ({}, {}): give it a raycast target",
                                         name, result.screenPoint.x, result.screenPoint.y);
    // The tap goes through real input even when covered: the cover takes it, as on a device.
    EventSystem::Current().QueueTap(result.screenPoint);
    return result;
}

// No lookup or cover check: the tap goes to whatever is at that point.
void UiControls::TapAt(glm::vec2 screen) { EventSystem::Current().QueueTap(screen); }

// Throws std::invalid_argument for a null rectangle or one that is not on a screen canvas.
glm::vec2 UiControls::ScreenPointOf(const RectTransform* rect) {
    if (!rect) throw std::invalid_argument("UiControls::ScreenPointOf: no rectangle given");
    Canvas* canvas = Canvas::RootCanvasOf(rect);
    if (!canvas || !canvas->IsScreenSpace())
        throw std::invalid_argument("UiControls::ScreenPointOf: '" + rect->gameObject()->Name() + "' is not on a screen canvas");
    canvas->Refresh();
    // The rectangle's centre is used because the pivot, its local origin, may lie at an edge.
    return canvas->LocalToScreen(rect, rect->GetRect().Center());
}

// Unlike ScreenPointOf, this converts without refreshing the canvas first.
glm::vec2 UiControls::CanvasToScreen(const Canvas* canvas, glm::vec2 canvasPoint) {
    if (!canvas) throw std::invalid_argument("UiControls::CanvasToScreen: no canvas given");
    return canvas->CanvasToScreen(canvasPoint);
}

glm::vec2 UiControls::ScreenToCanvas(const Canvas* canvas, glm::vec2 screen) {
    if (!canvas) throw std::invalid_argument("UiControls::ScreenToCanvas: no canvas given");
    return canvas->ScreenToCanvas(screen);
}

}  // namespace engine
