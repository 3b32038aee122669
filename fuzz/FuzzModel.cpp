/*
 * Runs any text through the ModelDataSO loader, under one model's path.
 */
#include "FuzzAssets.h"
#include "racer/ModelDataSO.h"

WILDLANE_FUZZ_TARGET(model) { return FuzzAsset<ModelDataSO>("Prefabs/Models/Horse", data, size); }
