// What a racer's driver asks of it: the one value through which every racer is driven. The
// human's taps (PlayerInput, which the autopilots tap through), the race's in-race boost and the
// rivals' driver hand it over in one call (PlayerController::Drive); the racer never knows who
// drove it.
#pragma once

struct RacerControl {
    static constexpr int NO_SWITCH = -1;

    int wantedSlot = NO_SWITCH;   // animal slot to switch to (animated); taken and cleared by the racer
    bool boost = false;           // the timed boost: on while true (the human's in-race boost)

    // This control with another wish, or the boost on or off: what a driver hands over when it
    // changes only its own part.
    RacerControl WithSwitch(int slot) const {
        RacerControl c = *this;
        c.wantedSlot = slot;
        return c;
    }
    RacerControl WithBoost(bool on) const {
        RacerControl c = *this;
        c.boost = on;
        return c;
    }
};
