// Registers the game's three scenes by build index (load, main, zoo) and every template the
// resources serve ("Prefabs/Popups/...", "Prefabs/UI/...", levels, models).
#pragma once

namespace GameScenes {
void RegisterAll();
}
