// The main scene is built in parts: the race objects (racers, level root, camera rig, managers),
// the race controls/HUD over them, and the wiring that joins the race's events to both and the
// screens' events to the controls.
#pragma once

namespace engine {
class Scene;
}
class UIManager;
class RaceManager;
class PlayerInput;
class ProgressBar;

namespace MainSceneParts {
struct RaceParts {
    RaceManager* race = nullptr;
    ProgressBar* progress = nullptr;
};
RaceParts BuildRace(engine::Scene& scene, UIManager* ui);
PlayerInput* BuildHud(engine::Scene& scene, UIManager* ui);
// Subscribes the controls, the screens and the progress bar to the race and the human's racer.
void WireRace(RaceManager* race, PlayerInput* input, UIManager* ui, ProgressBar* progress);
// Subscribes the controls to the screens: the start screen's end makes the race startable.
void WireScreens(UIManager* ui, PlayerInput* input);
}  // namespace MainSceneParts
