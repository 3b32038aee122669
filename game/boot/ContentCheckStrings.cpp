// The string-table half of the content check: assets/strings/<language>.json read by the game's
// own reader, then the rules across them. Every table holds the same keys, every key the code
// shows (core/TextKeys.h) and every key the data files name; a text uses only the arguments the
// code passes and the same ones in every language; every character is one the game font draws.
#include <set>
#include <string>

#include <fmt/format.h>

#include "core/ReadRules.h"
#include "core/Strings.h"
#include "core/TextFormat.h"
#include "core/TextKeys.h"
#include "engine/assets/JsonReader.h"
#include "boot/ContentCheck.h"

namespace {

std::string ArgumentList(const std::set<int>& args) {
    if (args.empty()) return "none";
    std::string out;
    for (int a : args) out += (out.empty() ? "" : ", ") + fmt::format("{{{}}}", a);
    return out;
}

bool IsCodeKey(const std::string& key) {
    for (const TextKey& k : TextKeys::ALL)
        if (key == k.key) return true;
    return false;
}

std::set<int> Passed(int count) {
    std::set<int> s;
    for (int i = 0; i < count; ++i) s.insert(i);
    return s;
}

}  // namespace

void ContentCheck::CheckStrings() {
    for (const char* language : Strings::LANGUAGES) {
        StringTable table;
        if (Read(StringTable::File(language), [&](const engine::JsonReader& r) { table = StringTable::FromJson(r); }))
            _strings[language] = std::move(table);
    }
    const std::string reference = Strings::DEFAULT_LANGUAGE;
    const auto ref = _strings.find(reference);
    for (const auto& [language, table] : _strings) {
        const std::string rel = StringTable::File(language);
        for (const TextKey& key : TextKeys::ALL) {
            const std::string* text = table.Find(key.key);
            if (!text) {
                Problem(rel, key.key, "missing (the game shows this text)");
                continue;
            }
            for (int a : TextFormat::Arguments(*text))
                if (a >= key.args)
                    Problem(rel, key.key, fmt::format("uses {{{}}}, but the game passes {} value(s) ({})", a, key.args, ArgumentList(Passed(key.args))));
        }
        for (const auto& [key, text] : table.texts) {
            if (const std::string missing = ReadRules::MissingGlyphs(text); !missing.empty())
                Problem(rel, key, "the game font has no glyph for " + missing + " in " + ReadRules::Quote(text));
        }
        if (language == reference || ref == _strings.end()) continue;
        // The same keys and the same arguments as the default language's table.
        const std::string refFile = StringTable::File(reference);
        for (const auto& [key, text] : ref->second.texts) {
            const std::string* other = table.Find(key);
            if (!other) {
                if (!IsCodeKey(key)) Problem(rel, key, "missing (" + refFile + " has it)");   // else said above
                continue;
            }
            const std::set<int> want = TextFormat::Arguments(text), got = TextFormat::Arguments(*other);
            if (want != got)
                Problem(rel, key, "uses arguments " + ArgumentList(got) + " where " + refFile + " uses " + ArgumentList(want));
        }
        for (const auto& [key, text] : table.texts)
            if (!ref->second.Find(key)) Problem(rel, key, "not in " + refFile + " (every table holds the same keys)");
    }
}

void ContentCheck::CheckNamedText(const std::string& relative, const std::string& field, const std::string& key) {
    for (const auto& [language, table] : _strings)
        if (!table.Find(key)) Problem(relative, field, "text key " + ReadRules::Quote(key) + " is not in " + StringTable::File(language));
}
