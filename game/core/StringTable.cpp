/*
 * Turns one language's JSON object into a key-to-text map and hands it out through the resources.
 * Load makes sure a loader is registered, then asks the resources, whose loader runs FromJson on
 * the parsed file. FromJson checks each entry before storing it, so one bad entry rejects the
 * whole table instead of leaving a partial one.
 */
#include "core/StringTable.h"

#include "core/ReadRules.h"
#include "core/TextFormat.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

const std::string* StringTable::Find(std::string_view key) const {
    const auto it = texts.find(std::string(key));
    return it == texts.end() ? nullptr : &it->second;
}

StringTable StringTable::FromJson(const engine::JsonReader& r) {
    if (!r.IsObject()) r.Fail("expected an object of text key -> text");
    StringTable table;
    for (const std::string& key : r.Keys()) {
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test: "_comment2" is skipped too, before the key rule sees it.
        if (key.rfind("_comment", 0) == 0) continue;
        const engine::JsonReader value = r[key];
        ReadRules::CheckTextKey(value, key);
        const std::string text = ReadRules::Text(value, MAX_TEXT_CHARS);
        // An empty text has no non-space character either, so one test refuses both "" and "   ".
        if (text.find_first_not_of(' ') == std::string::npos) value.Fail("expected a text, got " + ReadRules::Quote(text));
        std::string error;
        // Called for its error alone; the returned index set is dropped.
        TextFormat::Arguments(text, &error);
        if (!error.empty()) value.Fail(error + " in " + ReadRules::Quote(text));
        table.texts.emplace(key, text);
    }
    return table;
}

std::string StringTable::File(const std::string& language) { return "strings/" + language + ".json"; }

void StringTable::RegisterLoader() {
    engine::Resources::RegisterLoader<StringTable>(PATH_PREFIX, FILE_PATTERN,
                                                   [](const std::string&, engine::JsonReader& reader) { return FromJson(reader); });
}

std::shared_ptr<const StringTable> StringTable::Load(const std::string& language) {
    const std::string path = PATH_PREFIX + language;
    // Registered on first use (and again after Resources::Clear forgot it); no file is touched here.
    if (engine::Resources::FileFor<StringTable>(path).empty()) RegisterLoader();
    return engine::Resources::Load<StringTable>(path);
}
