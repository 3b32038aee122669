#include "engine/render/SkyGrid.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ShaderSources.h"

namespace engine {

namespace {

// The height of the view ray through a grid corner, as the Sky program works it out; NaN when
// the matrix puts the corner at infinity.
float RayHeight(const glm::mat4& invViewProj, int column, int row) {
    const glm::vec2 p = glm::vec2(column, row) / glm::vec2(SKY_COLUMNS, SKY_ROWS) * 2.0f - 1.0f;
    const glm::vec4 nearPoint = invViewProj * glm::vec4(p, -1.0f, 1.0f);
    const glm::vec4 farPoint = invViewProj * glm::vec4(p, 1.0f, 1.0f);
    if (std::abs(nearPoint.w) < 1e-12f || std::abs(farPoint.w) < 1e-12f) return NAN;
    const glm::vec3 ray = glm::vec3(farPoint) / farPoint.w - glm::vec3(nearPoint) / nearPoint.w;
    const float length = glm::length(ray);
    return length > 0 ? ray.y / length : NAN;
}

}  // namespace

SkyRows SkyRowsToDraw(const glm::mat4& invViewProj) {
    // A hundredth of slack below the gradient's start: the GPU's float sums may land a hair
    // above where ours do, and a row drawn needlessly only costs its pixels.
    constexpr float SLACK = 0.01f;
    bool cornerShows[SKY_ROWS + 1] = {};
    for (int row = 0; row <= SKY_ROWS; ++row)
        for (int column = 0; column <= SKY_COLUMNS; ++column) {
            const float height = RayHeight(invViewProj, column, row);
            if (!(height <= SKY_GRADIENT_LOW - SLACK)) cornerShows[row] = true;   // NaN shows
        }
    int first = SKY_ROWS, last = -1;
    for (int row = 0; row < SKY_ROWS; ++row)
        if (cornerShows[row] || cornerShows[row + 1]) {
            first = std::min(first, row);
            last = row;
        }
    if (last < 0) return {};
    return {first, last - first + 1};
}

}  // namespace engine
