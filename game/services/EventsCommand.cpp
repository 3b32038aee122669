// `wildlane events`: the recorded analytics, attribution and game-analytics events.
#include <cstdio>

#include "core/GameBoot.h"

int RunEvents(const std::string&, bool) {
    std::fprintf(stderr, "wildlane events: the event outbox is not part of this build yet\n");
    return 2;
}
