/*
 * Runs any text through the QM_RemoteConfig loader, under its own path.
 */
#include "FuzzAssets.h"
#include "services/QM_RemoteConfig.h"

WILDLANE_FUZZ_TARGET(remote_declarations) { return FuzzAsset<QuillmoorSDK::QM_RemoteConfig>(QuillmoorSDK::QM_RemoteConfig::PATH, data, size); }
