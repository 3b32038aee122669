// `wildlane sim`: headless races of chosen levels with an autopilot player.
#include <cstdio>

#include "core/GameBoot.h"
#include "racer/AnimalsTable.h"

int RunSim(const SimOptions& options) {
    if (options.animalsTable) return AnimalsTable::Print(options.json);
    std::fprintf(stderr, "wildlane sim: the race simulation is not part of this build yet\n");
    return 2;
}
