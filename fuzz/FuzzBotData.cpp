/*
 * Runs any text through the BotDataSO loader, under one fixed path.
 */
#include "FuzzAssets.h"
#include "race/BotDataSO.h"

WILDLANE_FUZZ_TARGET(botdata) { return FuzzAsset<BotDataSO>(std::string(BotDataSO::PATH_PREFIX) + "CHN", data, size); }
