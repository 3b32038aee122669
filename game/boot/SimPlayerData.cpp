/*
 * Copies zoo levels and the chosen pet out of a saved store, then applies them to the store that
 * is open for the races. Read opens and closes the player's folder itself; the later calls write
 * to whichever store is open at that moment, so the fresh one must be open before them.
 */
#include "boot/SimPlayerData.h"

#include <filesystem>

#include <fmt/format.h>

#include "core/Configs.h"
#include "core/SavedData.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "pets/PetTimeController.h"

namespace {
constexpr int PET_SECONDS = 24 * 3600;   // far more than any run of races
}  // namespace

bool SimPlayerData::Read(const std::string& dir, SimPlayerData& out, std::string& error) {
    namespace fs = std::filesystem;
    // With an error code, a path that can't be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(dir) / SavedData::FileName(), ec)) {
        error = fmt::format("--data-dir {}: no saved data there ({} is missing)", dir, SavedData::FileName());
        return false;
    }
    out = {};
    try {
        SavedData::Open(dir);
        // Walks the enum values from 0 to CAMEL; an animal added after CAMEL would not be read.
        for (int i = 0; i <= static_cast<int>(Configs::ANIMAL_TYPE::CAMEL); ++i) {
            const auto animal = static_cast<Configs::ANIMAL_TYPE>(i);
            const SavedEntry key = SavedKeys::ZOO_LEVEL.At(animal);
            if (SavedData::Has(key)) out.zooLevels.emplace_back(animal, SavedData::GetInt(key));
        }
        // A negative saved value becomes 0, no pet.
        out.pet = std::max(0, SavedData::GetInt(SavedKeys::CURRENT_PET));
        SavedData::Close();
    } catch (const std::exception& e) {
        error = fmt::format("--data-dir {}: {}", dir, e.what());
        return false;
    }
    return true;
}

void SimPlayerData::WriteZooLevels() const {
    for (const auto& [animal, level] : zooLevels) SavedData::SetInt(SavedKeys::ZOO_LEVEL.At(animal), level);
}

void SimPlayerData::KeepPetActive() const {
    if (pet == 0) return;
    if (UserData::CurrentPet() != pet) UserData::SetCurrentPet(pet);
    // Without a timer instance the time goes to the cached value instead.
    if (PetTimeController* timer = PetTimeController::Instance()) timer->SetPetTime(PET_SECONDS);
    else UserData::SetCachePetTime(PET_SECONDS);
}

std::string SimPlayerData::Describe() const {
    std::string out;
    // Levels saved as 0 are left out of the text.
    for (const auto& [animal, level] : zooLevels)
        if (level != 0) out += fmt::format("{}{} {}", out.empty() ? "zoo " : ", ", Configs::Name(animal), level);
    if (pet != 0) out += fmt::format("{}spirit animal {}", out.empty() ? "" : "; ", pet);
    return out.empty() ? "a new player" : out;
}
