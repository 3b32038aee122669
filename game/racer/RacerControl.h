// What a racer's driver asks of it: the one value through which every racer is driven. The
// human's taps (PlayerInput, which the autopilots tap through), the race's in-race boost and the
// rivals' driver write it and hand it over (PlayerController::ReadControl); the racer never
// knows who wrote it.
#pragma once

struct RacerControl {
    static constexpr int NO_SWITCH = -1;

    int wantedSlot = NO_SWITCH;   // animal slot to switch to (animated); taken and cleared by the racer
    bool boost = false;           // the timed boost: on while true (the human's in-race boost)
};
