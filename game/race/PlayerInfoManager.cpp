// Drawing the rivals' identities from the per-country bot data.
#include "race/PlayerInfoManager.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/assets/Resources.h"
#include "race/BotDataSO.h"

void PlayerInfoManager::Configure(const Settings& settings) { _settings = settings; }

std::vector<PlayerInfoManager::BotIdentity> PlayerInfoManager::DrawIdentities(size_t count) const {
    // A copy is shuffled, so `_countries` keeps its order; its codes are distinct, so the first
    // entries cannot repeat one.
    std::vector<std::string> countries = _countries;
    Utils::Shuffle(countries);
    std::vector<BotIdentity> out;
    // Asking for 20 gives only 17 identities, so callers loop over the result's size.
    for (size_t i = 0; i < std::min(count, countries.size()); ++i) {
        BotIdentity id;
        id.Country = countries[i];
        if (auto data = engine::Resources::Load<BotDataSO>(BotDataSO::PATH_PREFIX + countries[i])) {
            id.Info = data->GetBotInfo();
            id.Flag = data->Flag();
        }
        out.push_back(std::move(id));
    }
    return out;
}
