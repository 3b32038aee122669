// `wildlane check-content`: validates every asset.
#include <cstdio>

#include "core/GameBoot.h"

int RunCheckContent() {
    std::fprintf(stderr, "wildlane check-content: content validation is not part of this build yet\n");
    return 2;
}
