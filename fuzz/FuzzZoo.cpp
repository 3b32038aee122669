#include "FuzzAssets.h"
#include "zoo/ZooData.h"

// The zoo registers its loader on first use, not at boot: register it here, or every input
// would be refused for want of a loader and the reader never run.
WILDLANE_FUZZ_TARGET(zoo) {
    FuzzGame();
    static const bool registered = (ZooData::RegisterLoader(), true);
    (void)registered;
    return FuzzAsset<ZooData>(ZooData::PATH, data, size);
}
