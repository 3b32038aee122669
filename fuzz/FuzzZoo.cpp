#include "FuzzAssets.h"
#include "zoo/ZooData.h"

WILDLANE_FUZZ_TARGET(zoo) { return FuzzAsset<ZooData>(ZooData::PATH, data, size); }
