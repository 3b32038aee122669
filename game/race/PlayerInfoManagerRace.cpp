// Handing the drawn identities to the bots' racers.
#include "race/PlayerInfoManager.h"
#include "engine/render/Sprite.h"
#include "racer/PlayerController.h"

void PlayerInfoManager::GeneratePlayerInfo() {
    const std::vector<BotIdentity> ids = DrawIdentities(_settings._players.size());
    for (size_t i = 0; i < ids.size(); ++i)
        if (PlayerController* bot = _settings._players[i].Get()) bot->SetPlayerInfo(ids[i].Info.Name, ids[i].Flag);
}
