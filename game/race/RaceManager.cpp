// The race manager's tuning and bookkeeping: the rivals' reaction tuning, the race clock, the
// pre-race boost per animal slot and the ranking-row rule. The level load, start and finish
// live in RaceManagerRace.cpp.
#include "race/RaceManager.h"

#include <algorithm>

#include "engine/core/Time.h"

float RaceManager::GetMultiplyer() const {
    if (_raceTime < 5) return 0.5f;
    if (_raceTime < 15 && _level > 1) return 1.0f;
    return 2.0f;
}

float RaceManager::GetInstanceReactionRate() const {
    return std::min(Configs::BOT_INS_REACTION_MAX, static_cast<float>(_level) * Configs::BOT_INS_REACTION_BASE);
}

float RaceManager::GetBoostValue(int slot) const {
    return slot >= 0 && slot < static_cast<int>(_boostValue.size()) ? _boostValue[static_cast<size_t>(slot)] : 1.0f;
}

void RaceManager::Configure(const Settings& settings) { _settings = settings; }

void RaceManager::SetUpBoost(int index) {
    if (index < 0 || index >= static_cast<int>(_boostValue.size())) return;
    _boostValue[static_cast<size_t>(index)] = Configs::BOOST_VALUE;
}

void RaceManager::Update() {
    // Keeps running after the human finishes, until the next level load.
    if (_isRacing) _raceTime += engine::Time::DeltaTime();
}

std::array<int, RaceManager::RACER_COUNT> RaceManager::RankRows(const std::vector<int>& finishedRacers) {
    std::array<int, RACER_COUNT> rows{};
    std::array<bool, RACER_COUNT> placed{}, rowTaken{};
    for (size_t place = 0; place < finishedRacers.size() && place < RACER_COUNT; ++place) {
        const int racer = finishedRacers[place];
        if (racer < 0 || racer >= RACER_COUNT || placed[static_cast<size_t>(racer)]) continue;
        rows[static_cast<size_t>(racer)] = static_cast<int>(place);
        placed[static_cast<size_t>(racer)] = true;
        rowTaken[place] = true;
    }
    int freeRow = RACER_COUNT - 1;
    for (int racer = 0; racer < RACER_COUNT; ++racer) {
        if (placed[static_cast<size_t>(racer)]) continue;
        while (freeRow >= 0 && rowTaken[static_cast<size_t>(freeRow)]) --freeRow;
        rows[static_cast<size_t>(racer)] = freeRow;
        rowTaken[static_cast<size_t>(freeRow)] = true;
    }
    return rows;
}
