// A label: UTF-8 text (Chinese and Latin), size, alignment in its rectangle, bold and an optional
// outline. The renderer lays it out and draws it; labels do not catch pointer hits unless asked
// (`raycastTarget` starts false), so a caption never blocks the button under it.
#pragma once
#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;                                  // UTF-8
    int fontSize = 40;                                 // canvas units (line height)
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool bold = false;
    bool outline = false;
    glm::vec4 outlineColor{0, 0, 0, 1};
    float outlineWidth = 2;                            // canvas units
};

}  // namespace engine
