// What a racer and its drivers need from the race that runs them, and nothing more: the pre-race
// boost factor of an animal slot, the default terrain clip of a kind, the rivals' reaction tuning,
// and the report of a racer crossing the finish (the finish line tells the racer,
// ITrackRacer::EnterFinish, and the racer reports). The race manager implements it; a racer with
// no race around it (tests, the animals table) reads factor 1, no default clip, reaction factor 1
// with no instant reactions, and reports nowhere.
#pragma once
#include "core/AudioData.h"
#include "core/Configs.h"

class PlayerController;

class IRaceContext {
public:
    virtual ~IRaceContext() = default;
    // Speed factor of the animal slot (0..2): 1, or the bought pre-race boost.
    virtual float GetBoostValue(int slot) const = 0;
    // The scene's fallback clip for a terrain kind, or none.
    virtual AudioData::Clip GetDefaultAudio(Configs::SPEED_TYPE speed) const = 0;
    // Factor on a rival's reaction-time range: grows with the race time (0.5, 1, 2).
    virtual float GetMultiplyer() const = 0;
    // Chance (0..1) that a rival reacts in a fixed 0.5 s instead; grows with the level.
    virtual float GetInstanceReactionRate() const = 0;
    // A racer reached the finish trigger; repeated reports of one racer are the implementer's to ignore.
    virtual void OnPlayerFinish(PlayerController* racer) = 0;

    // The live race context of the running engine: the first active component that implements
    // this interface, re-found after the previous one was destroyed; nullptr when there is none.
    static IRaceContext* Find();
};
