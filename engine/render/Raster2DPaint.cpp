// Colour evaluation for Raster2D paints: premultiplied stops, clamped at the gradient's ends.
#include "engine/render/Raster2DPaint.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// Clamping comes first so that no premultiplied channel can exceed its alpha: (1, 0.5, 0, 0.5)
// becomes (0.5, 0.25, 0, 0.5).
glm::vec4 Premultiply(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0), glm::vec4(1));
    return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

std::vector<Raster2DGradientStop> Prepare(std::vector<Raster2DGradientStop> stops) {
    // AtOffset reads the first and last stop unconditionally, so an empty list gets one
    // transparent stop.
    if (stops.empty()) stops.push_back({0, glm::vec4(0)});
    // A stable sort keeps stops of equal offset in the order given, which decides the two sides of
    // a hard colour edge.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const Raster2DGradientStop& a, const Raster2DGradientStop& b) { return a.offset < b.offset; });
    for (Raster2DGradientStop& s : stops) s.color = Premultiply(s.color);
    return stops;
}

}  // namespace

Raster2DPaint Raster2DPaint::Solid(glm::vec4 color) {
    Raster2DPaint p;
    p._kind = Kind::Solid;
    // No table is built here, so _lut stays null; the solid branches never read it.
    p._solid = Premultiply(color);
    return p;
}

Raster2DPaint Raster2DPaint::Linear(glm::vec2 from, glm::vec2 to, std::vector<Raster2DGradientStop> stops) {
    Raster2DPaint p;
    p._kind = Kind::Linear;
    p._from = from;
    p._to = to;
    p._stops = Prepare(std::move(stops));
    p.BuildLut();
    return p;
}

Raster2DPaint Raster2DPaint::Linear(glm::vec2 from, glm::vec2 to, glm::vec4 fromColor, glm::vec4 toColor) {
    return Linear(from, to, {{0, fromColor}, {1, toColor}});
}

Raster2DPaint Raster2DPaint::Radial(glm::vec2 center, float radius, std::vector<Raster2DGradientStop> stops) {
    Raster2DPaint p;
    p._kind = Kind::Radial;
    p._from = center;
    // The floor keeps the divisions by _radius finite; a radius of 0 or less paints nearly
    // everything in the colour at offset 1.
    p._radius = std::max(radius, 1e-6f);
    p._stops = Prepare(std::move(stops));
    p.BuildLut();
    return p;
}

Raster2DPaint Raster2DPaint::Radial(glm::vec2 center, float radius, glm::vec4 innerColor, glm::vec4 outerColor) {
    return Radial(center, radius, {{0, innerColor}, {1, outerColor}});
}

Raster2DPaint Raster2DPaint::WithOpacity(float opacity) const {
    Raster2DPaint p = *this;
    const float o = std::clamp(opacity, 0.0f, 1.0f);
    p._solid *= o;
    // Scaling all four premultiplied channels lowers alpha without changing the straight colour.
    for (Raster2DGradientStop& s : p._stops) s.color *= o;
    // BuildLut installs a new table instead of writing into the one shared with the original
    // paint, which therefore keeps its colours.
    if (p._kind != Kind::Solid) p.BuildLut();
    return p;
}

glm::vec4 Raster2DPaint::AtOffset(float t) const {
    if (t <= _stops.front().offset) return _stops.front().color;
    if (t >= _stops.back().offset) return _stops.back().color;
    // Finds the first stop at or after t and blends from the one before it: with stops at 0, 0.5
    // and 1, t = 0.75 picks 0.5 and 1 and f = 0.5.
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

void Raster2DPaint::BuildLut() {
    auto lut = std::make_shared<std::array<glm::vec4, LUT_SIZE>>();
    // Dividing by LUT_SIZE - 1 puts offsets 0 and 1 exactly on the first and last entry. The table
    // must be rebuilt whenever _stops changes.
    for (int i = 0; i < LUT_SIZE; ++i) (*lut)[static_cast<size_t>(i)] = AtOffset(static_cast<float>(i) / (LUT_SIZE - 1));
    _lut = std::move(lut);
}

void Raster2DPaint::ShadeRow(int x, int y, int count, glm::vec4* out) const {
    const glm::vec2 p0(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
    switch (_kind) {
    case Kind::Solid:
        std::fill(out, out + count, _solid);
        return;
    case Kind::Linear: {
        // Offset grows by a constant step along a row.
        const glm::vec2 d = _to - _from;
        const float len2 = glm::dot(d, d);
        // Projects the pixel centre onto the gradient line. From (0, 0) to (100, 0), column 24 has
        // t0 = 24.5 / 100 = 0.245 and reads entry 251. Coinciding ends give 0, the colour at the
        // start.
        const float t0 = len2 > 0 ? glm::dot(p0 - _from, d) / len2 : 0.0f;
        const float dt = len2 > 0 ? d.x / len2 : 0.0f;
        const float scale = static_cast<float>(LUT_SIZE - 1);
        if (dt == 0.0f) {   // a vertical gradient: one colour along the row (t0 + 0 * i is t0)
            std::fill(out, out + count, (*_lut)[static_cast<size_t>(std::clamp(t0, 0.0f, 1.0f) * scale + 0.5f)]);
            return;
        }
        for (int i = 0; i < count; ++i) {
            const float t = std::clamp(t0 + dt * static_cast<float>(i), 0.0f, 1.0f);
            out[i] = (*_lut)[static_cast<size_t>(t * scale + 0.5f)];
        }
        return;
    }
    case Kind::Radial: {
        const float dy = (p0.y - _from.y) / _radius;
        const float dy2 = dy * dy;
        const float scale = static_cast<float>(LUT_SIZE - 1);
        for (int i = 0; i < count; ++i) {
            const float dx = (p0.x + static_cast<float>(i) - _from.x) / _radius;
            // Clamping at 1 gives pixels beyond the radius the last entry and keeps the index
            // inside the table.
            const float t = std::min(std::sqrt(dx * dx + dy2), 1.0f);
            out[i] = (*_lut)[static_cast<size_t>(t * scale + 0.5f)];
        }
        return;
    }
    }
}

// Solid paints ignore the point, so Composite and Clear can ask for their colour at (0, 0).
glm::vec4 Raster2DPaint::PremultipliedAt(glm::vec2 p) const {
    // Gradients read the sampled table: offsets outside 0..1 clamp to its ends, as the stops do.
    auto sample = [this](float t) {
        if (!(t > 0)) t = 0;   // also NaN
        const float f = std::clamp(t, 0.0f, 1.0f) * (LUT_SIZE - 1) + 0.5f;
        return (*_lut)[static_cast<size_t>(f)];
    };
    switch (_kind) {
    case Kind::Solid:
        return _solid;
    case Kind::Linear: {
        const glm::vec2 d = _to - _from;
        const float len2 = glm::dot(d, d);
        const float t = len2 > 0 ? glm::dot(p - _from, d) / len2 : 0.0f;
        return sample(t);
    }
    case Kind::Radial:
        return sample(glm::length(p - _from) / _radius);
    }
    return _solid;
}

}  // namespace engine
