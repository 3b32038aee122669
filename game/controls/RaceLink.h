// The race controls' and screens' requests of the race manager, as replaceable hooks. The main
// scene's race half installs the real ones; tests install their own. An empty hook is a race that
// is not there: calls do nothing and reads answer the defaults below (no race running, no
// animals, no new spirit animal). The human's racer is not reached through here: the controls
// write its RacerControl.
#pragma once
#include <functional>
#include <vector>

#include "core/Configs.h"

struct RaceLink {
    RaceLink() = delete;

    struct Hooks {
        std::function<void()> startRace;                          // the start button
        std::function<void()> onPlayerBoost;                      // the in-race boost
        std::function<void(int)> setUpBoost;                      // a bought pre-race offer (slot 0..2)
        std::function<void()> onSkipTutZoo;                       // the zoo tutorial was dismissed
        std::function<bool(int)> checkNewPet;                     // 1 before a race, 2 after it; true = popup opened
        std::function<std::vector<Configs::ANIMAL_TYPE>()> listAnimal;   // the race's animals (at most 3)
        std::function<bool()> isRacing;
    };

    static Hooks& Current();
    static void Install(Hooks hooks) { Current() = std::move(hooks); }
    static void Reset() { Current() = Hooks{}; }

    static void StartRace();
    static void OnPlayerBoost();
    static void SetUpBoost(int index);
    static void OnSkipTutZoo();
    static bool CheckNewPet(int position);
    static std::vector<Configs::ANIMAL_TYPE> ListAnimal();
    static bool IsRacing();
};
