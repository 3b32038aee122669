/*
 * Derives the speed gain in percent, reads the grant length and formats durations, keeping no
 * state.
 */
#include "pets/PetGain.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "services/QM_Data.h"

int PetGain::GrantSeconds() { return QuillmoorSDK::QM_Data::GetIntData("pet_time_config"); }

// Rounded because 1.05f lies slightly below 1.05, and plain truncation would give 4.
int PetGain::SpeedPercent() { return static_cast<int>(std::lround((SPEED_MULTIPLIER - 1.0f) * 100.0f)); }

std::string PetGain::FormatDuration(int seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{}:{:02}", seconds / 60, seconds % 60);
}
