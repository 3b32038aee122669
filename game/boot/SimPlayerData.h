// What `wildlane sim --data-dir D` carries from a player's store into the simulated races: the
// zoo level of every animal and the chosen spirit animal. The races themselves run on a fresh
// in-memory store, so the player's own file is only read, never written.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "core/Configs.h"

struct SimPlayerData {
    std::vector<std::pair<Configs::ANIMAL_TYPE, int>> zooLevels;   // (HORSE, 2) from "Level_HORSE", saved values only
    int pet = 0;                                                   // "CurrentPet"; 0 none

    // Reads <dir>/prefs.sqlite3. False with `error` naming the folder when it holds no store.
    static bool Read(const std::string& dir, SimPlayerData& out, std::string& error);
    // Writes the zoo levels into the open store (the engine's fresh one, before the boot).
    void WriteZooLevels() const;
    // Makes the spirit animal active with time to spare for a race (its timer counts game time,
    // and one engine runs many races). Nothing without one.
    void KeepPetActive() const;
    // "zoo HORSE 2, FISH 1; spirit animal 3", or "a new player".
    std::string Describe() const;
};
