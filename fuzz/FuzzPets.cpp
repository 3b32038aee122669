/*
 * Runs any text through the PetDataSO loader, under its own path.
 */
#include "FuzzAssets.h"
#include "pets/PetDataSO.h"

WILDLANE_FUZZ_TARGET(pets) { return FuzzAsset<PetDataSO>(PetDataSO::PATH, data, size); }
