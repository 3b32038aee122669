// The bounds of saved levels and coins, which the table of saved keys (core/SavedKeys.h) gives
// their rows and `wildlane sim --levels` accepts.
#pragma once

namespace SavedRanges {

// Far beyond any level a player reaches (levels past 60 cycle through the maps), small enough
// that level arithmetic never overflows.
inline constexpr int MAX_LEVEL = 100000;
// A balance no player earns, with room for a multiplied reward on top without overflow.
inline constexpr int MAX_COIN = 1000000000;

}  // namespace SavedRanges
