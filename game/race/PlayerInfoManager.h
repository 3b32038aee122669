// Names and flags the bots of a race: at every level load each bot gets a name from a different
// country's list and that country's flag, so two rivals of one race never share a flag.
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "race/PlayerInfo.h"

namespace engine {
struct Sprite;
}
class PlayerController;

class PlayerInfoManager : public engine::Component {
public:
    static constexpr std::array<const char*, 17> COUNTRY_CODES{
        "CAM", "CAN", "CHN", "ENG", "FRA", "GER", "IDN", "IND", "ISL",
        "ITA", "JPN", "MAS", "MEX", "RUS", "THA", "USA", "VIE"};

    // One bot's identity for a race.
    struct BotIdentity {
        std::string Country;                    // the code of the asset it came from
        PlayerInfo Info;
        std::shared_ptr<engine::Sprite> Flag;   // null only when the country's asset failed to load
    };

    // `count` identities (at most 17), each from a different country: the codes are shuffled
    // with the engine's random stream and bot i takes the i-th code. A bot-data asset that
    // fails to load (logged by Resources) gives an empty name and no flag for that bot.
    std::vector<BotIdentity> DrawIdentities(size_t count) const;
    // At every level load: draws one identity per bot of `_players` and gives each its name and
    // flag (SetPlayerInfo). The human is not named here.
    void GeneratePlayerInfo();

    bool WantsUpdate() const override { return false; }

    // What the race's builder gives it, handed over once (Configure).
    struct Settings {
        std::vector<PlayerInfo> _playerInfos;                  // not used by the logic
        std::vector<engine::Ref<PlayerController>> _players;   // the bots to name
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }
    const std::vector<std::string>& Countries() const { return _countries; }

private:
    Settings _settings;
    std::vector<std::string> _countries{COUNTRY_CODES.begin(), COUNTRY_CODES.end()};
};
