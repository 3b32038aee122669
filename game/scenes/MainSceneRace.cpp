// The race half of the main scene: racers, level root, camera rig and the race-side managers.
#include "scenes/MainSceneParts.h"

namespace MainSceneParts {

void BuildRace(engine::Scene&, UIManager*) {
    // The race objects join here with the race manager; until then the main scene shows its
    // overlay only (the splash cover stays up: nothing loads a level to uncover it).
}

}  // namespace MainSceneParts
