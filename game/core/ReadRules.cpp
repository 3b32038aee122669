/*
 * Turns single values of content files into plain C++ types, or refuses them through
 * JsonReader::Fail with a message that shows the bad value. The readers test presence first, then
 * kind, then range or content, and the lines after a Fail rely on it not returning. NextChar is
 * the one UTF-8 decoder: cutting quotes, counting characters and looking up glyphs all walk text
 * with it. The only shared state is the glyph font, loaded at the first name check and guarded by
 * its own mutex.
 */
#include "core/ReadRules.h"

#include <cctype>
#include <cmath>
#include <memory>
#include <mutex>

#include <fmt/format.h>

#include "core/GameSettings.h"
#include "engine/render/TextRenderer.h"

namespace ReadRules {

namespace {

// Decodes one UTF-8 character at `i` (advancing it); false on a malformed sequence.
bool NextChar(std::string_view s, size_t& i, char32_t& c) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length: 0xE2 >> 4 is 0xE, so three bytes. A continuation byte, or
    // 0xF8 and above, gives 0 and is refused.
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    // Keeps the reads of s[i + k] below inside the text when it ends in the middle of a character.
    if (n == 0 || i + n > s.size()) return false;
    // Keeps the payload bits of the lead byte; each continuation byte then adds six. E2 98 85 goes
    // 0x2, 0x98, 0x2605.
    c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n; ++k) {
        const auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb >> 6) != 0x2) return false;
        c = (c << 6) | (cb & 0x3F);
    }
    // The smallest code point that needs n bytes, indexed by n; entry 0 is not reached. C0 80
    // decodes to 0, below 0x80, so it is refused.
    static constexpr char32_t MIN_OF[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < MIN_OF[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;   // overlong, out of range, surrogate
    i += n;
    return true;
}

// The first `limit` characters of `s` (UTF-8 aware; a broken sequence ends the cut).
std::string Cut(std::string_view s, size_t limit, bool& cut) {
    size_t i = 0, chars = 0;
    char32_t c = 0;
    while (i < s.size() && chars < limit) {
        size_t before = i;
        if (!NextChar(s, i, c)) {
            i = before;
            break;
        }
        ++chars;
    }
    // True when the limit was reached with text left over and also when a broken sequence stopped
    // the walk; a text of exactly `limit` characters is not cut.
    cut = i < s.size();
    return std::string(s.substr(0, i));
}

// `tried` tells "not loaded yet" from "loading failed", so a missing font is not searched for
// again at each name. `lock` guards the other fields; an empty `override` means the font path of
// the settings.
struct GlyphFont {
    std::mutex lock;
    bool tried = false;
    std::string override;
    std::unique_ptr<engine::TextRenderer> text;
};

GlyphFont& Font() {
    static GlyphFont font;
    return font;
}

}  // namespace

std::string Quote(std::string_view text) {
    bool cut = false;
    // Two characters are left for the quotation marks, so 78 of the text are kept. Escapes and the
    // byte count can still make the result longer.
    const std::string head = Cut(text, QUOTE_LIMIT - 2, cut);
    std::string out = nlohmann::json(head).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Goes in before the closing quotation mark, and gives the size of the whole text, not of the
    // part shown.
    if (cut) out.insert(out.size() - 1, fmt::format("... ({} bytes)", text.size()));
    return out;
}

std::string QuoteValue(const nlohmann::json& value) {
    if (value.is_string()) return Quote(value.get_ref<const std::string&>());
    // With `replace`, dump writes U+FFFD for invalid UTF-8 instead of throwing, so a broken string
    // nested in the value cannot displace the real error.
    const std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= QUOTE_LIMIT) return text;
    bool cut = false;
    return Cut(text, QUOTE_LIMIT - 3, cut) + "...";
}

void KnownKeys(const engine::JsonReader& object, std::initializer_list<std::string_view> keys) {
    for (const std::string& key : object.Keys()) {
        // rfind from position 0 is a prefix test, so "_comment2" passes as well.
        if (key.rfind("_comment", 0) == 0) continue;
        bool known = false;
        for (std::string_view k : keys) known = known || k == key;
        if (known) continue;
        // The list of expected keys is built only once an unknown key has been found.
        std::string list;
        for (std::string_view k : keys) list += (list.empty() ? "" : ", ") + std::string(k);
        // A hostile key can be long: the path is built from a cut copy.
        bool cut = false;
        const std::string shown = Cut(key, QUOTE_LIMIT / 2, cut) + (cut ? "..." : "");
        object.Fail(shown, "unknown field (expected " + list + ")");
    }
}

double Number(const engine::JsonReader& value, double lo, double hi) {
    // Made only for a message: a level reads some thousand numbers.
    const auto range = [&] { return fmt::format("{:g}..{:g}", lo, hi); };
    if (!value.Exists()) value.Fail("missing (expected a number within " + range() + ")");
    const nlohmann::json& v = value.Json();
    if (!v.is_number()) value.Fail("expected a number within " + range() + ", got " + QuoteValue(v));
    const double d = v.get<double>();
    // NaN compares false with both ends, so the range tests alone would let it through.
    if (!std::isfinite(d) || d < lo || d > hi) value.Fail("expected a number within " + range() + ", got " + QuoteValue(v));
    return d;
}

int Int(const engine::JsonReader& value, int lo, int hi) {
    const auto range = [&] { return fmt::format("{}..{}", lo, hi); };
    if (!value.Exists()) value.Fail("missing (expected a whole number within " + range() + ")");
    const nlohmann::json& v = value.Json();
    // A value that is not a number becomes NAN, so one test and one message cover wrong kind,
    // fraction and range. 3.0 passes as 3; 2.5 fails because its floor is 2.
    const double d = v.is_number() ? v.get<double>() : NAN;
    if (!std::isfinite(d) || std::floor(d) != d || d < lo || d > hi)
        value.Fail("expected a whole number within " + range() + ", got " + QuoteValue(v));
    // The cast comes after the range test because converting a double that does not fit an int is
    // undefined behaviour.
    return static_cast<int>(d);
}

glm::vec3 Vec3(const engine::JsonReader& value, double lo, double hi) {
    if (!value.Exists()) value.Fail("missing (expected [x, y, z])");
    if (!value.IsArray() || value.Size() != 3) value.Fail("expected [x, y, z], got " + QuoteValue(value.Json()));
    // A braced list is evaluated left to right, so with several bad components x is reported
    // before y and y before z.
    return {static_cast<float>(Number(value[0], lo, hi)), static_cast<float>(Number(value[1], lo, hi)),
            static_cast<float>(Number(value[2], lo, hi))};
}

std::string Text(const engine::JsonReader& value, size_t maxChars) {
    if (!value.Exists()) value.Fail("missing (expected a text)");
    const nlohmann::json& v = value.Json();
    if (!v.is_string()) value.Fail("expected a text, got " + QuoteValue(v));
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty()) value.Fail("expected a text, got \"\"");
    size_t i = 0, chars = 0;
    char32_t c = 0;
    // Walks the whole string before looking at its length, so a broken or control character is
    // reported even beyond the limit. Characters are counted, not bytes: 24 stars take 72 bytes
    // and still fit a limit of 24.
    while (i < s.size()) {
        if (!NextChar(s, i, c)) value.Fail("not valid UTF-8: " + QuoteValue(v));
        if (c < 0x20 || c == 0x7F) value.Fail(fmt::format("contains a control character (U+{:04X}): {}", static_cast<unsigned>(c), QuoteValue(v)));
        ++chars;
    }
    if (chars > maxChars) value.Fail(fmt::format("longer than {} characters ({}): {}", maxChars, chars, QuoteValue(v)));
    return s;
}

std::string DisplayName(const engine::JsonReader& value) {
    std::string s = Text(value, MAX_NAME_CHARS);
    // Needs its own test because MissingGlyphs skips spaces and would accept a name made only of
    // them.
    if (s.find_first_not_of(' ') == std::string::npos) value.Fail("expected a name, got " + Quote(s));
    if (const std::string missing = MissingGlyphs(s); !missing.empty())
        value.Fail("the game font has no glyph for " + missing + " in " + Quote(s));
    return s;
}

bool IsTextKey(std::string_view key) {
    // The empty test must come before key[0]. Counting bytes equals counting characters here,
    // since the characters accepted below are all ASCII.
    if (key.empty() || key.size() > MAX_KEY_CHARS || key[0] < 'a' || key[0] > 'z') return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_')) return false;
    return true;
}

std::string TextKey(const engine::JsonReader& value) {
    if (!value.Exists()) value.Fail("missing (expected a text key such as \"animal.horse\")");
    const nlohmann::json& v = value.Json();
    if (!v.is_string() || !IsTextKey(v.get_ref<const std::string&>()))
        value.Fail("expected a text key of assets/strings (lower-case letters, digits, '.' and '_', such as \"animal.horse\"), got " +
                   QuoteValue(v));
    return v.get<std::string>();
}

// For a key the caller already holds as text; `member` only supplies the place the error points
// to.
void CheckTextKey(const engine::JsonReader& member, std::string_view key) {
    if (!IsTextKey(key))
        member.Fail(fmt::format("not a text key: {} (lower-case letters, digits, '.' and '_', starting with a letter, at most {} characters)",
                                Quote(key), MAX_KEY_CHARS));
}

glm::vec4 Colour(const engine::JsonReader& value) {
    if (!value.Exists()) value.Fail("missing (expected \"#RRGGBB\")");
    const nlohmann::json& v = value.Json();
    // Anything but a string becomes an empty text, which then fails the length test.
    const std::string s = v.is_string() ? v.get<std::string>() : std::string();
    bool ok = s.size() == 7 && s[0] == '#';
    // `ok` stops the loop before s[i] is read on a shorter text. The cast matters because isxdigit
    // is undefined for a negative char.
    for (size_t i = 1; ok && i < 7; ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!ok) value.Fail("expected \"#RRGGBB\", got " + QuoteValue(v));
    // Cannot throw, as six hex digits are certain by now. "#FF8000" gives 0xFF8000, which splits
    // into 255, 128 and 0, so about 1, 0.502 and 0.
    const unsigned rgb = static_cast<unsigned>(std::stoul(s.substr(1), nullptr, 16));
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1};
}

std::string MissingGlyphs(std::string_view utf8) {
    GlyphFont& font = Font();
    // Held for the whole walk, not just the loading, because UseFontForGlyphs may reset the
    // renderer from another thread.
    std::lock_guard<std::mutex> guard(font.lock);
    if (!font.tried) {
        // Set before the attempt, so that a load that throws also counts as tried.
        font.tried = true;
        try {
            font.text = std::make_unique<engine::TextRenderer>(font.override.empty() ? GameSettings::Current().fontPath : font.override);
        } catch (const std::exception&) {
            font.text.reset();   // no font on this machine: nothing to check names against
        }
    }
    if (!font.text) return {};
    std::string missing;
    size_t i = 0;
    char32_t c = 0;
    while (i < utf8.size()) {
        const size_t start = i;
        // A broken sequence ends the check and the rest is not looked at; DisplayName has already
        // refused such text through Text.
        if (!NextChar(utf8, i, c)) break;
        if (c == ' ' || font.text->HasGlyph(c)) continue;
        const std::string shown = fmt::format("{} (U+{:04X})", utf8.substr(start, i - start), static_cast<unsigned>(c));
        // Names each character once, however often it occurs; the closing bracket after the code
        // keeps one entry from matching part of another.
        if (missing.find(shown) == std::string::npos) missing += (missing.empty() ? "" : ", ") + shown;
    }
    return missing;
}

void UseFontForGlyphs(const std::string& fontFile) {
    GlyphFont& font = Font();
    std::lock_guard<std::mutex> guard(font.lock);
    font.override = fontFile;
    // Without this the next check would go on with the earlier result. The new font is loaded by
    // that check, not here.
    font.tried = false;
    font.text.reset();
}

}  // namespace ReadRules
