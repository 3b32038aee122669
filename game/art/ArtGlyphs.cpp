// The stroke glyphs: centre lines in a box one unit tall (y down), arcs sampled finely.
#include "art/ArtGlyphs.h"

#include <cmath>
#include <map>
#include <vector>

namespace {

using Line = std::vector<glm::vec2>;

// Turns text into stroked outlines on a Raster2DPath. A glyph is a box width plus a set of
// polylines, all in units of the text height, and the whole table is built once on the first
// lookup and then shared read-only. TextWidth measures and AddText draws, walking the characters
// with the same advance, so a change to the spacing in one must be made in the other.
// AddTextCentered depends on that agreement.
struct Glyph {
    float width = 0.62f;     // in units of the glyph height
    std::vector<Line> lines;
};

constexpr float PI = 3.14159265358979f;
// The stroke weight is added on top of this, which keeps the clear space between the inked strokes
// constant: at height 100 and weight 20 the boxes stand 36 px apart and the ink 16 px.
constexpr float SPACING = 0.16f;   // gap between glyph boxes, in units of the height

// Points of an elliptical arc, angles in degrees (0 = +x, 90 = down), appended to `line`.
void Arc(Line& line, glm::vec2 c, glm::vec2 r, float from, float to) {
    const int n = 24;
    // Both ends are included, giving 25 points, so a full turn finishes on its starting point and
    // the ring closes.
    for (int i = 0; i <= n; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / n) * PI / 180.0f;
        line.push_back(c + glm::vec2(std::cos(a) * r.x, std::sin(a) * r.y));
    }
}

Line ArcLine(glm::vec2 c, glm::vec2 r, float from, float to) {
    Line l;
    Arc(l, c, r, from, to);
    return l;
}

std::map<char, Glyph> BuildGlyphs() {
    std::map<char, Glyph> g;
    g['0'] = {0.62f, {ArcLine({0.31f, 0.5f}, {0.31f, 0.5f}, 0, 360)}};
    g['1'] = {0.46f, {{{0.06f, 0.2f}, {0.3f, 0.0f}, {0.3f, 1.0f}}}};
    {
        Line l = ArcLine({0.31f, 0.29f}, {0.29f, 0.28f}, 195, 380);
        l.push_back({0.02f, 1.0f});
        l.push_back({0.62f, 1.0f});
        g['2'] = {0.62f, {l}};
    }
    {
        // Angles past 360 carry the sweep on: 205 to 450 runs over the top and ends at the bottom
        // of the upper bowl, where the lower bowl starts at 270, its top.
        Line l = ArcLine({0.3f, 0.25f}, {0.27f, 0.25f}, 205, 450);
        Arc(l, {0.3f, 0.74f}, {0.31f, 0.26f}, 270, 515);
        g['3'] = {0.62f, {l}};
    }
    g['4'] = {0.64f, {{{0.46f, 1.0f}, {0.46f, 0.0f}, {0.0f, 0.66f}, {0.64f, 0.66f}}}};
    {
        Line l{{0.58f, 0.0f}, {0.1f, 0.0f}, {0.05f, 0.47f}};
        Arc(l, {0.31f, 0.68f}, {0.31f, 0.32f}, 215, 505);
        g['5'] = {0.62f, {l}};
    }
    {
        Line l{{0.52f, 0.0f}, {0.06f, 0.6f}};
        Arc(l, {0.31f, 0.68f}, {0.29f, 0.32f}, 190, 550);
        g['6'] = {0.62f, {l}};
        Line nine;
        // A 9 is the 6 turned half a circle inside the 0.62 by 1 box: the stem end (0.52, 0) moves
        // to (0.1, 1).
        for (const glm::vec2& p : l) nine.push_back({0.62f - p.x, 1.0f - p.y});
        g['9'] = {0.62f, {nine}};
    }
    g['7'] = {0.62f, {{{0.0f, 0.0f}, {0.62f, 0.0f}, {0.2f, 1.0f}}}};
    g['8'] = {0.62f, {ArcLine({0.31f, 0.25f}, {0.24f, 0.25f}, 90, 450),
                      ArcLine({0.31f, 0.74f}, {0.3f, 0.26f}, -90, 270)}};
    g['x'] = {0.54f, {{{0.02f, 0.38f}, {0.52f, 1.0f}}, {{0.52f, 0.38f}, {0.02f, 1.0f}}}};
    g['A'] = {0.7f, {{{0.0f, 1.0f}, {0.35f, 0.0f}, {0.7f, 1.0f}}, {{0.14f, 0.64f}, {0.56f, 0.64f}}}};
    {
        Line l{{0.25f, 0.0f}, {0.04f, 0.0f}, {0.04f, 1.0f}, {0.25f, 1.0f}};
        Arc(l, {0.25f, 0.5f}, {0.37f, 0.5f}, 90, -90);
        g['D'] = {0.62f, {l}};
    }
    g['E'] = {0.54f, {{{0.54f, 0.0f}, {0.02f, 0.0f}, {0.02f, 1.0f}, {0.54f, 1.0f}}, {{0.02f, 0.5f}, {0.44f, 0.5f}}}};
    // Nearly no box width: the stroke's own weight makes the letter visible.
    g['I'] = {0.04f, {{{0.02f, 0.0f}, {0.02f, 1.0f}}}};
    g['L'] = {0.5f, {{{0.02f, 0.0f}, {0.02f, 1.0f}, {0.5f, 1.0f}}}};
    g['N'] = {0.62f, {{{0.02f, 1.0f}, {0.02f, 0.0f}, {0.6f, 1.0f}, {0.6f, 0.0f}}}};
    g['W'] = {0.9f, {{{0.0f, 0.0f}, {0.22f, 1.0f}, {0.45f, 0.32f}, {0.68f, 1.0f}, {0.9f, 0.0f}}}};
    return g;
}

const std::map<char, Glyph>& Glyphs() {
    static const std::map<char, Glyph> glyphs = BuildGlyphs();
    return glyphs;
}

}  // namespace

bool ArtGlyphs::Supports(char c) { return Glyphs().count(c) > 0; }

float ArtGlyphs::TextWidth(std::string_view text, float height, float weight) {
    float w = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = Glyphs().find(text[i]);
        w += (it == Glyphs().end() ? 0.4f : it->second.width) * height;
        // No gap follows the last character. "x2" at height 100 and weight 10 measures 54 + 26 +
        // 62 = 142.
        if (i + 1 < text.size()) w += SPACING * height + weight;
    }
    return w;
}

void ArtGlyphs::AddText(engine::Raster2DPath& path, std::string_view text, glm::vec2 topLeft, float height,
                        float weight, float strokeWidth) {
    if (strokeWidth < 0) strokeWidth = weight;
    float x = topLeft.x;
    for (char c : text) {
        auto it = Glyphs().find(c);
        const float width = it == Glyphs().end() ? 0.4f : it->second.width;
        if (it != Glyphs().end())
            for (const Line& line : it->second.lines) {
                std::vector<glm::vec2> points;
                for (const glm::vec2& p : line) points.push_back({x + p.x * height, topLeft.y + p.y * height});
                path.AddStroke(points, strokeWidth);
            }
        // Advances by `weight` and not `strokeWidth`, so a thicker outline pass lands exactly
        // under its text.
        x += width * height + SPACING * height + weight;
    }
}

void ArtGlyphs::AddTextCentered(engine::Raster2DPath& path, std::string_view text, glm::vec2 center,
                                float height, float weight, float strokeWidth) {
    const float w = TextWidth(text, height, weight);
    AddText(path, text, {center.x - w * 0.5f, center.y - height * 0.5f}, height, weight, strokeWidth);
}
