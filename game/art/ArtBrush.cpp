// Shared drawing steps of the UI art.
#include "art/ArtBrush.h"

#include <algorithm>
#include <vector>

#include <glm/geometric.hpp>

#include "art/ArtGlyphs.h"
#include "art/ArtPalette.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

Raster2DPaint ArtBrush::Vertical(float y0, float y1, uint32_t top, uint32_t bottom) {
    // Both end points share x = 0, so the colour changes with y alone.
    return Raster2DPaint::Linear({0, y0}, {0, y1}, C(top), C(bottom));
}

void ArtBrush::FillGrown(Raster2D& canvas, const Raster2DPath& path, float width, glm::vec4 color) {
    FillGrown(canvas, path, width, Raster2DPaint::Solid(color));
}

void ArtBrush::FillGrown(Raster2D& canvas, const Raster2DPath& path, float width, const Raster2DPaint& paint) {
    canvas.Fill(path, paint);
    // With no width to grow by, the plain fill above is the whole result.
    if (width <= 0) return;
    // A closed stroke along every contour widens the shape by half the stroke. It is filled
    // on its own: united with a holed path, the hole's reversed contour would cancel it.
    Raster2DPath band;
    // Half of a stroke falls inside the contour, so the stroke is twice the growth: 3 px of growth
    // needs a 6 px stroke. The final true closes the contour.
    for (const Raster2DPath::Contour& c : path.Contours()) band.AddStroke(c, width * 2, true);
    canvas.Fill(band, paint);
}

Raster2DPath ArtBrush::Mitred(const Raster2DPath& path, float width) {
    Raster2DPath out;
    for (const Raster2DPath::Contour& c : path.Contours()) {
        const size_t n = c.size();
        if (n < 3) continue;
        float area = 0;
        // Shoelace sum, twice the signed area. Only its sign matters: it tells which way the
        // contour runs, and so which side of an edge is outside.
        for (size_t i = 0; i < n; ++i) area += c[i].x * c[(i + 1) % n].y - c[(i + 1) % n].x * c[i].y;
        const float side = area > 0 ? 1.0f : -1.0f;   // outward normal of an edge e is side * (e.y, -e.x)
        std::vector<glm::vec2> grown;
        grown.reserve(n);
        for (size_t i = 0; i < n; ++i) {
            const glm::vec2 p = c[i], prev = c[(i + n - 1) % n], next = c[(i + 1) % n];
            const glm::vec2 e1 = p - prev, e2 = next - p;
            if (glm::dot(e1, e1) < 1e-8f || glm::dot(e2, e2) < 1e-8f) continue;   // repeated point
            const glm::vec2 a = glm::normalize(e1), b = glm::normalize(e2);
            const glm::vec2 n1 = side * glm::vec2(a.y, -a.x), n2 = side * glm::vec2(b.y, -b.x);
            const glm::vec2 sum = n1 + n2;
            // Where the contour folds straight back on itself the two normals cancel and have no
            // bisector, so the first edge's normal stands in.
            const glm::vec2 bisector = glm::dot(sum, sum) > 1e-6f ? glm::normalize(sum) : n1;
            // Moving a corner by width / cosHalf along the bisector shifts both its edges by
            // exactly width: a right angle has cosHalf 0.707, so width 4 moves the corner 5.66 px.
            // The floor of 0.5 caps the move at twice the width; on sharper corners the edges
            // shift by less.
            const float cosHalf = std::max(glm::dot(bisector, n1), 0.5f);
            grown.push_back(p + bisector * (width / cosHalf));
        }
        if (grown.size() >= 3) out.AddPolygon(grown);
    }
    return out;
}

void ArtBrush::FillOutlined(Raster2D& canvas, const Raster2DPath& path, const Raster2DPaint& paint,
                            float outlineWidth, glm::vec4 outline) {
    // The grown fill covers the inside of the shape as well, so the shape has to be painted
    // second, and a translucent paint would let the outline colour show through.
    FillGrown(canvas, path, outlineWidth, outline);
    canvas.Fill(path, paint);
}

void ArtBrush::StrokeOutlined(Raster2D& canvas, const std::vector<std::vector<glm::vec2>>& lines, float width,
                              const Raster2DPaint& paint, float outlineWidth, glm::vec4 outline, bool shadow) {
    // All lines are gathered into two paths before anything is filled. Every outline is therefore
    // laid down before any body, and where lines cross or meet no outline cuts across a
    // neighbour's body.
    Raster2DPath body, thick;
    for (const auto& line : lines) {
        body.AddStroke(line, width);
        // The outline adds its width on both sides: a 10 px line with a 3 px outline is stroked at
        // 16 px.
        thick.AddStroke(line, width + outlineWidth * 2);
    }
    // Cast from the outlined width, so the shadow follows the full silhouette and not just the
    // body.
    if (shadow) canvas.DropShadow(thick, {0, 5}, 8, C(0x000000, 0.3f));
    canvas.Fill(thick, outline);
    canvas.Fill(body, paint);
}

void ArtBrush::Gloss(Raster2D& canvas, const Raster2DPath& shape, glm::vec4 rect, float strength) {
    // The sheen is a plain rounded bar, and the clip keeps it from spilling past the curved edges
    // of the shape. The clip is reset at the end, so a caller that needs its own sets it again
    // afterwards.
    canvas.SetClip(shape);
    const float inset = rect.z * 0.06f;
    // For a 200 x 100 rect at the origin this is a bar at (12, 6), 176 wide and 42 tall, with
    // corners of radius 21.
    const glm::vec4 sheen(rect.x + inset, rect.y + rect.w * 0.06f, rect.z - inset * 2, rect.w * 0.42f);
    canvas.Fill(Raster2DPath().AddRoundedRect(sheen, glm::vec4(sheen.w * 0.5f)),
                Raster2DPaint::Linear({0, sheen.y}, {0, sheen.y + sheen.w}, C(ArtPalette::WHITE, strength),
                                      C(ArtPalette::WHITE, strength * 0.15f)));
    canvas.ResetClip();
}

void ArtBrush::Candy(Raster2D& canvas, glm::vec4 rect, float radius, uint32_t light, uint32_t base, uint32_t dark,
                     float lip) {
    const Raster2DPath face = Raster2DPath().AddRoundedRect(rect, glm::vec4(radius));
    // The lip is the whole face moved down, not a separate strip. The face is painted over it, and
    // just the lowest `lip` px stay visible.
    const Raster2DPath lipShape = Raster2DPath().AddRoundedRect({rect.x, rect.y + lip, rect.z, rect.w}, glm::vec4(radius));
    canvas.DropShadow(lipShape, {0, lip * 0.5f}, lip, C(0x000000, 0.28f));
    canvas.Fill(lipShape, C(dark));
    canvas.Fill(face, Raster2DPaint::Linear({0, rect.y}, {0, rect.y + rect.w}, C(light), C(base)));
    // A thin lighter rim on the upper face and a darker line along the bottom of the face.
    canvas.Fill(Raster2DPath()
                    .AddRoundedRect(rect, glm::vec4(radius))
                    .AddRoundedRect({rect.x + 3, rect.y + 3, rect.z - 6, rect.w - 6}, glm::vec4(radius - 3), true),
                Raster2DPaint::Linear({0, rect.y}, {0, rect.y + rect.w}, C(ArtPalette::WHITE, 0.55f),
                                      C(ArtPalette::WHITE, 0.0f)));
    // Comes last so that the sheen lies over both the face gradient and the rim.
    Gloss(canvas, face, rect);
}

// Layers go down from back to front as in Candy: shadow, lip, face, rim, sheen. Another order
// would hide the lip's edge or the rim.
void ArtBrush::CandyDisc(Raster2D& canvas, glm::vec2 center, float radius, uint32_t light, uint32_t base,
                         uint32_t dark, float lip) {
    const Raster2DPath lipShape = Raster2DPath().AddCircle(center + glm::vec2(0, lip), radius);
    canvas.DropShadow(lipShape, {0, lip * 0.5f}, lip, C(0x000000, 0.28f));
    canvas.Fill(lipShape, C(dark));
    const Raster2DPath face = Raster2DPath().AddCircle(center, radius);
    canvas.Fill(face, Raster2DPaint::Linear({0, center.y - radius}, {0, center.y + radius}, C(light), C(base)));
    // The inner circle is added reversed and cuts the middle out, leaving a 3 px ring. Its white
    // fades from 0.55 alpha at the top to nothing at the bottom, so only the upper edge looks lit.
    canvas.Fill(Raster2DPath().AddCircle(center, radius).AddCircle(center, radius - 3, true),
                Raster2DPaint::Linear({0, center.y - radius}, {0, center.y + radius}, C(ArtPalette::WHITE, 0.55f),
                                      C(ArtPalette::WHITE, 0.0f)));
    Gloss(canvas, face, {center.x - radius, center.y - radius, radius * 2, radius * 2});
}

void ArtBrush::Lettering(Raster2D& canvas, std::string_view text, glm::vec2 center, float height, float weight,
                         glm::vec4 fill, float outlineWidth, glm::vec4 outline) {
    Raster2DPath path;
    ArtGlyphs::AddTextCentered(path, text, center, height, weight);
    Raster2DPath thick;
    // Same text, centre, height and weight as the fill, so the letters line up; only the last
    // argument grows, by the outline on both sides. Weight 10 with a 3 px outline gives 16.
    ArtGlyphs::AddTextCentered(thick, text, center, height, weight, weight + outlineWidth * 2);
    canvas.DropShadow(thick, {0, outlineWidth * 0.8f}, outlineWidth, C(0x000000, 0.25f));
    canvas.Fill(thick, outline);
    canvas.Fill(path, fill);
}
