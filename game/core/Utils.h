// Small helpers shared across the game: coin formatting, the level-to-map rule, animal asset and
// animation names, zoo level and skin, vibration, shuffling, and whether the pointer is over UI.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Configs.h"
#include "engine/core/Random.h"

namespace engine {
class Material;
}

struct Utils {
    Utils() = delete;

    // Vibrates 100 ms when the vibration setting is on; a device without vibration logs and carries on.
    static void Vibrate();
    // 735, 1.5K, 12K, 1.23M, 1.235B; "." decimal point, rounding half away from zero.
    static std::string FormatNumber(long num);
    static std::string GetAnimKey(Configs::ANIM_STATE state);
    static std::string GetModelName(Configs::ANIMAL_TYPE type);
    // Level number to two-digit map id: 1..60 as they are, then maps 11..60 in a cycle.
    static std::string GetMapId(int index);
    // Saved zoo level of the animal, clamped to the UPGRADE_STATS indices (0..2).
    static int GetAnimalLevel(Configs::ANIMAL_TYPE type);
    // "Materials/M_{model}{level}", or null when there is no such material.
    static std::shared_ptr<const engine::Material> GetAnimalMaterial(Configs::ANIMAL_TYPE type);
    static bool IsOverUI();
    static int BoolToInt(bool value) { return value ? 1 : 0; }
    static bool IntToBool(int value) { return value == 1; }

    // Fisher-Yates with the engine's random stream: every order equally likely.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        const int n = static_cast<int>(list.size());
        for (int i = 0; i + 1 < n; ++i) {
            const int j = engine::Random::Range(i, n);
            std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
        }
    }
};
