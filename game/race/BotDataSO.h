// A country's rival identities ("BotData/<CODE>"): its flag, drawn into a sprite from the file's
// recipe when the asset loads, and the names its bots may race under.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "race/PlayerInfo.h"

namespace engine {
struct Sprite;
class JsonReader;
}  // namespace engine

class BotDataSO {
public:
    static constexpr const char* PATH_PREFIX = "BotData/";   // + a three-letter country code

    static constexpr size_t MIN_NAMES = 12;   // per country: enough that races rarely repeat one
    static constexpr size_t MAX_NAMES = 64;

    // Registers the loader of "BotData/<CODE>" (assets/botdata/<CODE>.json). Call once at boot.
    static void RegisterLoader();
    // The reader the loader and check-content share: "_flag" (a flag recipe, drawn now) and
    // "_listBot", MIN_NAMES..MAX_NAMES entries of {"Name", "Nation"}: names are display names
    // (at most 24 characters, drawable by the game font), each once; nations are non-empty.
    // Unknown keys are refused. Throws engine::AssetError naming the field.
    static BotDataSO FromJson(const std::string& code, const engine::JsonReader& reader);

    // The sprite of the "_flag" recipe of a bot-data document (drawn by the game's flag art);
    // a bad recipe throws engine::AssetError at "_flag" with the recipe's own message.
    static std::shared_ptr<engine::Sprite> DrawFlag(const std::string& code, const engine::JsonReader& reader);

    const std::shared_ptr<engine::Sprite>& Flag() const { return _flag; }
    const std::vector<PlayerInfo>& ListBot() const { return _listBot; }
    // A uniformly random entry of the name list (the engine's random stream); an empty record
    // when the list is empty (the loader refuses such assets, so only code-made ones can be).
    PlayerInfo GetBotInfo() const;

private:
    std::shared_ptr<engine::Sprite> _flag;   // never null for a loaded asset
    std::vector<PlayerInfo> _listBot;        // at least one entry for a loaded asset
};
