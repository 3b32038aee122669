// Plays the human racer for scripted runs: while a race runs, taps the animal button of the
// player assist's pick for the terrain ahead through the real pointer path, like a finger would,
// once the pick has stood for the reaction time (AutopilotReaction, the same rule as
// `wildlane sim`). Off unless a script turns it on ("autopilot on [SECONDS]").
#pragma once
#include "controls/AutopilotReaction.h"
#include "engine/core/Component.h"

class PlayerAutopilot : public engine::Component {
public:
    static inline bool Enabled = false;
    static inline double ReactionSeconds = AutopilotReaction::DEFAULT_SECONDS;

protected:
    void Update() override;

private:
    AutopilotReaction _reaction;
    int _lastTapFrame = -1000;   // frame of the last tap: one tap at a time, then let it land
};
