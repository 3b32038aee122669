// `wildlane sim`: headless races of chosen levels with an autopilot player.
#include <cstdio>

#include "core/GameBoot.h"

int RunSim(const SimOptions&) {
    std::fprintf(stderr, "wildlane sim: the race simulation is not part of this build yet\n");
    return 2;
}
