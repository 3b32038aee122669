#include "engine/ui/UiGeometry.h"

#include <cmath>

namespace engine {

bool UiGeometry::InverseMap(const glm::mat4& m, glm::vec2 point, glm::vec2& local) {
    // glm is column-major: m[column][row]. x' = a*x + b*y + tx, y' = c*x + d*y + ty.
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
    const float px = point.x - m[3][0], py = point.y - m[3][1];
    local = {(d * px - b * py) / det, (a * py - c * px) / det};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

}  // namespace engine
