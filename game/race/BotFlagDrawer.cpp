// Flag pictures from their recipes. Every shape is a point test evaluated at pixel centres in
// pixel space (x right, y down), painted in recipe order over the stripes.
#include "race/BotFlagDrawer.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/assets/JsonReader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

using Inside = std::function<bool(glm::vec2)>;

// Accepts exactly # and six hex digits, in either case, and returns an opaque colour. Anything
// else fails on the field before a digit is used in arithmetic.
glm::u8vec4 ParseColor(const engine::JsonReader& field) {
    const std::string s = field.AsString();
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    bool ok = s.size() == 7 && s[0] == '#';
    // A wrong length leaves ok false from the start, so no character beyond the text is read.
    for (size_t i = 1; ok && i < 7; ++i) ok = hex(s[i]) >= 0;
    if (!ok) field.Fail("\"" + s + "\" is not a #RRGGBB colour");
    // The first digit counts sixteen: 8F gives 8 * 16 + 15 = 143.
    auto byte = [&](size_t i) { return static_cast<uint8_t>(hex(s[i]) * 16 + hex(s[i + 1])); };
    return {byte(1), byte(3), byte(5), 255};
}

// Even-odd rule; the polygon is closed implicitly.
bool InPolygon(const std::vector<glm::vec2>& poly, glm::vec2 p) {
    bool in = false;
    // j trails i by one and starts at the last vertex, so the first pass tests the closing edge.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        // Counts the edges crossed by a ray from p towards larger x; an odd count means inside.
        // The y test comes first and drops horizontal edges, so the division cannot meet a zero
        // b.y - a.y.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Compares squared lengths, which spares a square root; the rim counts as inside.
bool InDisc(glm::vec2 c, float radius, glm::vec2 p) {
    const glm::vec2 d = p - c;
    return d.x * d.x + d.y * d.y <= radius * radius;
}

// Visits the whole texture whatever the shape's size, so any part of a shape beyond the picture is
// simply cut off.
void Paint(engine::Texture& tex, const Inside& inside, glm::u8vec4 color) {
    for (int y = 0; y < tex.height; ++y)
        for (int x = 0; x < tex.width; ++x)
            if (inside({x + 0.5f, y + 0.5f})) tex.SetPixel(x, y, color);
}

// Paints one emblem around a centre given in pixels. Sizes are shares of the picture's height,
// except a rect's w, which is a share of its width, so circles stay round at any aspect.
void DrawEmblem(engine::Texture& tex, const engine::JsonReader& e, glm::vec2 centre) {
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    const std::string shape = e.String("shape");
    const glm::u8vec4 color = ParseColor(e["color"]);
    if (shape == "rect") {
        // Halved because the test measures from the centre: w = 0.5 on a 96 pixel wide flag gives
        // half.x = 24, a bar 48 pixels wide.
        const glm::vec2 half{e.Float("w") * w * 0.5f, e.Float("h") * h * 0.5f};
        Paint(tex, [=](glm::vec2 p) { return std::abs(p.x - centre.x) <= half.x && std::abs(p.y - centre.y) <= half.y; }, color);
    } else if (shape == "circle") {
        const float r = e.Float("size") * h * 0.5f;
        Paint(tex, [=](glm::vec2 p) { return InDisc(centre, r, p); }, color);
    } else if (shape == "ring") {
        const float r = e.Float("size") * h * 0.5f;
        // thickness is a share of the height, not of the radius: size 0.5 and thickness 0.125 at
        // 48 pixels give r = 12 and inner = 6.
        const float inner = r - e.Float("thickness") * h;
        Paint(tex, [=](glm::vec2 p) { return InDisc(centre, r, p) && !InDisc(centre, inner, p); }, color);
    } else if (shape == "star") {
        const int points = e.IntOr("points", 5);
        if (points < 3) e.Fail("points", "a star needs at least 3 points");
        const float outer = e.Float("size") * h * 0.5f, inner = outer * 0.4f;
        std::vector<glm::vec2> poly;
        // Even vertices are tips on the outer radius and odd ones notches at 0.4 of it; five
        // points give ten vertices, 36 degrees apart.
        for (int i = 0; i < points * 2; ++i) {
            // First vertex straight up (y down in pixel space).
            const float angle = -std::numbers::pi_v<float> / 2 + static_cast<float>(i) * std::numbers::pi_v<float> / points;
            const float r = (i % 2 == 0) ? outer : inner;
            poly.push_back(centre + glm::vec2(std::cos(angle), std::sin(angle)) * r);
        }
        Paint(tex, [poly](glm::vec2 p) { return InPolygon(poly, p); }, color);
    } else if (shape == "cross") {
        const float half = e.Float("size") * h * 0.5f;
        // Neither bar is bounded along its length, so the arms run to the edges of the picture;
        // size sets only their width.
        Paint(tex, [=](glm::vec2 p) { return std::abs(p.y - centre.y) <= half || std::abs(p.x - centre.x) <= half; }, color);
    } else if (shape == "crescent") {
        const float r = e.Float("size") * h * 0.5f;
        const glm::u8vec4 cut = ParseColor(e["cut"]);
        // offset is a share of the diameter: size 0.5 and offset 0.125 at 48 pixels move the cut 3
        // pixels right.
        const glm::vec2 cutCentre = centre + glm::vec2(e.Float("offset") * e.Float("size") * h, 0);
        Paint(tex, [=](glm::vec2 p) { return InDisc(centre, r, p); }, color);
        // Has to be painted second, over the disc. It is a filled disc in the cut colour, not a
        // hole, so the crescent shows only if cut matches the background.
        Paint(tex, [=](glm::vec2 p) { return InDisc(cutCentre, r * 0.8f, p); }, cut);
    } else if (shape == "polygon") {
        // Not halved, unlike the radii above: the point 1, 0 lies a full size from the centre.
        const float size = e.Float("size") * h;
        std::vector<glm::vec2> poly;
        for (const engine::JsonReader& pt : e.Array("points")) poly.push_back(centre + glm::vec2(pt[0].AsFloat(), pt[1].AsFloat()) * size);
        if (poly.size() < 3) e.Fail("points", "a polygon needs at least 3 points");
        Paint(tex, [poly](glm::vec2 p) { return InPolygon(poly, p); }, color);
    } else {
        e.Fail("shape", "unknown shape \"" + shape + "\" (expected rect, circle, ring, star, cross, crescent, polygon)");
    }
}

}  // namespace

std::shared_ptr<engine::Sprite> BotFlagDrawer::Draw(const std::string& name, const engine::JsonReader& recipe) {
    const float aspect = recipe.Float("aspect");
    // The negated range also refuses NaN, which fails both comparisons.
    if (!(aspect >= 1.0f && aspect <= 2.5f)) recipe.Fail("aspect", "expected a width/height ratio in 1..2.5");
    // An aspect of 1.5 gives 72 pixels; the limits above keep the width in 48..120.
    const int width = static_cast<int>(std::lround(HEIGHT * aspect));
    auto tex = engine::Texture::Create(name, width, HEIGHT);

    const std::string stripes = recipe.String("stripes");
    if (stripes != "horizontal" && stripes != "vertical") recipe.Fail("stripes", "expected \"horizontal\" or \"vertical\"");
    std::vector<glm::u8vec4> colors;
    for (const engine::JsonReader& c : recipe.Array("colors")) colors.push_back(ParseColor(c));
    if (colors.empty()) recipe.Fail("colors", "expected at least one colour");
    std::vector<float> weights(colors.size(), 1.0f);
    if (recipe.Has("weights")) {
        const auto list = recipe.Array("weights");
        if (list.size() != colors.size()) recipe.Fail("weights", "expected one weight per stripe colour");
        for (size_t i = 0; i < list.size(); ++i) {
            weights[i] = list[i].AsFloat();
            if (!(weights[i] > 0)) list[i].Fail("expected a positive weight");
        }
    }
    float total = 0;
    for (float wgt : weights) total += wgt;
    const bool horizontal = stripes == "horizontal";
    const int extent = horizontal ? HEIGHT : width;
    for (int i = 0; i < extent; ++i) {
        // The stripe whose cumulative share covers this row/column's centre.
        const float at = (i + 0.5f) / extent * total;
        size_t k = 0;
        // Weights 1, 2, 1 over 48 rows: row 12 gives at = 12.5 / 48 * 4, about 1.04, past the
        // first sum of 1, so rows 12 to 35 take the second colour. The bound on k makes the last
        // stripe catch whatever rounding leaves over.
        for (float acc = weights[0]; k + 1 < weights.size() && at > acc; acc += weights[++k]) {}
        // i counts along the stacking direction and j along the stripe, so the two swap places
        // between horizontal and vertical.
        for (int j = 0; j < (horizontal ? width : HEIGHT); ++j) tex->SetPixel(horizontal ? j : i, horizontal ? i : j, colors[k]);
    }

    if (recipe.Has("emblems")) {
        for (const engine::JsonReader& e : recipe.Array("emblems")) {
            int rows = 1, cols = 1;
            float stepX = 0, stepY = 0;
            if (e.Has("repeat")) {
                const engine::JsonReader rep = e["repeat"];
                if (rep.Size() != 4) e.Fail("repeat", "expected [rows, cols, stepX, stepY]");
                rows = rep[0].AsInt();
                cols = rep[1].AsInt();
                stepX = rep[2].AsFloat();
                stepY = rep[3].AsFloat();
                if (rows < 1 || cols < 1) e.Fail("repeat", "rows and columns must be at least 1");
            }
            // Steps are shares of the picture like x and y: x = 0.25 with stepX = 0.5 puts two
            // columns at 24 and 72 on a 96 pixel wide flag.
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    DrawEmblem(*tex, e, {(e.Float("x") + c * stepX) * width, (e.Float("y") + r * stepY) * HEIGHT});
        }
    }
    return engine::Sprite::FromTexture(std::move(tex));
}
