// The main scene is built in parts: the race objects (racers, level root, camera rig, managers)
// and the race controls/HUD over them.
#pragma once

namespace engine {
class Scene;
}
class UIManager;

namespace MainSceneParts {
void BuildRace(engine::Scene& scene, UIManager* ui);
void BuildHud(engine::Scene& scene, UIManager* ui);
}  // namespace MainSceneParts
