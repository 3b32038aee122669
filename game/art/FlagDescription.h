// A country flag as data: stripes, an optional canton (with an optional grid of stars) and
// emblems drawn on top in order. FlagArt draws it; docs/art.md gives the JSON form.
//
// Positions are fractions of the flag: x of its width (0 = hoist, the pole side), y of its
// height (0 = top). Sizes are fractions of the flag's height unless a field says otherwise.
#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

enum class FlagStripes { Horizontal, Vertical };
enum class FlagShape { Circle, Star, Cross, Crescent, Triangle, Rect, Leaf, Polygon };

// A description FromJson refuses: the field inside the description ("emblems[0].shape") and what
// is wrong with it (the value quoted, then what was expected); what() is
// "<source>: <field>: <problem>".
class FlagDescriptionError : public std::runtime_error {
public:
    FlagDescriptionError(const std::string& source, std::string field, std::string problem);
    const std::string& Field() const { return _field; }
    const std::string& Problem() const { return _problem; }

private:
    std::string _field, _problem;
};

struct FlagEmblem {
    FlagShape shape = FlagShape::Circle;
    glm::vec4 color{1, 1, 1, 1};   // straight RGBA, 0..1
    float x = 0.5f, y = 0.5f;      // centre; for a cross, where its bars meet
    // Circle, star, crescent, leaf: outer diameter. Cross: bar thickness. Triangle: height.
    float size = 0.5f;
    float width = 0;               // rect: fraction of the flag's width; triangle: base (0 = 1.15 x size)
    float height = 0;              // rect: fraction of the flag's height
    float rotation = 0;            // degrees clockwise; a star's first tip points up at 0
    int points = 5;                // star tips
    float inner = 0.4f;            // star: inner / outer radius; crescent: inner disc / outer disc diameter
    float offset = 0.28f;          // crescent: the inner disc's shift, fraction of the outer diameter
    float ring = 0;                // circle: ring thickness as a fraction of its diameter (0 = filled)
    int spokes = 0;                // circle: spokes inside a ring
    bool hoist = false;            // triangle: base along the whole hoist edge, apex at x
    std::vector<glm::vec2> polygon;   // polygon: points in -0.5..0.5 (y down), times size on both axes
};

struct FlagCanton {
    glm::vec4 color{0, 0, 1, 1};
    float width = 0.4f;            // fraction of the flag's width, from the hoist
    float height = 0.5f;           // fraction of the flag's height, from the top
    int starRows = 0;              // a grid of stars inside the canton (0 = none)
    int starColumns = 0;
    bool staggered = false;        // odd rows hold one star fewer, set between the others
    glm::vec4 starColor{1, 1, 1, 1};
    float starSize = 0.06f;        // star diameter, fraction of the flag's height
};

struct FlagDescription {
    std::string code;                      // e.g. "CHN"; also names the sprite "flag_CHN"
    float aspect = 1.5f;                   // width / height, used when no width is asked for
    FlagStripes stripes = FlagStripes::Horizontal;
    std::vector<glm::vec4> colors;         // one per stripe, hoist/top first; at least one
    std::vector<float> weights;            // relative stripe sizes; empty = equal
    std::optional<FlagCanton> canton;
    std::vector<FlagEmblem> emblems;

    // Reads {"aspect": 1.5, "stripes": "horizontal"|"vertical", "colors": ["#RRGGBB", ...],
    // "weights": [...], "canton": {...}, "emblems": [{"shape": "circle"|"ring"|"star"|"cross"|
    // "crescent"|"triangle"|"rect"|"leaf"|"polygon", "color": "#RRGGBB", "x", "y", "size", ...,
    // "repeat": [rows, columns, stepX, stepY]}]}: the "_flag" of the bot-data files and our own
    // fields (docs/art.md). Bad input throws Error naming `source`, the field and the value.
    static FlagDescription FromJson(const nlohmann::json& json, const std::string& source = "flag");
    // "#RRGGBB" or "#RRGGBBAA" to straight RGBA; nullopt when it is neither.
    static std::optional<glm::vec4> ParseColor(const std::string& text);
};
