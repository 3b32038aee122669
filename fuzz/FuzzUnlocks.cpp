/*
 * Runs any text through the UnlockTable loader, under its own path.
 */
#include "FuzzAssets.h"
#include "ui/UnlockInfo.h"

WILDLANE_FUZZ_TARGET(unlocks) { return FuzzAsset<UnlockTable>(UnlockTable::PATH, data, size); }
