// The player's language and the texts in it. The texts come from one string table per language
// (content/StringTable.h: assets/strings/zh.json, the default and the game's own texts, and
// en.json); the language is a saved setting ("Language" in the key-value store), chosen by the
// settings popup's language button, by `--lang` on the command line, and on a first launch by
// the system's preferred locales (LanguageForLocales). A key missing from the table shows as the
// key itself, logged once, so a gap in a table is visible and never fatal. Labels that show
// table texts carry a LocalizedText, which SetLanguage refreshes at once.
#pragma once
#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <fmt/format.h>

#include "core/SavedKeys.h"
#include "core/TextKeys.h"

// One value for a text's "{N}": a literal (a number, a racer's name) or a text key, looked up
// in the language current when the text is shown (an animal's name inside "{0}已解锁!").
struct TextArg {
    std::string value;
    bool isKey = false;

    TextArg(std::string text) : value(std::move(text)) {}
    TextArg(const char* text) : value(text) {}
    template <class N, std::enable_if_t<std::is_arithmetic_v<N>, int> = 0>
    TextArg(N number) : value(fmt::format("{}", number)) {}
    static TextArg Key(std::string key) {
        TextArg a(std::move(key));
        a.isKey = true;
        return a;
    }
};

class Strings {
public:
    static constexpr const char* DEFAULT_LANGUAGE = SavedKeys::LANGUAGE.defaultText;
    static constexpr std::array<const char*, 2> LANGUAGES{"zh", "en"};   // the language button's order
    static constexpr const char* PREF_LANGUAGE = SavedKeys::LANGUAGE.name;   // saved key: "zh" or "en"

    static bool IsLanguage(std::string_view language);
    static std::string LanguageList();   // "zh, en"
    // The saved language; DEFAULT_LANGUAGE when none (or an unknown one) is saved or no store is open.
    static std::string Language();
    // Saves `language` and refreshes every LocalizedText at once. Throws std::invalid_argument
    // naming the value when it is not one of LANGUAGES, std::logic_error when no store is open.
    static void SetLanguage(const std::string& language);
    // The language after the current one in LANGUAGES (the language button's step).
    static std::string NextLanguage();

    // The current language's text of `key`; the key itself when the table lacks it (or failed to load).
    static std::string Get(std::string_view key);
    static std::string Get(const TextKey& key) { return Get(key.key); }
    // The text of `key` with its "{N}" replaced by `args` (key arguments looked up first).
    static std::string Format(std::string_view key, const std::vector<TextArg>& args);
    template <class... A> static std::string Format(const TextKey& key, const A&... args) {
        return Format(key.key, std::vector<TextArg>{TextArg(args)...});
    }

    // The language a player with these preferred locales ("zh_CN", "en-US", "fr", most wanted
    // first) expects: the first locale that names a language decides; Chinese gives zh, every
    // other language en (the one of our two a non-Chinese reader is likelier to read). No
    // locale, or only "C"/"POSIX" (a machine that says nothing), gives the default zh: the
    // game's home market.
    static std::string LanguageForLocales(const std::vector<std::string>& locales);
    // The language of a run, once the key-value store is open: `flag` (from --lang; must be a
    // language, else std::invalid_argument naming it) is saved and used; else the saved choice;
    // else, on the first launch (nothing saved yet, no progress) and only when `useLocale`, the
    // locales' language is saved. An existing player without a saved choice keeps the default,
    // the texts they have always seen. Returns the language in use.
    static std::string ChooseAtLaunch(const std::string& flag, bool useLocale, const std::vector<std::string>& locales);
};
