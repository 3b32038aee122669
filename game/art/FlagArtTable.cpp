// The built-in flag descriptions of the rivals' 17 countries, simplified to read at 96 x 64.
#include <cmath>

#include "art/FlagArt.h"
#include "engine/render/Raster2D.h"

namespace {

// Builds the fallback flags from code instead of data. Small helpers fill in emblems and stripe
// sets, Build chooses the recipe for a country code, and Fallback lets through just the codes
// listed in FlagArt::CODES. Emblems are listed in paint order, from back to front. A new country
// therefore needs a branch in Build and an entry in CODES, and the error text in DrawCountry
// spells out the list too.
constexpr float PI = 3.14159265358979f;

glm::vec4 C(uint32_t rgb) { return engine::Raster2D::Rgb(rgb); }

// Sets the fields the shapes share and leaves the rest at their defaults. x and y are the centre
// as fractions of the flag, size a fraction of its height.
FlagEmblem Emblem(FlagShape shape, uint32_t color, float x, float y, float size) {
    FlagEmblem e;
    e.shape = shape;
    e.color = C(color);
    e.x = x;
    e.y = y;
    e.size = size;
    return e;
}

// Size is 0 because Paint sizes a Rect from width and height alone, as fractions of the flag's
// width and height.
FlagEmblem Rect(uint32_t color, float x, float y, float width, float height) {
    FlagEmblem e = Emblem(FlagShape::Rect, color, x, y, 0);
    e.width = width;
    e.height = height;
    return e;
}

// The base travels in `width`, which Paint measures against the flag's height: on a 64 px flag,
// height 0.3 and base 0.14 give about 19 by 9 px.
FlagEmblem Triangle(uint32_t color, float x, float y, float height, float base) {
    FlagEmblem e = Emblem(FlagShape::Triangle, color, x, y, height);
    e.width = base;
    return e;
}

// With no weights given, Paint makes the stripes equal.
FlagDescription Stripes(const char* code, FlagStripes direction, std::vector<uint32_t> colors,
                        std::vector<float> weights = {}) {
    FlagDescription d;
    d.code = code;
    d.stripes = direction;
    for (uint32_t c : colors) d.colors.push_back(C(c));
    d.weights = std::move(weights);
    return d;
}

// Star that points its first tip at (tx, ty), positions in flag fractions of a 3:2 flag.
FlagEmblem StarFacing(uint32_t color, float x, float y, float size, float tx, float ty) {
    FlagEmblem e = Emblem(FlagShape::Star, color, x, y, size);
    // One unit of x covers 1.5 times as many pixels as one of y, so dx is stretched before the
    // angle is taken; without it the tips would miss their target. From (0.4, 0.2) towards (1/6,
    // 0.25) this gives (-0.35, 0.05) and a rotation of about 262 degrees.
    const float dx = (tx - x) * 1.5f, dy = ty - y;
    e.rotation = std::atan2(dy, dx) * 180.0f / PI + 90.0f;
    return e;
}

FlagDescription Build(const std::string& code) {
    using S = FlagShape;
    const FlagStripes H = FlagStripes::Horizontal, V = FlagStripes::Vertical;
    if (code == "CAM") {   // blue, red (double), blue; a white temple
        auto d = Stripes("CAM", H, {0x032EA1, 0xE00025, 0x032EA1}, {1, 2, 1});
        // The pieces overlap and share one white, so they merge into a single silhouette: the body
        // spans 0.53 to 0.63 of the height and the towers reach down to 0.55.
        d.emblems = {Rect(0xFFFFFF, 0.5f, 0.66f, 0.34f, 0.06f), Rect(0xFFFFFF, 0.5f, 0.58f, 0.28f, 0.1f),
                     Triangle(0xFFFFFF, 0.37f, 0.44f, 0.22f, 0.1f), Triangle(0xFFFFFF, 0.63f, 0.44f, 0.22f, 0.1f),
                     Triangle(0xFFFFFF, 0.5f, 0.4f, 0.3f, 0.14f), Rect(0xFFFFFF, 0.44f, 0.5f, 0.03f, 0.1f),
                     Rect(0xFFFFFF, 0.56f, 0.5f, 0.03f, 0.1f)};
        return d;
    }
    if (code == "CAN") {   // red, white (double), red; a red leaf
        auto d = Stripes("CAN", V, {0xD80621, 0xFFFFFF, 0xD80621}, {1, 2, 1});
        d.emblems = {Emblem(S::Leaf, 0xD80621, 0.5f, 0.5f, 0.62f)};
        return d;
    }
    if (code == "CHN") {   // red; a large yellow star and four small ones facing it
        auto d = Stripes("CHN", H, {0xEE1C25});
        // The large star's centre is repeated as the target of the four small ones, so move them
        // together.
        d.emblems = {Emblem(S::Star, 0xFFFF00, 1.0f / 6, 0.25f, 0.3f),
                     StarFacing(0xFFFF00, 1.0f / 3, 0.1f, 0.1f, 1.0f / 6, 0.25f),
                     StarFacing(0xFFFF00, 0.4f, 0.2f, 0.1f, 1.0f / 6, 0.25f),
                     StarFacing(0xFFFF00, 0.4f, 0.35f, 0.1f, 1.0f / 6, 0.25f),
                     StarFacing(0xFFFF00, 1.0f / 3, 0.45f, 0.1f, 1.0f / 6, 0.25f)};
        return d;
    }
    if (code == "ENG") {   // white; a centred red cross
        auto d = Stripes("ENG", H, {0xFFFFFF});
        d.emblems = {Emblem(S::Cross, 0xCE1124, 0.5f, 0.5f, 0.2f)};
        return d;
    }
    if (code == "FRA") return Stripes("FRA", V, {0x0055A4, 0xFFFFFF, 0xEF4135});
    if (code == "GER") return Stripes("GER", H, {0x000000, 0xDD0000, 0xFFCE00});
    if (code == "IDN") return Stripes("IDN", H, {0xCE1126, 0xFFFFFF});
    if (code == "IND") {   // saffron, white, green; a navy wheel
        auto d = Stripes("IND", H, {0xFF9933, 0xFFFFFF, 0x138808});
        // A ring above 0 is what makes Paint draw an outline with spokes and a hub; a solid disc
        // ignores `spokes`.
        FlagEmblem wheel = Emblem(S::Circle, 0x000080, 0.5f, 0.5f, 0.28f);
        wheel.ring = 0.1f;
        wheel.spokes = 16;
        d.emblems = {wheel};
        return d;
    }
    if (code == "ISL") {   // blue; a red Nordic cross edged in white
        auto d = Stripes("ISL", H, {0x02529C});
        // The red cross goes on top at half the thickness, leaving a white border of 0.06 of the
        // height on either side.
        d.emblems = {Emblem(S::Cross, 0xFFFFFF, 0.36f, 0.5f, 0.24f), Emblem(S::Cross, 0xDC1E35, 0.36f, 0.5f, 0.12f)};
        return d;
    }
    if (code == "ITA") return Stripes("ITA", V, {0x009246, 0xFFFFFF, 0xCE2B37});
    if (code == "JPN") {   // white; a red disc
        auto d = Stripes("JPN", H, {0xFFFFFF});
        d.emblems = {Emblem(S::Circle, 0xBC002D, 0.5f, 0.5f, 0.6f)};
        return d;
    }
    if (code == "MAS") {   // 14 red and white stripes; a blue canton with a yellow crescent and star
        std::vector<uint32_t> stripes;
        for (int i = 0; i < 14; ++i) stripes.push_back(i % 2 == 0 ? 0xCC0001 : 0xFFFFFF);
        auto d = Stripes("MAS", H, stripes);
        // 8 of 14 stripes high, so the lower edge meets a stripe boundary; the emblems' y of 4/14
        // is the middle of the canton.
        d.canton = FlagCanton{C(0x010066), 0.5f, 8.0f / 14.0f};
        // Cutting disc 0.82 as large, shifted by 0.16 of the diameter: 0.16 + 0.41 exceeds 0.5, so
        // the circles cross and the crescent has two open horns.
        FlagEmblem crescent = Emblem(S::Crescent, 0xFFCC00, 0.19f, 4.0f / 14.0f, 0.46f);
        crescent.inner = 0.82f;
        crescent.offset = 0.16f;
        FlagEmblem star = Emblem(S::Star, 0xFFCC00, 0.33f, 4.0f / 14.0f, 0.34f);
        star.points = 14;
        star.inner = 0.45f;
        d.emblems = {crescent, star};
        return d;
    }
    if (code == "MEX") {   // green, white, red; a brown eagle on a green wreath
        auto d = Stripes("MEX", V, {0x006847, 0xFFFFFF, 0xCE1126});
        FlagEmblem wreath = Emblem(S::Circle, 0x5C8A3A, 0.5f, 0.52f, 0.36f);
        wreath.ring = 0.14f;
        d.emblems = {wreath, Emblem(S::Circle, 0x8C5A2B, 0.5f, 0.5f, 0.24f), Emblem(S::Circle, 0xC9A34A, 0.5f, 0.54f, 0.1f)};
        return d;
    }
    if (code == "RUS") return Stripes("RUS", H, {0xFFFFFF, 0x0039A6, 0xD52B1E});
    // The weights add up to 6, so the middle stripe takes a third of the height.
    if (code == "THA") return Stripes("THA", H, {0xA51931, 0xF4F5F8, 0x2D2A4A, 0xF4F5F8, 0xA51931}, {1, 1, 2, 1, 1});
    if (code == "USA") {   // 13 red and white stripes; a blue canton of 50 stars
        std::vector<uint32_t> stripes;
        for (int i = 0; i < 13; ++i) stripes.push_back(i % 2 == 0 ? 0xB22234 : 0xFFFFFF);
        auto d = Stripes("USA", H, stripes);
        FlagCanton canton{C(0x3C3B6E), 0.4f, 7.0f / 13.0f};
        // Staggering drops one star from every second row: five rows of 6 and four rows of 5 make
        // 50.
        canton.starRows = 9;
        canton.starColumns = 6;
        canton.staggered = true;
        canton.starSize = 0.07f;
        d.canton = canton;
        return d;
    }
    if (code == "VIE") {   // red; a yellow star
        auto d = Stripes("VIE", H, {0xDA251D});
        d.emblems = {Emblem(S::Star, 0xFFFF00, 0.5f, 0.5f, 0.62f)};
        return d;
    }
    // Reached if CODES gains an entry without a branch here; having no colours, it would be
    // painted plain white.
    return {};
}

}  // namespace

std::optional<FlagDescription> FlagArt::Fallback(const std::string& code) {
    // An exact, case-sensitive match, so "usa" gives nullopt.
    for (const char* known : CODES)
        if (code == known) return Build(code);
    return std::nullopt;
}
