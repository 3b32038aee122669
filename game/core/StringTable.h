// One language's texts (assets/strings/<language>.json): a flat JSON object of text key ->
// text, e.g. {"race.level": "等级 {0}"}. Keys are lower-case words joined by '.' or '_' (the
// code's keys are in core/TextKeys.h; data files name keys for their display names); texts are
// non-empty UTF-8 without control characters, with "{0}"-style arguments (core/TextFormat.h).
// Members whose key starts with "_comment" are notes. The game and `wildlane check-content`
// read the tables with this reader; the rules across both tables (the same keys, the same
// arguments, every glyph in the game font) are the content check's.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class JsonReader;
}

struct StringTable {
    static constexpr const char* PATH_PREFIX = "Strings/";          // "Strings/zh"
    static constexpr const char* FILE_PATTERN = "strings/{}.json";   // below the assets root
    static constexpr size_t MAX_TEXT_CHARS = 120;                    // a text fits a popup's line or two

    std::map<std::string, std::string> texts;   // key -> text

    // The text of `key`, or nullptr.
    const std::string* Find(std::string_view key) const;

    // Throws engine::AssetError naming the key for a bad key, a value that is not a text, an
    // empty or blank text, a text over MAX_TEXT_CHARS characters or a malformed argument brace.
    static StringTable FromJson(const engine::JsonReader& r);
    // Registers the resources' loader of "Strings/<language>" (Load does on first use).
    static void RegisterLoader();
    // "strings/en.json" for "en".
    static std::string File(const std::string& language);
    // The loaded table of `language` (cached by the resources), or null after one logged error
    // naming the file and the field.
    static std::shared_ptr<const StringTable> Load(const std::string& language);
};
