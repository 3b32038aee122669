// What the UI event system tells a pointer handler about one pointer event. Positions are screen
// pixels with the origin at the top-left corner (the way Input reports them); handlers that need
// their own rectangle's coordinates convert with Canvas::ScreenToLocal.
#pragma once
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;               // 0 = mouse / first finger
    glm::vec2 position{0.0f};        // screen pixels, top-left origin
    glm::vec2 delta{0.0f};           // screen pixels moved since this pointer's previous event
    glm::vec2 pressPosition{0.0f};   // where the pointer went down (valid while pressed)
    Ref<GameObject> hitObject;       // topmost UI object under `position`, empty when none
    Ref<GameObject> pressObject;     // object that received the pointer down, empty when none
    bool dragging = false;           // a drag began since the pointer went down
};

}  // namespace engine
