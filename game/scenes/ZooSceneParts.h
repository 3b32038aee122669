// The zoo scene's builders: the park (enclosures, walker, gift box, camera rig) in ZooScene.cpp and
// the screen (buttons, info panel, joystick, hint) in ZooSceneHud.cpp; ZooScene wires them.
#pragma once
#include <glm/vec3.hpp>

#include "zoo/ZooItemInfo.h"
#include "zoo/ZooManager.h"

class UIManager;
class ZooPlayer;

namespace ZooSceneParts {

// Park layout (world units, y up): the path runs along +z at x = 0 from the entrance at z = -1.5;
// enclosures stand in two rows at x = -1.5 / +1.5, z = 1, 3, 5, 7, 9, with their gates on the path.
constexpr float ROW_X = 1.5f;
constexpr float FIRST_Z = 1.0f;
constexpr float STEP_Z = 2.0f;
constexpr float HALF_SIZE = 0.8f;        // an enclosure is 1.6 x 1.6
constexpr float GATE_WIDTH = 0.6f;
constexpr glm::vec3 ENTRANCE{0, 0, -1.5f};
constexpr glm::vec3 GIFT_BOX{0.45f, 0, -0.6f};

// Centre of park slot `slot` (0 left of the path nearest the entrance, 1 facing it, ...).
glm::vec3 SlotPosition(int slot);

// The world: ground and borders, the enclosures of assets/zoo.json, the walker, the gift box, the
// spark and the camera rig; what the zoo's controller needs of them goes into `settings`.
void BuildPark(ZooManager::Settings& settings);
// The closed enclosure's sign over its gate (a lock and "第 N 关开放"), put into the enclosure's
// `settings`: the enclosure shows it while it is closed.
void BuildLockSign(engine::Transform* enclosure, ZooItemInfo::Settings& settings);
// The screen: coin counter, back / settings / feed / detail / back-detail buttons, info panel,
// joystick with its steering, first-visit hint; the buttons call `zoo`, the objects it needs go into
// `settings` (which the park has filled already: the steering takes its walker).
void BuildHud(ZooManager* zoo, ZooManager::Settings& settings, UIManager* ui);

}  // namespace ZooSceneParts
