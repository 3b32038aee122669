// The numbers and small helpers the content check shares between its asset and level halves:
// the terrain kinds, animals, lanes, the ground-speed rule and JSON type tests.
#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace ContentRules {

inline constexpr std::array<std::string_view, 10> ANIMALS{"MONKEY", "HORSE", "FISH", "ELEPHANT", "CHEETAH",
                                                         "EAGLE", "RABBIT", "SQUIRREL", "WOLF", "CAMEL"};
inline constexpr std::array<std::string_view, 10> MODEL_NAMES{"Monkey", "Horse", "Fish", "Elephant", "Cheetah",
                                                             "Eagle", "Rabbit", "Squirrel", "Wolf", "Camel"};
inline constexpr std::array<std::string_view, 3> STARTING_ANIMALS{"MONKEY", "HORSE", "FISH"};
inline constexpr std::array<std::string_view, 8> KINDS{"LAND", "WATER", "SNOW", "SAND", "WOOD", "CLIMB", "CLIFF", "SLOPE"};
inline constexpr std::array<std::string_view, 5> FLAT_KINDS{"LAND", "WATER", "SNOW", "SAND", "WOOD"};
inline constexpr std::array<float, 3> LANES{-1.5f, 0.0f, 1.5f};   // racers' x
inline constexpr double MAX_RACER_RADIUS = 0.5;                  // lane half-width kept free
inline constexpr double SLOPE_SPEED_CAP = 1.5;                   // units/s on a slope, eagle aside
inline constexpr double EPS = 1e-3;                              // world units, joints
inline constexpr int TOTAL_LEVEL = 60;

template <size_t N>
bool Contains(const std::array<std::string_view, N>& list, std::string_view v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}
inline bool IsFlat(std::string_view kind) { return Contains(FLAT_KINDS, kind); }
inline bool IsVertical(std::string_view kind) { return kind == "CLIMB" || kind == "CLIFF"; }

inline bool IsNum(const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); }
inline bool IsVec3(const nlohmann::json& v) {
    return v.is_array() && v.size() == 3 && std::all_of(v.begin(), v.end(), [](const nlohmann::json& x) { return IsNum(x); });
}
inline std::string Str(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : std::string(); }
// A value as it appears in the file, for messages.
inline std::string Shown(const nlohmann::json& v) { return v.is_null() ? std::string("nothing") : v.dump(); }

// The speed an animal's stats give on a terrain kind: the eagle flies at its forward air speed
// everywhere, slopes cap the land speed, cliffs stop everyone else.
inline double GroundSpeed(const nlohmann::json& stats, std::string_view kind) {
    if (Str(stats.value("_type", nlohmann::json())) == "EAGLE") return stats["_speedAir"][0].get<double>();
    if (kind == "SLOPE") return std::min(stats["_speedLand"].get<double>(), SLOPE_SPEED_CAP);
    static constexpr std::array<std::pair<std::string_view, const char*>, 6> FIELDS{{
        {"LAND", "_speedLand"}, {"WATER", "_speedWater"}, {"SNOW", "_speedSnow"},
        {"SAND", "_speedSand"}, {"WOOD", "_speedWood"}, {"CLIMB", "_speedClimb"}}};
    for (const auto& [k, field] : FIELDS)
        if (k == kind) return stats[field].get<double>();
    return 0.0;
}

}  // namespace ContentRules
