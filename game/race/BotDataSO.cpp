// Loading a country's rival identities and picking one at random.
#include "race/BotDataSO.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "art/FlagArt.h"
#include "art/FlagDescription.h"

std::shared_ptr<engine::Sprite> BotDataSO::DrawFlag(const std::string& code, const engine::JsonReader& reader) {
    const engine::JsonReader flag = reader.Object("_flag");
    try {
        FlagDescription description = FlagDescription::FromJson(flag.Json(), "_flag");
        description.code = code;
        return FlagArt::Draw(description);
    } catch (const std::runtime_error& e) {
        // The recipe reader says "_flag: <field>: <problem>"; keep its field in the path.
        const std::string message = e.what(), prefix = "_flag: ";
        const size_t colon = message.rfind(prefix, 0) == 0 ? message.find(": ", prefix.size()) : std::string::npos;
        if (colon == std::string::npos) throw engine::AssetError(flag.FieldPath(), message);
        throw engine::AssetError(flag.FieldPath() + "." + message.substr(prefix.size(), colon - prefix.size()), message.substr(colon + 2));
    }
}

void BotDataSO::RegisterLoader() {
    engine::Resources::RegisterLoader<BotDataSO>(PATH_PREFIX, "botdata/{}.json", [](const std::string& path, engine::JsonReader& reader) {
        BotDataSO asset;
        asset._flag = DrawFlag(path.substr(std::string(PATH_PREFIX).size()), reader);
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
