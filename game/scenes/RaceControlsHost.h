// The main scene's race as the race controls see it: the race manager's own calls behind the
// controls' interface, held by handle, so that controls outliving their race do nothing and read
// no race running, no animals and no new spirit animal.
#pragma once
#include <memory>

#include "controls/IRaceControlsHost.h"

class RaceManager;

namespace RaceControlsHost {
std::shared_ptr<IRaceControlsHost> Of(RaceManager* race);
}
