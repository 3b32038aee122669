// Loading a country's rival identities and picking one at random.
#include "race/BotDataSO.h"

#include "core/ReadRules.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "art/FlagArt.h"
#include "art/FlagDescription.h"

std::shared_ptr<engine::Sprite> BotDataSO::DrawFlag(const std::string& code, const engine::JsonReader& reader) {
    // Opened outside the try block because the handler needs its field path to place the recipe's
    // error within the whole file.
    const engine::JsonReader flag = reader.Object("_flag");
    try {
        FlagDescription description = FlagDescription::FromJson(flag.Json(), "_flag");
        // The code comes from the caller, not from the recipe, and must be set before drawing.
        description.code = code;
        return FlagArt::Draw(description);
    } catch (const FlagDescriptionError& e) {
        // The recipe's own field goes on the path of "_flag" in the file.
        throw engine::AssetError(flag.FieldPath() + "." + e.Field(), e.Problem());
    }
}

BotDataSO BotDataSO::FromJson(const std::string& code, const engine::JsonReader& reader) {
    ReadRules::KnownKeys(reader, {"_flag", "_listBot"});
    BotDataSO asset;
    asset._flag = DrawFlag(code, reader);
    const engine::JsonReader list = reader["_listBot"];
    for (const engine::JsonReader& row : list.AsArray()) {
        ReadRules::KnownKeys(row, {"Name", "Nation"});
        PlayerInfo info;
        info.Name = ReadRules::DisplayName(row, "Name");
        info.Nation = ReadRules::Text(row, "Nation", ReadRules::MAX_NAME_CHARS);
        // Compared with the rows already accepted, so the error points at the second use of a
        // name.
        for (const PlayerInfo& earlier : asset._listBot)
            if (earlier.Name == info.Name) row["Name"].Fail(ReadRules::Quote(info.Name) + " is listed twice");
        asset._listBot.push_back(std::move(info));
    }
    // Counted after the loop, so a bad row is reported before a wrong total. The error goes on the
    // list itself, as no single row is at fault.
    if (asset._listBot.size() < MIN_NAMES || asset._listBot.size() > MAX_NAMES)
        list.Fail("has " + std::to_string(asset._listBot.size()) + " names, expected " + std::to_string(MIN_NAMES) + ".." +
                  std::to_string(MAX_NAMES));
    return asset;
}

void BotDataSO::RegisterLoader() {
    engine::Resources::RegisterLoader<BotDataSO>(PATH_PREFIX, "botdata/{}.json", [](const std::string& path, engine::JsonReader& reader) {
        // Cuts the prefix off to get the country code: "BotData/USA" gives "USA".
        return FromJson(path.substr(std::string(PATH_PREFIX).size()), reader);
    });
}

PlayerInfo BotDataSO::GetBotInfo() const {
    // Must come first, since an empty list has no valid index to draw. Below, the upper bound is
    // exclusive, so the list size itself is never picked.
    if (_listBot.empty()) return {};
    return _listBot[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_listBot.size())))];
}
