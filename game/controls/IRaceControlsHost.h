// What the race controls and the end screen ask of the race they stand over: the start, the
// in-race boost, a bought pre-race offer, the zoo tutorial dismissed, the spirit-animal check
// around a race, the race's animals and whether it is running. The main scene hands the race's
// own implementation to PlayerInput in its wiring; a controller with none (before the wiring, or
// a scene without a race) does nothing and reads no race running, no animals, no new spirit animal.
#pragma once
#include <vector>

#include "core/Configs.h"

class IRaceControlsHost {
public:
    virtual ~IRaceControlsHost() = default;
    virtual void StartRace() = 0;                   // the start button
    virtual void OnPlayerBoost() = 0;               // the in-race boost
    virtual void SetUpBoost(int index) = 0;         // a bought pre-race offer (slot 0..2)
    virtual void OnSkipTutZoo() = 0;                // the zoo tutorial was dismissed
    virtual bool CheckNewPet(int position) = 0;     // 1 before a race, 2 after it; true = popup opened
    virtual std::vector<Configs::ANIMAL_TYPE> ListAnimal() const = 0;   // the race's animals (at most 3)
    virtual bool IsRacing() const = 0;
};
