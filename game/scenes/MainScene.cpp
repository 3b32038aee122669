// The main scene, where races run: the overlay (UI manager, popups, splash) and the race.
#include "core/GameManager.h"
#include "engine/core/Engine.h"
#include "scenes/MainSceneParts.h"
#include "scenes/SceneBuilders.h"
#include "scenes/SceneUi.h"

namespace SceneBuilders {

void BuildMainScene(engine::Scene& scene) {
    UIManager* ui = SceneUi::Build();
    const MainSceneParts::RaceParts race = MainSceneParts::BuildRace(scene, ui);
    PlayerInput* input = MainSceneParts::BuildHud(scene, ui);
    MainSceneParts::WireRace(race.race, input, ui, race.progress);
    MainSceneParts::WireScreens(ui, input);
}

}  // namespace SceneBuilders
