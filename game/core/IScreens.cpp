/*
 * Looks the screens up afresh on each call through the engine's interface search.
 */
#include "core/IScreens.h"

#include "engine/core/FindInterface.h"

IScreens* IScreens::Find() { return engine::FindInterface<IScreens>(false); }
