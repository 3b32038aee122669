// Colour evaluation for Raster2D paints: premultiplied stops, clamped at the gradient's ends.
#include "engine/render/Raster2DPaint.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {

glm::vec4 Premultiply(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

std::vector<Raster2DGradientStop> Prepare(std::vector<Raster2DGradientStop> stops) {
    if (stops.empty()) stops.push_back({0, glm::vec4(0)});
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Raster2DGradientStop& a, const Raster2DGradientStop& b) { return a.offset < b.offset; });
    for (Raster2DGradientStop& s : stops) s.color = Premultiply(s.color);
    return stops;
}

}  // namespace

Raster2DPaint Raster2DPaint::Solid(glm::vec4 color) {
    Raster2DPaint p;
    p._kind = Kind::Solid;
    p._solid = Premultiply(color);
    return p;
}

Raster2DPaint Raster2DPaint::Linear(glm::vec2 from, glm::vec2 to, std::vector<Raster2DGradientStop> stops) {
    Raster2DPaint p;
    p._kind = Kind::Linear;
    p._from = from;
    p._to = to;
    p._stops = Prepare(std::move(stops));
    return p;
}

Raster2DPaint Raster2DPaint::Linear(glm::vec2 from, glm::vec2 to, glm::vec4 fromColor, glm::vec4 toColor) {
    return Linear(from, to, {{0, fromColor}, {1, toColor}});
}

Raster2DPaint Raster2DPaint::Radial(glm::vec2 center, float radius, std::vector<Raster2DGradientStop> stops) {
    Raster2DPaint p;
    p._kind = Kind::Radial;
    p._from = center;
    p._radius = std::max(radius, 1e-6f);
    p._stops = Prepare(std::move(stops));
    return p;
}

Raster2DPaint Raster2DPaint::Radial(glm::vec2 center, float radius, glm::vec4 innerColor, glm::vec4 outerColor) {
    return Radial(center, radius, {{0, innerColor}, {1, outerColor}});
}

Raster2DPaint Raster2DPaint::WithOpacity(float opacity) const {
    Raster2DPaint p = *this;
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    p._solid *= o;
    for (Raster2DGradientStop& s : p._stops) s.color *= o;
    return p;
}

glm::vec4 Raster2DPaint::AtOffset(float t) const {
    if (t <= _stops.front().offset) return _stops.front().color;
    if (t >= _stops.back().offset) return _stops.back().color;
    for (size_t i = 1; i < _stops.size(); ++i) {
        const Raster2DGradientStop& b = _stops[i];
        if (t > b.offset) continue;
        const Raster2DGradientStop& a = _stops[i - 1];
        const float span = b.offset - a.offset;
        const float f = span > 0 ? (t - a.offset) / span : 1.0f;
        return glm::mix(a.color, b.color, f);
    }
    return _stops.back().color;
}

glm::vec4 Raster2DPaint::PremultipliedAt(glm::vec2 p) const {
    switch (_kind) {
    case Kind::Solid:
        return _solid;
    case Kind::Linear: {
        const glm::vec2 d = _to - _from;
        const float len2 = glm::dot(d, d);
        const float t = len2 > 0 ? glm::dot(p - _from, d) / len2 : 0.0f;
        return AtOffset(t);
    }
    case Kind::Radial:
        return AtOffset(glm::length(p - _from) / _radius);
    }
    return _solid;
}

}  // namespace engine
