#include "core/GameSettings.h"

GameSettings& GameSettings::Current() {
    static GameSettings settings;
    return settings;
}
