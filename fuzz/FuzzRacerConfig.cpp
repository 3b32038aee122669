/*
 * Runs any text through the RacerConfig loader, under its own path.
 */
#include "FuzzAssets.h"
#include "racer/RacerConfig.h"

WILDLANE_FUZZ_TARGET(racer) { return FuzzAsset<RacerConfig>(RacerConfig::PATH, data, size); }
