// Compiled by the test EngineSeesNoGame with the engine's include path and nothing else, which
// expects the compiler to find the engine's headers and no header of the game. Part of no program.
#include "engine/core/Random.h"
#include "game/core/Configs.h"
