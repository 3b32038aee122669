// Plays the human racer for scripted runs: while a race runs, taps the animal button of the
// player assist's pick for the terrain ahead through the real pointer path, like a finger would.
// Off unless a script turns it on ("autopilot on").
#pragma once
#include "engine/core/Component.h"

class PlayerAutopilot : public engine::Component {
public:
    static inline bool Enabled = false;

protected:
    void Update() override;

private:
    int _lastTapFrame = -1000;   // frame of the last tap: one tap at a time, then let it land
};
