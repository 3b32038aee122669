// A small stroke lettering for the drawn art: the digits, 'x' and the capitals of the game's
// name (A D E I L N W), as centre lines that are thickened into outlines. Used for the bonus
// wheel's multipliers, the medals' numbers and the logo; every other text is a font's job.
#pragma once
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/render/Raster2DPath.h"

class ArtGlyphs {
public:
    // True when `c` has strokes here.
    static bool Supports(char c);
    // Width in px of `text` set `height` px tall with strokes `weight` px thick (the strokes
    // reach weight / 2 beyond the glyph boxes on every side).
    static float TextWidth(std::string_view text, float height, float weight);
    // Adds the strokes of `text` to `path`: glyph boxes start at `topLeft` (the box of a glyph
    // is `height` px tall; strokes run along its edges). Unsupported characters leave a gap.
    // Letters are spaced for `weight`; `strokeWidth` (default: weight) thickens them without
    // moving them, for an outline under the same text.
    static void AddText(engine::Raster2DPath& path, std::string_view text, glm::vec2 topLeft, float height,
                        float weight, float strokeWidth = -1);
    // Same, centred on `center`.
    static void AddTextCentered(engine::Raster2DPath& path, std::string_view text, glm::vec2 center,
                                float height, float weight, float strokeWidth = -1);
};
