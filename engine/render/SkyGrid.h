// Which rows of the sky grid a frame has to draw. Wherever every corner of a cell looks at or
// below SKY_GRADIENT_LOW the cell is the plain bottom colour, which the scene's clear already
// wrote; a race camera looking down at the track sees that below the horizon, over most of the
// screen, and the sky, drawn on the far plane after the meshes, costs a software rasteriser its
// depth test over every pixel it covers, hidden or not.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct SkyRows {
    int first = 0;   // the lowest row drawn (row 0 is the bottom of the screen)
    int count = 0;   // rows drawn from `first` up; 0 = none
};

// The contiguous rows, bottom to top, holding every cell that shows more than the bottom colour,
// for a view whose inverse view-projection is `invViewProj`. Corners whose ray cannot be worked
// out (a degenerate matrix) count as showing more.
SkyRows SkyRowsToDraw(const glm::mat4& invViewProj);

}  // namespace engine
