#include "boot/SimPlayerData.h"

#include <filesystem>

#include <fmt/format.h>

#include "core/Configs.h"
#include "core/UserData.h"
#include "engine/storage/PlayerPrefs.h"
#include "pets/PetTimeController.h"

namespace {
constexpr int PET_SECONDS = 24 * 3600;   // far more than any run of races
constexpr const char* LEVEL_PREFIX = "Level_";
}  // namespace

bool SimPlayerData::Read(const std::string& dir, SimPlayerData& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(dir) / engine::PlayerPrefs::FILE_NAME, ec)) {
        error = fmt::format("--data-dir {}: no saved data there ({} is missing)", dir, engine::PlayerPrefs::FILE_NAME);
        return false;
    }
    out = {};
    try {
        engine::PlayerPrefs::Open(dir);
        for (int i = 0; i <= static_cast<int>(Configs::ANIMAL_TYPE::CAMEL); ++i) {
            const std::string key = LEVEL_PREFIX + std::string(Configs::Name(static_cast<Configs::ANIMAL_TYPE>(i)));
            if (engine::PlayerPrefs::HasKey(key)) out.zooLevels.emplace_back(key, engine::PlayerPrefs::GetInt(key, 0));
        }
        out.pet = std::max(0, engine::PlayerPrefs::GetInt(Configs::CURRENT_PET, 0));
        engine::PlayerPrefs::Close();
    } catch (const std::exception& e) {
        error = fmt::format("--data-dir {}: {}", dir, e.what());
        return false;
    }
    return true;
}

void SimPlayerData::WriteZooLevels() const {
    for (const auto& [key, level] : zooLevels) engine::PlayerPrefs::SetInt(key, level);
}

void SimPlayerData::KeepPetActive() const {
    if (pet == 0) return;
    if (UserData::CurrentPet() != pet) UserData::SetCurrentPet(pet);
    if (PetTimeController* timer = PetTimeController::Instance()) timer->SetPetTime(PET_SECONDS);
    else UserData::SetCachePetTime(PET_SECONDS);
}

std::string SimPlayerData::Describe() const {
    std::string out;
    for (const auto& [key, level] : zooLevels)
        if (level != 0) out += fmt::format("{}{} {}", out.empty() ? "zoo " : ", ", key.substr(std::string(LEVEL_PREFIX).size()), level);
    if (pet != 0) out += fmt::format("{}spirit animal {}", out.empty() ? "" : "; ", pet);
    return out.empty() ? "a new player" : out;
}
