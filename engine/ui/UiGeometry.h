// Small 2D helpers for UI hit-testing. UI elements are flat: a point is mapped through the x/y
// part of a local-to-canvas matrix (rotations about z, scales, translations); tilting an element
// out of the canvas plane is not supported for hit-testing.
#pragma once
#include <glm/glm.hpp>

namespace engine {

struct UiGeometry {
    // Solves `m * (local, 0, 1) = (point, *, 1)` for `local` in the x/y plane. False when the
    // element is scaled to nothing along x or y (every point of it collapses onto a line).
    static bool InverseMap(const glm::mat4& m, glm::vec2 point, glm::vec2& local);
};

}  // namespace engine
