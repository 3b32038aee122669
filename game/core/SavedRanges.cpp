/*
 * Reads saved whole numbers from the key-value store and holds them to a declared range. Both Read
 * overloads end in the one taking a SavedRange: a missing value or a text gives the default, which
 * is not itself range-checked, and a number out of bounds gives the nearer bound. Reading never
 * repairs the store, so a bad value stays there until something overwrites it. Refusal tests a
 * candidate value against the same bounds.
 */
#include "core/SavedRanges.h"

#include <climits>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

namespace SavedRanges {

namespace {
// The last bad value warned about per key, so a value read every frame is warned about once.
std::map<std::string, std::string, std::less<>>& Warned() {
    static std::map<std::string, std::string, std::less<>> warned;
    return warned;
}

void WarnOnce(std::string_view key, const std::string& shown, const std::string& message) {
    auto& warned = Warned();
    auto it = warned.find(key);
    // Only the latest bad value is remembered per key: reading -5, -5 warns once, but -5, -7, -5
    // warns three times.
    if (it != warned.end() && it->second == shown) return;
    warned.insert_or_assign(std::string(key), shown);
    engine::Log::Warning("{}", message);
}
}  // namespace

std::optional<SavedRange> Find(std::string_view key) {
    for (const SavedRange& range : ALL)
        if (range.key == key) return range;
    return std::nullopt;
}

int Read(const SavedRange& range, int defaultValue) {
    const std::string key(range.key);
    const auto stored = engine::PlayerPrefs::Get(key);
    if (!stored) return defaultValue;
    if (const auto* text = std::get_if<std::string>(&*stored)) {
        // The prefix keeps a saved text "7" apart from a saved number 7 in the record of warnings.
        WarnOnce(key, "text:" + *text,
                 fmt::format("UserData: saved {} is a text (\"{:.40}\"), not a whole number within {}..{}; using {}", key, *text, range.lo,
                             range.hi, defaultValue));
        return defaultValue;
    }
    const int value = std::get<int>(*stored);
    if (value >= range.lo && value <= range.hi) return value;
    const int clamped = value < range.lo ? range.lo : range.hi;
    WarnOnce(key, std::to_string(value),
             fmt::format("UserData: saved {} = {} is outside {}..{}; using {}", key, value, range.lo, range.hi, clamped));
    return clamped;
}

int Read(std::string_view key, int defaultValue) {
    const auto range = Find(key);
    if (!range) throw std::logic_error(fmt::format("SavedRanges: no range for \"{}\"", key));
    return Read(*range, defaultValue);
}

std::string Refusal(std::string_view key, long long value) {
    const auto range = Find(key);
    // The comparison runs in long long, so 3000000000 is refused for a key without a range instead
    // of wrapping into an int.
    const long long lo = range ? range->lo : INT_MIN;
    const long long hi = range ? range->hi : INT_MAX;
    if (value >= lo && value <= hi) return {};
    return fmt::format("{} is a whole number within {}..{}", key, lo, hi);
}

}  // namespace SavedRanges
