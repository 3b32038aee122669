// Flag drawing: stripes painted front to back over the full flag (so no seam shows between
// two stripes), then the canton, its stars and the emblems, then the finish.
#include "art/FlagArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "engine/core/Log.h"
#include "engine/render/Raster2D.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

namespace {

// Renders a FlagDescription into a rounded, finished sprite. Draw settles the pixel size and the
// name, then hands Raster2D::Defer a closure that runs Paint when the pixels are needed. Paint
// turns fractions into pixels, with positions relative to width and height and emblem sizes
// relative to height, and lays the emblems down in list order, so later ones cover earlier ones.
// DrawCountry joins the built-in descriptions to Draw and keeps the resulting sprites.
constexpr float PI = 3.14159265358979f;

// A simplified maple-like leaf, about one unit tall, centred on the origin (y down).
const std::vector<glm::vec2>& LeafOutline() {
    // The right-hand points are followed by their mirror images in reverse order, so an edit on
    // one side needs its twin with x negated.
    static const std::vector<glm::vec2> points = {
        {0.0f, -0.5f},    {0.09f, -0.32f},  {0.18f, -0.37f}, {0.13f, -0.1f},  {0.3f, -0.27f},  {0.35f, -0.18f},
        {0.47f, -0.21f},  {0.42f, -0.07f},  {0.48f, -0.03f}, {0.28f, 0.12f},  {0.32f, 0.2f},   {0.05f, 0.15f},
        {0.035f, 0.44f},  {-0.035f, 0.44f}, {-0.05f, 0.15f}, {-0.32f, 0.2f},  {-0.28f, 0.12f}, {-0.48f, -0.03f},
        {-0.42f, -0.07f}, {-0.47f, -0.21f}, {-0.35f, -0.18f}, {-0.3f, -0.27f}, {-0.13f, -0.1f}, {-0.18f, -0.37f},
        {-0.09f, -0.32f}};
    return points;
}

// Outer disc minus an inner disc shifted along `direction` (unit vector): the crescent's
// outline as one contour, or the outer disc alone when the discs do not meet.
Raster2DPath Crescent(glm::vec2 center, float outerR, float innerR, float shift, glm::vec2 direction) {
    Raster2DPath path;
    const float d = shift;
    if (d >= outerR + innerR || innerR <= 0) return path.AddCircle(center, outerR);
    // The outlines do not cross here, so there are no corner points to join and the inner disc
    // goes in as a contour of its own.
    if (d + innerR <= outerR) return path.AddCircle(center, outerR).AddCircle(center + direction * d, innerR, true);
    if (d + outerR <= innerR) return path;   // the inner disc hides everything
    // Distance from the outer centre to the line through the two crossing points; h is half that
    // line's length. The earlier returns have caught d = 0, so the division is defined. With radii
    // 0.5 and 0.41 and d = 0.16, a is about 0.336, h 0.370, beta 48 and alpha 65 degrees.
    const float a = (outerR * outerR - innerR * innerR + d * d) / (2 * d);
    // Rounding can push the difference just below zero when the circles barely touch, and sqrt
    // would then give NaN.
    const float h = std::sqrt(std::max(0.0f, outerR * outerR - a * a));
    const float base = std::atan2(direction.y, direction.x) * 180.0f / PI;
    const float beta = std::atan2(h, a) * 180.0f / PI;           // on the outer circle
    const float alpha = std::atan2(h, a - d) * 180.0f / PI;      // on the inner circle
    // Takes the long way round the outer circle, on the side away from the cut. The inner arc
    // starts at the crossing point where this one ends and sweeps backwards to the first, so the
    // two form one closed outline.
    path.ArcTo(center, {outerR, outerR}, base + beta, base + 360 - beta);
    path.ArcTo(center + direction * d, {innerR, innerR}, base - alpha, base + alpha - 360);
    path.Close();
    return path.Normalize();
}

// The flag on a width x height canvas.
Raster2D Paint(const FlagDescription& flag, int width, int height) {
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    Raster2D r(width, height);
    const float corner = h * 0.07f;
    const Raster2DPath outline = Raster2DPath().AddRoundedRect({0, 0, w, h}, glm::vec4(corner));
    // Everything up to the sheen may spill past the canvas; this clip gives it the rounded
    // corners.
    r.SetClip(outline);

    // Stripes: each one runs from its start to the far edge; the next paints over the rest.
    std::vector<glm::vec4> colors = flag.colors;
    if (colors.empty()) colors.push_back({1, 1, 1, 1});
    // A missing or non-positive weight counts as 1, so the total is never zero.
    std::vector<float> weights(colors.size(), 1.0f);
    for (size_t i = 0; i < weights.size() && i < flag.weights.size(); ++i)
        if (flag.weights[i] > 0) weights[i] = flag.weights[i];
    const float total = std::accumulate(weights.begin(), weights.end(), 0.0f);
    const bool vertical = flag.stripes == FlagStripes::Vertical;
    const float length = vertical ? w : h;
    float start = 0;
    for (size_t i = 0; i < colors.size(); ++i) {
        const float from = i == 0 ? -1 : start;   // the first stripe covers the whole flag
        const glm::vec4 rect = vertical ? glm::vec4(from, -1, w + 2 - from, h + 2) : glm::vec4(-1, from, w + 2, h + 2 - from);
        r.Fill(Raster2DPath().AddRect(rect), colors[i]);
        // Weights 1, 2, 1 on a flag 96 px wide start the stripes at 0, 24 and 72.
        start += weights[i] / total * length;
    }

    // `inner` is the ratio of the inner to the outer radius. Taking 90 off makes rotation 0 point
    // the first tip up; StarFacing in the flag table adds the same 90 back.
    auto star = [&](glm::vec2 c, float diameter, glm::vec4 color, float rotation, int points, float inner) {
        r.Fill(Raster2DPath().AddStar(c, diameter * 0.5f, diameter * 0.5f * inner, points, rotation - 90), color);
    };

    if (flag.canton) {
        const FlagCanton& c = *flag.canton;
        const float cw = c.width * w, ch = c.height * h;
        r.Fill(Raster2DPath().AddRect({-1, -1, cw + 1, ch + 1}), c.color);
        for (int row = 0; row < c.starRows; ++row) {
            const bool shortRow = c.staggered && row % 2 == 1;
            const int count = shortRow ? c.starColumns - 1 : c.starColumns;
            for (int col = 0; col < count; ++col) {
                // Counts in half columns, so short rows fall midway between the stars of full
                // rows: with 6 columns, full rows sit at 1/12, 3/12 and on to 11/12, short ones at
                // 2/12 to 10/12.
                const float fx = (2.0f * col + (shortRow ? 2.0f : 1.0f)) / (2.0f * c.starColumns);
                const float fy = (row + 1.0f) / (c.starRows + 1.0f);
                star({fx * cw, fy * ch}, c.starSize * h, c.starColor, 0, 5, 0.4f);
            }
        }
    }

    for (const FlagEmblem& e : flag.emblems) {
        const glm::vec2 c(e.x * w, e.y * h);
        const float size = e.size * h;
        switch (e.shape) {
        case FlagShape::Circle:
            if (e.ring > 0) {
                // `ring` is a fraction of the emblem's diameter, held to at least 1 px. The stroke
                // is centred half a ring inside, so its outer edge keeps the full size.
                const float ring = std::max(e.ring * size, 1.0f);
                r.StrokeCircle(c, size * 0.5f - ring * 0.5f, ring, Raster2DPaint::Solid(e.color));
                Raster2DPath spokes;
                for (int s = 0; s < e.spokes; ++s) {
                    const float a = (e.rotation + 360.0f * s / e.spokes) * PI / 180.0f;
                    spokes.AddStroke({c, c + glm::vec2(std::cos(a), std::sin(a)) * (size * 0.5f - ring)},
                                     std::max(size * 0.035f, 0.7f), false, false);
                }
                if (e.spokes > 0) {
                    spokes.AddCircle(c, size * 0.09f);
                    r.Fill(spokes, e.color);
                }
            } else {
                r.FillCircle(c, size * 0.5f, Raster2DPaint::Solid(e.color));
            }
            break;
        case FlagShape::Star:
            star(c, size, e.color, e.rotation, e.points, e.inner);
            break;
        case FlagShape::Cross: {
            // For a cross, size is the thickness of the bars, which run the whole way across the
            // flag.
            const float t = std::max(size, 1.0f);
            r.Fill(Raster2DPath().AddRect({-1, c.y - t * 0.5f, w + 2, t}).AddRect({c.x - t * 0.5f, -1, t, h + 2}), e.color);
            break;
        }
        case FlagShape::Crescent: {
            // The direction in which the cutting disc is shifted, so the crescent opens that way;
            // 0 opens it to the right.
            const float a = (e.rotation) * PI / 180.0f;
            r.Fill(Crescent(c, size * 0.5f, size * 0.5f * e.inner, e.offset * size, {std::cos(a), std::sin(a)}), e.color);
            break;
        }
        case FlagShape::Triangle:
            // A hoist triangle spans the whole left edge with its tip at mid-height, so x is the
            // one position or size field it uses.
            if (e.hoist) {
                r.FillPolygon({{-1, -1}, {e.x * w, h * 0.5f}, {-1, h + 1}}, Raster2DPaint::Solid(e.color));
            } else {
                // Here width is measured against the flag's height, unlike a Rect's. The default
                // of 1.15 times the height is close to equilateral.
                const float base = (e.width > 0 ? e.width : e.size * 1.15f) * h;
                Raster2DPath tri = Raster2DPath().AddPolygon(
                    {{c.x, c.y - size * 0.5f}, {c.x + base * 0.5f, c.y + size * 0.5f}, {c.x - base * 0.5f, c.y + size * 0.5f}});
                r.Fill(tri.Rotate(c, e.rotation), e.color);
            }
            break;
        case FlagShape::Rect: {
            const float rw = e.width * w, rh = e.height * h;
            r.Fill(Raster2DPath().AddRect({c.x - rw * 0.5f, c.y - rh * 0.5f, rw, rh}).Rotate(c, e.rotation), e.color);
            break;
        }
        case FlagShape::Polygon: {
            std::vector<glm::vec2> points;
            for (const glm::vec2& p : e.polygon) points.push_back(c + p * size);
            r.Fill(Raster2DPath().AddPolygon(points).Rotate(c, e.rotation), e.color);
            break;
        }
        case FlagShape::Leaf: {
            std::vector<glm::vec2> points;
            for (const glm::vec2& p : LeafOutline()) points.push_back(c + p * size);
            r.Fill(Raster2DPath().AddPolygon(points).Rotate(c, e.rotation), e.color);
            break;
        }
        }
    }

    // Finish: light from the top-left, a little shade at the bottom-right, a thin edge.
    r.Fill(outline, Raster2DPaint::Linear({0, 0}, {w, h}, {{0, {1, 1, 1, 0.22f}}, {0.45f, {1, 1, 1, 0}},
                                                           {0.55f, {0, 0, 0, 0}}, {1, {0, 0, 0, 0.12f}}}));
    r.ResetClip();
    const float edge = std::max(1.0f, h / 48.0f);
    // The inner radius shrinks by the edge width, which keeps the band equally thick round the
    // corners.
    r.Fill(Raster2DPath()
               .AddRoundedRect({0, 0, w, h}, glm::vec4(corner))
               .AddRoundedRect({edge, edge, w - edge * 2, h - edge * 2}, glm::vec4(std::max(0.0f, corner - edge)), true),
           {0.08f, 0.06f, 0.16f, 0.35f});
    return r;
}

}  // namespace

std::shared_ptr<engine::Sprite> FlagArt::Draw(const FlagDescription& flag, int width, int height) {
    height = std::max(height, 2);
    // Follows the height clamp because it depends on the height: 64 px at aspect 1.5 gives 96. The
    // aspect is clamped for descriptions that did not come through FromJson.
    if (width <= 0) width = static_cast<int>(std::lround(static_cast<float>(height) * std::clamp(flag.aspect, 0.25f, 4.0f)));
    width = std::max(width, 3);
    const std::string name = "flag_" + (flag.code.empty() ? std::string("custom") : flag.code);
    // The flag is captured by value because painting may happen after the caller's description is
    // gone.
    auto sprite = engine::Sprite::FromTexture(
        Raster2D::Defer(name, width, height, [flag, width, height] { return Paint(flag, width, height); }));
    sprite->name = name;
    return sprite;
}

std::shared_ptr<engine::Sprite> FlagArt::DrawCountry(const std::string& code) {
    // Holds successful drawings for the life of the program; an unknown code is not stored, so
    // asking again logs again.
    static std::map<std::string, std::shared_ptr<engine::Sprite>> drawn;
    if (auto it = drawn.find(code); it != drawn.end()) return it->second;
    auto flag = Fallback(code);
    if (!flag) {
        engine::Log::Error("FlagArt: no flag for country code \"{}\" (expected one of CAM, CAN, CHN, ENG, FRA, GER, "
                           "IDN, IND, ISL, ITA, JPN, MAS, MEX, RUS, THA, USA, VIE)", code);
        return nullptr;
    }
    return drawn[code] = Draw(*flag);
}
