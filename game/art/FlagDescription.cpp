// Reading flag descriptions from JSON, with errors that name the source, field and value.
#include "art/FlagDescription.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "core/ReadRules.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

// The base class is initialised before the members, so the message is put together from field and
// problem before they are moved into _field and _problem. Callers can thus show the whole text or
// use the two parts separately.
FlagDescriptionError::FlagDescriptionError(const std::string& source, std::string field, std::string problem)
    : std::runtime_error(source + ": " + field + ": " + problem), _field(std::move(field)), _problem(std::move(problem)) {}

namespace {

using nlohmann::json;

// Marked noreturn because the value-returning readers below end in a call to it without a return
// statement after it. It puts the offending value and what was expected into one problem text.
[[noreturn]] void Fail(const std::string& source, const std::string& field, const json& value, const std::string& expected) {
    throw FlagDescriptionError(source, field, fmt::format("{} ({})", ReadRules::QuoteValue(value), expected));
}

// A recipe object holds only the fields its part knows: a stray one is a typo, not a note.
void OnlyKeys(const json& object, std::initializer_list<std::string_view> keys, const std::string& source, const std::string& path) {
    // Reports the first stray key and lists the allowed ones. At the top level path is empty, so
    // the field is the bare key; deeper down it reads like canton.stars.key.
    for (const auto& item : object.items()) {
        if (std::find(keys.begin(), keys.end(), item.key()) != keys.end()) continue;
        std::string list;
        for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        // Keeps a very long key from flooding the message.
        const std::string key = item.key().size() > 40 ? item.key().substr(0, 40) + "..." : item.key();
        Fail(source, path.empty() ? key : path + "." + key, item.value(), "unknown field; expected " + list);
    }
}

// A value that is not a string and a string that does not parse end in the same error, so a caller
// gets a valid colour or an exception.
glm::vec4 Color(const json& j, const std::string& source, const std::string& field) {
    if (j.is_string())
        if (auto c = FlagDescription::ParseColor(j.get<std::string>())) return *c;
    Fail(source, field, j, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
}

// Reads an optional number. A missing key returns fallback without a range check, while a key that
// is present must hold a number within min and max, both included; an explicit null is therefore
// an error, not a way to ask for the default. object must already be known to be a JSON object.
float Number(const json& object, const char* key, float fallback, const std::string& source, const std::string& path,
             float min, float max) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string field = path + "." + key;
    if (!it->is_number()) Fail(source, field, *it, "expected a number");
    const double v = it->get<double>();
    // The isfinite test is needed because NaN compares false with both limits and would slip
    // through them.
    if (!std::isfinite(v) || v < min || v > max) Fail(source, field, *it, fmt::format("expected {} to {}", min, max));
    return static_cast<float>(v);
}

// Same contract as Number, but the JSON value must be written as an integer: 5 is accepted, while
// 5.0 is parsed as a floating-point number and refused.
int Integer(const json& object, const char* key, int fallback, const std::string& source, const std::string& path,
            int min, int max) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    const std::string field = path + "." + key;
    if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > max)
        Fail(source, field, *it, fmt::format("expected a whole number from {} to {}", min, max));
    return it->get<int>();
}

// Only the JSON literals count; 0, 1 or "true" are refused.
bool Bool(const json& object, const char* key, bool fallback, const std::string& source, const std::string& path) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_boolean()) Fail(source, path + "." + key, *it, "expected true or false");
    return it->get<bool>();
}

// Both "circle" and "ring" give FlagShape::Circle, so the result alone can't tell them apart;
// FromJson looks at the original word again to give a ring its thickness. A new shape needs an
// entry here and in the error text below.
FlagShape Shape(const json& j, const std::string& source, const std::string& field) {
    static const std::pair<const char*, FlagShape> shapes[] = {
        {"circle", FlagShape::Circle}, {"star", FlagShape::Star},         {"cross", FlagShape::Cross},
        {"crescent", FlagShape::Crescent}, {"triangle", FlagShape::Triangle}, {"rect", FlagShape::Rect},
        {"leaf", FlagShape::Leaf}, {"polygon", FlagShape::Polygon}, {"ring", FlagShape::Circle}};
    if (j.is_string())
        for (const auto& [name, shape] : shapes)
            if (j.get<std::string>() == name) return shape;
    Fail(source, field, j, "expected circle, ring, star, cross, crescent, triangle, rect, leaf or polygon");
}

}  // namespace

// Accepts exactly 7 or 9 characters including the #, with hex digits in either case, and returns
// nullopt for anything else so the caller can word the error.
std::optional<glm::vec4> FlagDescription::ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha starts at 255, so the six-digit form comes out opaque.
    unsigned value[4] = {0, 0, 0, 255};
    // i steps over digit pairs, and text[i + 1] and text[i + 2] skip the #. For "#7FD6FF" the
    // first pass reads 7 and F, giving 127 and a red of about 0.498; i = 2 and i = 4 fill green
    // and blue.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = 1; k <= 2; ++k) {
            const char c = text[i + k];
            byte <<= 4;
            if (c >= '0' && c <= '9') byte |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') byte |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') byte |= static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
        }
        value[i / 2] = byte;
    }
    return glm::vec4(value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f);
}

// Checks and converts in one pass, throwing FlagDescriptionError at the first bad field, so a
// caller never receives a half-read flag. Optional fields that are missing keep the defaults of
// the structs, which are passed to the readers as their fallbacks. The source text is used only in
// error messages.
FlagDescription FlagDescription::FromJson(const json& j, const std::string& source) {
    if (!j.is_object()) Fail(source, "flag", j, "expected an object");
    OnlyKeys(j, {"code", "aspect", "stripes", "colors", "weights", "canton", "emblems"}, source, "");
    FlagDescription d;
    if (auto it = j.find("code"); it != j.end() && it->is_string()) d.code = it->get<std::string>();
    d.aspect = Number(j, "aspect", d.aspect, source, "flag", 0.25f, 4);

    // Comparing the JSON value itself with a string is simply false for other types, so a number
    // or null here reaches Fail rather than a conversion error.
    if (auto it = j.find("stripes"); it != j.end()) {
        if (*it == "horizontal") d.stripes = FlagStripes::Horizontal;
        else if (*it == "vertical") d.stripes = FlagStripes::Vertical;
        else Fail(source, "stripes", *it, "expected \"horizontal\" or \"vertical\"");
    }

    // The one required field at the top level. A missing list is reported as a null value, since
    // the end iterator must not be dereferenced.
    auto colors = j.find("colors");
    if (colors == j.end() || !colors->is_array() || colors->empty())
        Fail(source, "colors", colors == j.end() ? json() : *colors, "expected a list of at least one colour");
    for (size_t i = 0; i < colors->size(); ++i)
        d.colors.push_back(Color((*colors)[i], source, fmt::format("colors[{}]", i)));

    // Has to come after the colours, whose count it is checked against: three colours need exactly
    // three weights. Without the field d.weights stays empty.
    if (auto it = j.find("weights"); it != j.end()) {
        if (!it->is_array() || it->size() != d.colors.size())
            Fail(source, "weights", *it, fmt::format("expected {} numbers, one per colour", d.colors.size()));
        for (size_t i = 0; i < it->size(); ++i) {
            const json& w = (*it)[i];
            // Written as not above 0 instead of 0 or less, so that NaN fails too.
            if (!w.is_number() || !(w.get<double>() > 0) || !std::isfinite(w.get<double>()))
                Fail(source, fmt::format("weights[{}]", i), w, "expected a number above 0");
            d.weights.push_back(w.get<float>());
        }
    }

    if (auto it = j.find("canton"); it != j.end()) {
        if (!it->is_object()) Fail(source, "canton", *it, "expected an object");
        OnlyKeys(*it, {"color", "width", "height", "stars"}, source, "canton");
        // Filled as a local and stored in d only once every part has passed. The colour is
        // required; width, height and stars are optional.
        FlagCanton c;
        auto color = it->find("color");
        if (color == it->end()) Fail(source, "canton.color", json(), "expected a colour");
        c.color = Color(*color, source, "canton.color");
        c.width = Number(*it, "width", c.width, source, "canton", 0, 1);
        c.height = Number(*it, "height", c.height, source, "canton", 0, 1);
        if (auto stars = it->find("stars"); stars != it->end()) {
            if (!stars->is_object()) Fail(source, "canton.stars", *stars, "expected an object");
            OnlyKeys(*stars, {"rows", "columns", "staggered", "size", "color"}, source, "canton.stars");
            // Rows and columns fall back to 0, so a stars object has to give both to describe a
            // grid with any stars in it.
            c.starRows = Integer(*stars, "rows", 0, source, "canton.stars", 0, 32);
            c.starColumns = Integer(*stars, "columns", 0, source, "canton.stars", 0, 32);
            c.staggered = Bool(*stars, "staggered", false, source, "canton.stars");
            c.starSize = Number(*stars, "size", c.starSize, source, "canton.stars", 0, 1);
            if (auto sc = stars->find("color"); sc != stars->end()) c.starColor = Color(*sc, source, "canton.stars.color");
        }
        d.canton = c;
    }

    if (auto it = j.find("emblems"); it != j.end()) {
        if (!it->is_array()) Fail(source, "emblems", *it, "expected a list");
        for (size_t i = 0; i < it->size(); ++i) {
            const json& e = (*it)[i];
            const std::string path = fmt::format("emblems[{}]", i);
            if (!e.is_object()) Fail(source, path, e, "expected an object");
            // One key list serves all shapes, so a key that belongs to another shape, such as
            // "spokes" on a star, passes this check.
            OnlyKeys(e, {"shape", "color", "x", "y", "size", "width", "w", "height", "h", "rotation", "inner", "offset", "ring", "spokes",
                         "hoist", "thickness", "cut", "points", "repeat"},
                     source, path);
            FlagEmblem m;
            auto shape = e.find("shape");
            // A missing shape is passed on as null, which Shape refuses. Past this line the shape
            // iterator is therefore valid and can be dereferenced further down.
            m.shape = Shape(shape == e.end() ? json() : *shape, source, path + ".shape");
            auto color = e.find("color");
            if (color == e.end()) Fail(source, path + ".color", json(), "expected a colour");
            m.color = Color(*color, source, path + ".color");
            m.x = Number(e, "x", m.x, source, path, -1, 2);
            m.y = Number(e, "y", m.y, source, path, -1, 2);
            m.size = Number(e, "size", m.size, source, path, 0, 4);
            // "w" and "h" are short forms read first as the fallback, so the long name wins when
            // both are given: w 0.5 with width 0.8 yields 0.8. The short value is still
            // range-checked even when it is overridden.
            m.width = Number(e, "width", Number(e, "w", m.width, source, path, 0, 4), source, path, 0, 4);
            m.height = Number(e, "height", Number(e, "h", m.height, source, path, 0, 4), source, path, 0, 4);
            m.rotation = Number(e, "rotation", m.rotation, source, path, -3600, 3600);
            m.inner = Number(e, "inner", m.inner, source, path, 0, 1);
            m.offset = Number(e, "offset", m.offset, source, path, 0, 2);
            m.ring = Number(e, "ring", m.ring, source, path, 0, 0.5f);
            m.spokes = Integer(e, "spokes", m.spokes, source, path, 0, 64);
            m.hoist = Bool(e, "hoist", m.hoist, source, path);
            // Tests the original word because m.shape is already Circle for a ring. It must follow
            // the reading of size, which the default thickness depends on, and it replaces any
            // "ring" value read above.
            if (*shape == "ring") {
                // A circle outline: "thickness" is a fraction of the flag's height.
                const float thickness = Number(e, "thickness", 0.1f * m.size, source, path, 0, 4);
                // Turns the thickness into a share of the emblem's size: thickness 0.1 at size 0.5
                // gives 0.2, and leaving it out gives 0.1 at any size above 0. The cap of 0.5
                // matches the upper limit of the "ring" key, and a size of 0 takes that cap to
                // avoid dividing by it.
                m.ring = m.size > 0 ? std::min(thickness / m.size, 0.5f) : 0.5f;
            }
            if (m.shape == FlagShape::Crescent && e.contains("cut")) {
                // The bot-data crescent: a disc with a disc 0.8 as large cut out of it. Drawn
                // here as a true crescent, so "cut" is only checked.
                Color(e["cut"], source, path + ".cut");
                // An explicit "inner" takes precedence over the ratio implied by "cut".
                if (!e.contains("inner")) m.inner = 0.8f;
            }
            // "points" has two meanings: a list holds the corners of a polygon, while a whole
            // number from 2 to 64 goes into m.points. A missing key, or a value that isn't a list,
            // takes the else branch.
            if (auto pts = e.find("points"); pts != e.end() && pts->is_array()) {
                if (m.shape != FlagShape::Polygon) Fail(source, path + ".points", *pts, "a list of points is for polygons");
                for (size_t k = 0; k < pts->size(); ++k) {
                    const json& p = (*pts)[k];
                    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                        Fail(source, fmt::format("{}.points[{}]", path, k), p, "expected [x, y]");
                    m.polygon.push_back({p[0].get<float>(), p[1].get<float>()});
                }
            } else {
                m.points = Integer(e, "points", m.points, source, path, 2, 64);
            }
            // Catches a list that is too short as well as a polygon with no list at all, including
            // one that gave a plain number and so passed the branch above.
            if (m.shape == FlagShape::Polygon && m.polygon.size() < 3)
                Fail(source, path + ".points", e.value("points", json()), "expected at least three [x, y] points");
            // Repeats are expanded here into separate emblems, so users of d.emblems need no
            // notion of a repeat.
            if (auto rep = e.find("repeat"); rep != e.end()) {
                // [rows, columns, stepX, stepY]: copies stepping right and down from (x, y).
                if (!rep->is_array() || rep->size() != 4 || !(*rep)[0].is_number_integer() ||
                    !(*rep)[1].is_number_integer() || !(*rep)[2].is_number() || !(*rep)[3].is_number() ||
                    (*rep)[0].get<int>() < 1 || (*rep)[1].get<int>() < 1 || (*rep)[0].get<int>() * (*rep)[1].get<int>() > 400)
                    Fail(source, path + ".repeat", *rep, "expected [rows, columns, stepX, stepY], at most 400 copies");
                const int rows = (*rep)[0].get<int>(), cols = (*rep)[1].get<int>();
                const float stepX = (*rep)[2].get<float>(), stepY = (*rep)[3].get<float>();
                // Copies are added row by row, the first at the emblem's own place. With [2, 3,
                // 0.1, 0.2] at (0.3, 0.4) six emblems result, the last at (0.5, 0.6).
                for (int r = 0; r < rows; ++r)
                    for (int c = 0; c < cols; ++c) {
                        FlagEmblem copy = m;
                        copy.x = m.x + stepX * static_cast<float>(c);
                        copy.y = m.y + stepY * static_cast<float>(r);
                        d.emblems.push_back(copy);
                    }
                // The copy at row 0, column 0 already stands for m, so falling through would add
                // it twice.
                continue;
            }
            d.emblems.push_back(m);
        }
    }
    return d;
}
