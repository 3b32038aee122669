// What an active spirit animal gives: the speed factor the race puts on the player's racer, and
// how long one grant lasts. The race, the grants and the list's description all read it here, so
// the list always says what the race does.
#pragma once
#include <string>

struct PetGain {
    static constexpr float SPEED_MULTIPLIER = 1.05f;   // on the player's velocity while a spirit animal is active

    // Seconds one grant lasts: the remote value "pet_time_config", read from the store on every call.
    static int GrantSeconds();
    // The speed gain in whole percent (5 for 1.05).
    static int SpeedPercent();
    // A duration as the list shows it: minutes, a colon and two-digit seconds ("5:00", "0:45",
    // "90:00"); 0 or less shows "0:00".
    static std::string FormatDuration(int seconds);
};
