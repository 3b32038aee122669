// Loading a country's rival identities and picking one at random.
#include "race/BotDataSO.h"

#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "race/BotFlagDrawer.h"

void BotDataSO::RegisterLoader() {
    engine::Resources::RegisterLoader<BotDataSO>(PATH_PREFIX, "botdata/{}.json", [](const std::string& path, engine::JsonReader& reader) {
        BotDataSO asset;
        asset._flag = BotFlagDrawer::Draw("Flag/" + path.substr(std::string(PATH_PREFIX).size()), reader.Object("_flag"));
        for (const engine::JsonReader& row : reader.Array("_listBot")) {
            PlayerInfo info;
            info.Name = row.String("Name");
            info.Nation = row.String("Nation");
            if (info.Name.empty()) row.Fail("Name", "must not be empty");
            asset._listBot.push_back(std::move(info));
        }
        if (asset._listBot.empty()) reader.Fail("_listBot", "needs at least one name");
        return asset;
    });
}

PlayerInfo BotDataSO::GetBotInfo() const {
    if (_listBot.empty()) return {};
    return _listBot[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_listBot.size())))];
}
