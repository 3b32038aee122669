/*
 * Resolves text keys to the player's language and decides which language that is. Language asks
 * the store on every call and nothing here caches the answer, so a saved change takes effect at
 * the next Get. Get looks in that language's table and falls back to the key; Format builds on Get
 * for the pattern and for key arguments. NextLanguage only computes a step, while SetLanguage and
 * ChooseAtLaunch can save one.
 */
#include "core/Strings.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

#include "core/StringTable.h"
#include "core/LocalizedText.h"
#include "core/SavedData.h"
#include "core/TextFormat.h"
#include "engine/core/Log.h"

namespace {

// Missing keys already logged, per language: a label redrawn on every refresh logs once.
std::set<std::string>& LoggedMissing() {
    static std::set<std::string> logged;
    return logged;
}

}  // namespace

bool Strings::IsLanguage(std::string_view language) {
    return std::any_of(LANGUAGES.begin(), LANGUAGES.end(), [&](const char* l) { return language == l; });
}

std::string Strings::LanguageList() {
    std::string out;
    for (const char* l : LANGUAGES) out += (out.empty() ? "" : ", ") + std::string(l);
    return out;
}

std::string Strings::Language() {
    if (!SavedData::IsOpen()) return DEFAULT_LANGUAGE;
    const std::string saved = SavedData::GetText(SavedKeys::LANGUAGE);
    // An unknown saved value is replaced only in the answer; the store keeps it.
    return IsLanguage(saved) ? saved : DEFAULT_LANGUAGE;
}

void Strings::SetLanguage(const std::string& language) {
    if (!IsLanguage(language))
        throw std::invalid_argument("unknown language \"" + language + "\" (expected one of " + LanguageList() + ")");
    SavedData::SetText(SavedKeys::LANGUAGE, language);   // no store open: std::logic_error, not a choice silently lost
    // Must follow the save: Get reads the saved language, so texts looked up in an earlier refresh
    // would still be in the old one.
    LocalizedText::RefreshAll();
}

std::string Strings::NextLanguage() {
    const std::string current = Language();
    for (size_t i = 0; i < LANGUAGES.size(); ++i)
        if (current == LANGUAGES[i]) return LANGUAGES[(i + 1) % LANGUAGES.size()];
    return DEFAULT_LANGUAGE;
}

std::string Strings::Get(std::string_view key) {
    const std::string language = Language();
    const auto table = StringTable::Load(language);   // null after one logged error naming the file
    if (table)
        if (const std::string* text = table->Find(key)) return *text;
    // The language is part of the entry, so a key missing from both tables is logged once for
    // each. A null table is skipped because Load has already logged it.
    if (table && LoggedMissing().insert(language + ":" + std::string(key)).second)
        engine::Log::Warning("{}: no text for key \"{}\"; showing the key", StringTable::File(language), key);
    return std::string(key);
}

std::string Strings::Format(std::string_view key, const std::vector<TextArg>& args) {
    std::vector<std::string> values;
    values.reserve(args.size());
    for (const TextArg& a : args) values.push_back(a.isKey ? Get(a.value) : a.value);
    return TextFormat::Format(Get(key), values);
}

std::string Strings::LanguageForLocales(const std::vector<std::string>& locales) {
    for (const std::string& locale : locales) {
        // "zh_CN.UTF-8" is cut to "zh"; a locale without a separator is kept whole, since substr
        // accepts npos as a length.
        std::string language = locale.substr(0, locale.find_first_of("_-.@"));
        // The unsigned char parameter matters: tolower is undefined for negative char values.
        std::transform(language.begin(), language.end(), language.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (language.empty() || language == "c" || language == "posix") continue;
        // The first usable locale decides, so "fr" followed by "zh_CN" gives en.
        return language == "zh" ? "zh" : "en";
    }
    return DEFAULT_LANGUAGE;
}

std::string Strings::ChooseAtLaunch(const std::string& flag, bool useLocale, const std::vector<std::string>& locales) {
    if (!flag.empty()) {
        if (!IsLanguage(flag)) throw std::invalid_argument("--lang: unknown language \"" + flag + "\" (expected one of " + LanguageList() + ")");
        SetLanguage(flag);
        return flag;
    }
    // Has looks only for presence, so even an unknown saved language stops the locales from being
    // asked.
    if (!SavedData::IsOpen() || SavedData::Has(SavedKeys::LANGUAGE)) return Language();
    // Progress saved without a language: a player from before languages could be chosen.
    const bool firstLaunch = !SavedData::Has(SavedKeys::CURRENT_LEVEL) && !SavedData::Has(SavedKeys::COIN);
    // Nothing is saved on this path, so a later launch can still choose by locale while there is
    // no progress.
    if (!useLocale || !firstLaunch) return Language();
    const std::string chosen = LanguageForLocales(locales);
    // Saving makes the choice stick: later launches find it above and ignore changed system
    // locales.
    SetLanguage(chosen);
    engine::Log::Info("language {} chosen from the system's locales on the first launch", chosen);
    return chosen;
}
