// The race controls and HUD of the main scene.
#include "scenes/MainSceneParts.h"

namespace MainSceneParts {

void BuildHud(engine::Scene&, UIManager*) {}

}  // namespace MainSceneParts
