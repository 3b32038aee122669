/*
 * Reads brace patterns in two ways that must agree: Format substitutes values and copies what it
 * can't resolve, while Arguments collects indices and stops at the first malformed brace. Both
 * scan left to right, test for a doubled brace first and leave the "{N}" test to IndexAt, so a
 * syntax change has to reach both loops.
 */
#include "core/TextFormat.h"

#include <fmt/format.h>

namespace TextFormat {

namespace {

// At `i` (a '{'): the argument index of "{N}", or -1 when the brace opens something else.
int IndexAt(std::string_view s, size_t i) {
    // Exactly one digit fits between the braces, so "{10}" is no argument, and a larger
    // MAX_ARGUMENT would need a new parser.
    if (i + 2 < s.size() && s[i + 1] >= '0' && s[i + 1] <= '0' + MAX_ARGUMENT && s[i + 2] == '}') return s[i + 1] - '0';
    return -1;
}

// The character (not byte) position of byte `i`, from 1, for messages.
size_t CharacterAt(std::string_view s, size_t i) {
    size_t n = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: a brace after one
    // three-byte character is at byte 3 but character 2.
    for (size_t k = 0; k < i && k < s.size(); ++k) n += (static_cast<unsigned char>(s[k]) & 0xC0) != 0x80;
    return n;
}

}  // namespace

std::string Format(std::string_view pattern, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // Pairs go first, so "{{0}}" gives the literal "{0}", and "{{{0}}}" with the value "a"
        // gives "{a}".
        if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const int index = IndexAt(pattern, i);
            if (index >= 0 && static_cast<size_t>(index) < args.size()) {
                // The value goes straight to the output and is not scanned again, so braces inside
                // it stay as they are.
                out += args[static_cast<size_t>(index)];
                // Two here plus the loop's own step pass the three bytes of "{N}".
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

std::set<int> Arguments(std::string_view pattern, std::string* error) {
    std::set<int> used;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c != '{' && c != '}') continue;
        if (i + 1 < pattern.size() && pattern[i + 1] == c) {
            ++i;
            continue;
        }
        const int index = c == '{' ? IndexAt(pattern, i) : -1;
        if (index < 0) {
            if (error)
                *error = c == '{' ? fmt::format("\"{{\" at character {} opens no argument (expected {{0}}..{{{}}}, or {{{{ for a brace)",
                                                  CharacterAt(pattern, i), MAX_ARGUMENT)
                                  : fmt::format("stray \"}}\" at character {} (write }}}} for a brace)", CharacterAt(pattern, i));
            return used;
        }
        used.insert(index);
        i += 2;
    }
    // Clearing on success lets a caller reuse one string and test it for empty afterwards.
    if (error) error->clear();
    return used;
}

}  // namespace TextFormat
