// When an autopilot taps: the player assist's pick for the terrain ahead must differ from the
// animal shown and have stood unchanged for the reaction time, as a player needs that long to
// see the change and press. Shared by `wildlane sim` and the scripted `autopilot on` of `play`,
// so both drive the human racer alike. A pick seen for the first time is never taken on that
// same frame, even with a reaction of 0: it is taken on the next one.
#pragma once

class AutopilotReaction {
public:
    static constexpr double DEFAULT_SECONDS = 0.3;   // a quick but human player
    static constexpr double MAX_SECONDS = 10;

    explicit AutopilotReaction(double seconds = DEFAULT_SECONDS) : _seconds(seconds) {}

    double Seconds() const { return _seconds; }
    void SetSeconds(double seconds) { _seconds = seconds; }

    // Called every frame with the assist's pick, the slot shown and the game time (s); true when
    // the pick is due to be tapped now. It stays due until the pick is shown or changes.
    bool Due(int target, int current, double now) {
        if (target < 0 || target == current) {
            _pending = -1;
            return false;
        }
        if (target != _pending) {
            _pending = target;
            _since = now;
            return false;
        }
        return now - _since >= _seconds - 1e-9;
    }
    void Reset() { _pending = -1; }

private:
    double _seconds;
    int _pending = -1;     // the pick waiting out the reaction; -1 none
    double _since = 0;     // game time at which it was first seen
};
