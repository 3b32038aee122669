// The field rules every content reader shares, on top of engine::JsonReader (which gives the
// field path of every error): objects with a fixed set of keys, numbers within a range, short
// texts, display names the game font can draw, "#RRGGBB" colours. The game's loaders and
// `wildlane check-content` read through the same readers, so a file is either good for both or
// refused by both with the same line. Every message quotes at most QUOTE_LIMIT characters of a
// bad value, so a hostile 5,000-character string gives a readable line.
#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/assets/JsonReader.h"

namespace ReadRules {

inline constexpr size_t QUOTE_LIMIT = 80;          // characters of a bad value shown in an error
inline constexpr size_t MAX_NAME_CHARS = 24;       // a display name (a racer's name tag, a panel title)
inline constexpr size_t MAX_PATH_CHARS = 64;       // a resource path ("AnimalPreview/Squirrel_0")
inline constexpr size_t MAX_KEY_CHARS = 48;        // a string-table key ("zoo.next_level")

// A value as it stands in the file, cut to QUOTE_LIMIT characters (never inside a UTF-8 character).
std::string QuoteValue(const nlohmann::json& value);
std::string Quote(std::string_view text);   // as a JSON string

// `object` must be an object whose keys are all in `keys`; the first other key fails at that key:
// "unknown field (expected one of a, b, c)". Keys that start with "_comment" are notes and allowed.
void KnownKeys(const engine::JsonReader& object, std::initializer_list<std::string_view> keys);

// A finite number within [lo, hi]: "expected a number within 0.5..5, got 1e308".
double Number(const engine::JsonReader& value, double lo, double hi);
inline double Number(const engine::JsonReader& r, std::string_view key, double lo, double hi) { return Number(r[key], lo, hi); }
inline float Float(const engine::JsonReader& r, std::string_view key, double lo, double hi) {
    return static_cast<float>(Number(r[key], lo, hi));
}
// A whole number within [lo, hi].
int Int(const engine::JsonReader& value, int lo, int hi);
inline int Int(const engine::JsonReader& r, std::string_view key, int lo, int hi) { return Int(r[key], lo, hi); }
// Three numbers [x, y, z], each within [lo, hi].
glm::vec3 Vec3(const engine::JsonReader& value, double lo, double hi);
inline glm::vec3 Vec3(const engine::JsonReader& r, std::string_view key, double lo, double hi) { return Vec3(r[key], lo, hi); }

// A non-empty string of valid UTF-8 without control characters, at most `maxChars` characters.
std::string Text(const engine::JsonReader& value, size_t maxChars);
inline std::string Text(const engine::JsonReader& r, std::string_view key, size_t maxChars) { return Text(r[key], maxChars); }
// A display name: Text(MAX_NAME_CHARS), not blank, and every character in the game font (when the
// font can be found): "the game font has no glyph for ★ (U+2605)".
std::string DisplayName(const engine::JsonReader& value);
inline std::string DisplayName(const engine::JsonReader& r, std::string_view key) { return DisplayName(r[key]); }
// A key of the string tables (assets/strings): lower-case letters, digits, '.' and '_', starting
// with a letter, at most MAX_KEY_CHARS: "animal.horse", "race.level".
bool IsTextKey(std::string_view key);
// A string value that names a text key (a display name given by its key, "Name": "animal.horse").
std::string TextKey(const engine::JsonReader& value);
inline std::string TextKey(const engine::JsonReader& r, std::string_view key) { return TextKey(r[key]); }
// Fails at `member` (an object member named `key`) when `key` is not a text key.
void CheckTextKey(const engine::JsonReader& member, std::string_view key);
// "#RRGGBB" (six hex digits) as 0..1 RGBA with alpha 1.
glm::vec4 Colour(const engine::JsonReader& value);

// The characters of `utf8` the game font cannot draw, each as "★ (U+2605)", joined by ", ";
// empty when all are drawable or when no font is found (nothing to check against). The font is
// the one the text renderer would use (the settings' fontPath, else the system font).
std::string MissingGlyphs(std::string_view utf8);
// For tests: check against this font file instead ("" goes back to the located one).
void UseFontForGlyphs(const std::string& fontFile);

}  // namespace ReadRules
