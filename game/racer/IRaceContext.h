// What a racer needs from the race that runs it, and nothing more: the pre-race boost factor of
// an animal slot, the default terrain clip of a kind, and the report of its crossing the finish
// (the finish line tells the racer, ITrackRacer::EnterFinish, and the racer reports). The race manager implements it; a racer with no race around it
// (tests, the animals table) reads factor 1, no default clip, and reports nowhere.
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
    // A racer reached the finish trigger; repeated reports of one racer are the implementer's to ignore.
    virtual void OnPlayerFinish(PlayerController* racer) = 0;

    // The live race context of the running engine: the first active component that implements
    // this interface, re-found after the previous one was destroyed; nullptr when there is none.
    static IRaceContext* Find();
};
