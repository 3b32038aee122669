// Named controls: every tappable control has a unique object name on its screen. Headless runs
// and end-to-end scripts find controls by that name and tap them the way a finger would: the tap
// is a real pointer down and up at the control's centre, so whatever covers the control (a
// splash, a popup's backdrop) takes the tap instead, and Tap says what it hit.
//
// A control is an object with an enabled component that takes pointer events (a Button, a Slider,
// a game's hold button ...). It is visible when it is active, its canvas groups leave it some
// alpha and its rectangle is not scaled to nothing. Only screen canvases are searched.
#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

class Canvas;
class GameObject;
class RectTransform;

struct TapResult {
    bool found = false;             // an active, visible control has that name
    bool reachesControl = false;    // the hit-test at its centre lands on it (or on a part of it)
    std::string control;            // the name asked for
    std::string hitObject;          // the topmost object under the point ("" = nothing)
    glm::vec2 screenPoint{0};       // pixels, top-left origin
    std::string error;              // why the tap does not reach the control; empty when it does
    explicit operator bool() const { return found && reachesControl; }
};

class UiControls {
public:
    // The topmost active, visible control with that object name, or nullptr.
    static GameObject* Find(const std::string& name);
    // Names of every active, visible control, bottom to top (for error messages and docs).
    static std::vector<std::string> VisibleControls();
    // Queues a pointer down at the control's centre for the next frame and the up for the frame
    // after. Nothing is queued when no such control is visible.
    static TapResult Tap(const std::string& name);
    // Queues a tap at a screen point (pixels, top-left origin).
    static void TapAt(glm::vec2 screen);

    // The screen point (pixels, top-left origin) of a rectangle's centre.
    static glm::vec2 ScreenPointOf(const RectTransform* rect);
    static glm::vec2 CanvasToScreen(const Canvas* canvas, glm::vec2 canvasPoint);
    static glm::vec2 ScreenToCanvas(const Canvas* canvas, glm::vec2 screen);
};

}  // namespace engine
