/*
 * Turns game values into display text and asset names, and reads a few saved settings on the way.
 * FormatNumber picks a unit, rounds with RoundDiv and leaves the digits to Decimal.
 * GetAnimalMaterial builds its path from GetModelName and GetAnimalLevel, so a change to either
 * changes which skin is found. Nothing is cached here: the vibration setting and the zoo levels
 * are read again on each call.
 */
#include "core/Utils.h"

#include <algorithm>
#include <cstdlib>

#include <fmt/format.h>

#include "core/SavedData.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"

namespace {

// Rounds a / d (d > 0, even) half away from zero, on magnitudes.
unsigned long long RoundDiv(unsigned long long a, unsigned long long d) { return (a + d / 2) / d; }

// Formats `scaled` (an integer count of 10^-decimals units) with trailing zeros dropped.
std::string Decimal(unsigned long long scaled, int decimals) {
    unsigned long long unit = 1;
    for (int i = 0; i < decimals; ++i) unit *= 10;
    std::string out = std::to_string(scaled / unit);
    // Padded to the full number of decimals before trailing zeros are dropped. For 1,050,000 the
    // inputs are 105 and 2, so the remainder 5 becomes "05" and the result is 1.05, not 1.5.
    std::string frac = fmt::format("{:0{}}", scaled % unit, decimals);
    while (!frac.empty() && frac.back() == '0') frac.pop_back();
    if (!frac.empty()) out += "." + frac;
    return out;
}

}  // namespace

void Utils::Vibrate() {
    if (!UserData::IsVibrate()) return;
    // A std::exception from the platform ends here, so callers need no handling of their own.
    try {
        engine::Engine::Get().GetPlatform().Vibrate(100);
    } catch (const std::exception&) {
        engine::Log::Info("Devices not supported vibration");
    }
}

std::string Utils::FormatNumber(long num) {
    // The sign is put back at the end, so rounding sees only the magnitude: 1250 gives 1.3K and
    // -1250 gives -1.3K.
    const bool negative = num < 0;
    // Magnitude without overflow for the most negative value.
    const unsigned long long mag = negative ? 0ULL - static_cast<unsigned long long>(num) : static_cast<unsigned long long>(num);
    std::string body;
    if (mag <= 999ULL) body = std::to_string(mag);
    else if (mag <= 999'999ULL) body = Decimal(RoundDiv(mag, 100), 1) + "K";
    else if (mag <= 999'999'999ULL) body = Decimal(RoundDiv(mag, 10'000), 2) + "M";
    else body = Decimal(RoundDiv(mag, 1'000'000), 3) + "B";
    return negative ? "-" + body : body;
}

std::string Utils::GetAnimKey(Configs::ANIM_STATE state) {
    switch (state) {
        case Configs::ANIM_STATE::RUN: return "Run";
        case Configs::ANIM_STATE::CELEBRATION: return "Celeb";
        case Configs::ANIM_STATE::CLIMB: return "Climb";
        case Configs::ANIM_STATE::SWIM: return "Swim";
        default: return "Idle";
    }
}

std::string Utils::GetModelName(Configs::ANIMAL_TYPE type) {
    // Indexed by the enum value, so the order must follow ANIMAL_TYPE and there must be at least
    // ANIMAL_COUNT names.
    static const char* names[] = {"Monkey", "Horse", "Fish", "Elephant", "Cheetah", "Eagle", "Rabbit", "Squirrel", "Wolf", "Camel"};
    const int i = static_cast<int>(type);
    // The fallback spelling is what saved asset names expect for unknown values.
    return i >= 0 && i < Configs::ANIMAL_COUNT ? names[i] : "Mokey";
}

std::string Utils::GetMapId(int index) {
    int map = index;
    if (index > Configs::TOTAL_LEVEL) {
        // With 60 levels and a loop start of 10, the cycle is 50 maps long. Level 61 leaves 1 and
        // gives map 11; level 110 leaves 0, which stands for the last map, 60.
        const int r = (index - Configs::TOTAL_LEVEL) % (Configs::TOTAL_LEVEL - Configs::LOOP_START);
        map = r == 0 ? Configs::TOTAL_LEVEL : r + Configs::LOOP_START;
    }
    return fmt::format("{:02}", map);
}

int Utils::GetAnimalLevel(Configs::ANIMAL_TYPE type) {
    const int level = SavedData::GetInt(SavedKeys::ZOO_LEVEL.At(type));
    // A hand-edited or damaged store may hold any integer: the race knows levels 0..2 only.
    const int cap = static_cast<int>(Configs::UPGRADE_STATS.size()) - 1;
    return std::clamp(level, 0, cap);
}

std::shared_ptr<const engine::Material> Utils::GetAnimalMaterial(Configs::ANIMAL_TYPE type) {
    const std::string path = fmt::format("Materials/M_{}{}", GetModelName(type), GetAnimalLevel(type));
    // Asked first, so a missing skin is an ordinary null result and Load is not called for it.
    if (!engine::Resources::Has<engine::Material>(path)) return nullptr;
    return engine::Resources::Load<engine::Material>(path);
}
