// One rival identity as the bot-data assets list it: the name shown over the racer and on the
// ranking rows, and the nation it belongs to (carried, never shown).
#pragma once
#include <string>

struct PlayerInfo {
    std::string Name;     // display name, UTF-8
    std::string Nation;   // e.g. "China"; not shown
};
