// The range of every saved integer the game reads through UserData, in one table: a value
// outside it (a store edited by hand, a value from an older or broken build) would break the
// readers — level 0 names no map, a huge level overflows the progress bar's sums, a negative
// balance buys nothing. Reads clamp into the range and a text where a number belongs reads as the
// default, each with one warning naming the key; `wildlane prefs --set` refuses values outside it.
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Configs.h"

struct SavedRange {
    std::string_view key;
    int lo;
    int hi;
};

namespace SavedRanges {

// Far beyond any level a player reaches (levels past 60 cycle through the maps), small enough
// that level arithmetic never overflows.
inline constexpr int MAX_LEVEL = 100000;
// A balance no player earns, with room for a multiplied reward on top without overflow.
inline constexpr int MAX_COIN = 1000000000;

inline constexpr std::array ALL{
    SavedRange{Configs::CURRENT_LEVEL, Configs::START_LEVEL, MAX_LEVEL},
    SavedRange{Configs::COIN, 0, MAX_COIN},
    SavedRange{Configs::LAST_RATE_LEVEL, 0, MAX_LEVEL},
    SavedRange{Configs::UNIQUE_STARTED_LEVEL, 0, MAX_LEVEL},
    SavedRange{Configs::UNIQUE_COMPLETED_LEVEL, 0, MAX_LEVEL},
    SavedRange{Configs::PENDING_REWARD, 0, MAX_COIN},
};

// The key's range, or nothing for a key without one.
std::optional<SavedRange> Find(std::string_view key);

// The saved integer under range.key: missing → `defaultValue`; text → `defaultValue`, and a value
// outside the range → the nearest end, each with one warning per key and stored value.
int Read(const SavedRange& range, int defaultValue);
int Read(std::string_view key, int defaultValue);   // a key of ALL

// Why `value` cannot be saved under `key` ("Coin is a whole number within 0..1000000000"), or
// "" when it can (keys without a range take any 32-bit integer).
std::string Refusal(std::string_view key, long long value);

}  // namespace SavedRanges
