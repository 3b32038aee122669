/*
 * Turns animal and speed enumerators into their text names and back. Both directions use the same
 * two tables, where a name's position is its enumerator value, so a table and its enum must change
 * together.
 */
#include "core/Configs.h"

const std::array<float, 3> Configs::UPGRADE_STATS = {0.0f, 5.0f, 10.0f};

namespace {
constexpr std::array<std::string_view, Configs::ANIMAL_COUNT> ANIMAL_NAMES = {
    "MONKEY", "HORSE", "FISH", "ELEPHANT", "CHEETAH", "EAGLE", "RABBIT", "SQUIRREL", "WOLF", "CAMEL"};
constexpr std::array<std::string_view, 9> SPEED_NAMES = {"NONE", "LAND", "WATER", "SNOW", "SAND", "WOOD", "CLIMB", "CLIFF", "SLOPE"};
}  // namespace

std::string_view Configs::Name(ANIMAL_TYPE type) {
    const auto i = static_cast<size_t>(type);
    // A negative value becomes a huge size_t in the cast, so this one comparison covers both ends:
    // 9 gives "CAMEL", while 10 and -1 give "UNKNOWN".
    return i < ANIMAL_NAMES.size() ? ANIMAL_NAMES[i] : std::string_view("UNKNOWN");
}

std::string_view Configs::Name(SPEED_TYPE type) {
    const auto i = static_cast<size_t>(type);
    return i < SPEED_NAMES.size() ? SPEED_NAMES[i] : std::string_view("UNKNOWN");
}

std::optional<Configs::ANIMAL_TYPE> Configs::ParseAnimal(std::string_view name) {
    for (size_t i = 0; i < ANIMAL_NAMES.size(); ++i)
        if (ANIMAL_NAMES[i] == name) return static_cast<ANIMAL_TYPE>(i);
    return std::nullopt;
}

std::optional<Configs::SPEED_TYPE> Configs::ParseSpeedType(std::string_view name) {
    for (size_t i = 0; i < SPEED_NAMES.size(); ++i)
        if (SPEED_NAMES[i] == name) return static_cast<SPEED_TYPE>(i);
    return std::nullopt;
}
