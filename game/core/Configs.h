// The game's single table of shared constants and enumerations. Enumerator values are fixed:
// saved data and asset data hold them and code uses them as indices. Constants of one class live
// on that class (GameManager::CHECK_CONNECTION_LEVEL, BtnBoost::COST, ...).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct Configs {
    Configs() = delete;

    enum class SCENE_INDEX : int32_t { LOAD = 0, MAIN = 1, ZOO = 2 };

    // The kind of a terrain segment; NONE is "in the air".
    enum class SPEED_TYPE : int32_t { NONE = 0, LAND = 1, WATER = 2, SNOW = 3, SAND = 4, WOOD = 5, CLIMB = 6, CLIFF = 7, SLOPE = 8 };

    // Components of an animal's air speed vector.
    enum class AIR_SPEED : int32_t { FORWARD = 0, UP = 1, FALL = 2 };

    enum class SETTING_BUTTON : int32_t { MUSIC = 0, SOUND = 1, VIBRATE = 2 };

    enum class ANIMAL_TYPE : int32_t {
        MONKEY = 0, HORSE = 1, FISH = 2, ELEPHANT = 3, CHEETAH = 4,
        EAGLE = 5, RABBIT = 6, SQUIRREL = 7, WOLF = 8, CAMEL = 9
    };
    static constexpr int ANIMAL_COUNT = 10;

    enum class ANIM_STATE : int32_t { IDLE = 0, RUN = 1, CELEBRATION = 2, CLIMB = 3, SWIM = 4 };

    // Index into the sound manager's effect list.
    enum class SOUND_INDEX : int32_t {
        START = 0, WIN = 1, SPIN = 2, CLICK_ANIMAL = 3, CONFETI = 4, CLICK_BOOST = 5,
        LEVEL_UP = 6, BUTTON = 7, OBSTACLE_BLOCK = 8, OBSTACLE_DESTROY = 9, BUTTON_FEED = 10
    };
    static constexpr int SOUND_COUNT = 11;

    // The game events carried by the game manager.
    enum class EVEN_TYPE : int32_t { WIN = 0, RESET = 1, COIN_CHANGED = 2, AUDIO_CHANGED = 3, PET_TIME_CHANGED = 4, PET_CHANGED = 5 };

    // Race tuning.
    static constexpr float ACCELERATION_TIME = 0.3f;     // s to reach a new target speed/direction on landing
    static constexpr float TRANSFORM_DURATION = 0.25f;   // s of a model's grow/shrink when transforming
    static constexpr float SPAM_DURATION = 0.4f;         // s during which further switch taps are ignored
    static constexpr float TELEPORT_THRESHOLD = 1.0f;    // world units: a climber this close to the top is moved up
    static constexpr float BOOST_VALUE = 1.1f;           // speed factor of a slot whose pre-race boost was bought
    static constexpr float BOT_INS_REACTION_BASE = 0.01f;
    static constexpr float BOT_INS_REACTION_MAX = 0.35f;
    static constexpr float LEVEL_STUCK_THRESHOLD = 90.0f; // s of race time at or above which an early finish is "stuck"
    static constexpr int START_LEVEL = 1;
    static constexpr int TOTAL_LEVEL = 60;
    // The end screen's coins by finishing place 1..3; a place beyond the table earns the last.
    static constexpr std::array<int, 3> REWARD_TIERS{500, 400, 300};
    static constexpr int RewardForPlace(int place) {
        return REWARD_TIERS[static_cast<size_t>(place < 1 ? 0 : place > static_cast<int>(REWARD_TIERS.size()) ? REWARD_TIERS.size() - 1 : place - 1)];
    }
    static constexpr int LOOP_START = 10;
    static constexpr int SPAM_SWITCH_THRESHOLD = 30;
    static constexpr int ZOO_ENABLE_THRESHOLD = 1000;
    static constexpr float BOOST_DURATION = 7.0f;        // s of an in-race boost
    // Speed bonus in percent at zoo level 0, 1, 2; the zoo level is capped at the last index.
    static const std::array<float, 3> UPGRADE_STATS;

    // Saved-key names.
    static constexpr const char* CURRENT_LEVEL = "CurrentLevel";
    static constexpr const char* LAST_RATE_LEVEL = "LastRateLevel";
    static constexpr const char* IS_RATED = "IsRated";
    static constexpr const char* COIN = "Coin";
    static constexpr const char* IS_SOUND = "IsSound";
    static constexpr const char* IS_MUSIC = "IsMusic";
    static constexpr const char* IS_VIBRATE = "IsVibrate";
    static constexpr const char* IS_FIST_OPEN = "IsFirstOpen";
    static constexpr const char* IS_PLAYED = "IsPlayed";
    static constexpr const char* ENABLED_ZOO = "EnabledZoo";
    static constexpr const char* IS_SHOW_TUT_ZOO_1 = "IsShowTutZoo1";
    static constexpr const char* IS_SHOW_TUT_ZOO_2 = "IsShowTutZoo2";
    static constexpr const char* UNIQUE_STARTED_LEVEL = "UniqueStartedLevel";
    static constexpr const char* UNIQUE_COMPLETED_LEVEL = "UniqueCompletedLevel";
    static constexpr const char* IS_USED_BOOST = "IsUsedBoost";
    static constexpr const char* CACHE_PET_TIME = "CachePetTime";
    static constexpr const char* CURRENT_PET = "CurrentPet";
    static constexpr const char* PENDING_REWARD = "PendingReward";            // coins of a race not yet paid
    static constexpr const char* PENDING_REWARD_BASE = "PendingRewardBase";   // the balance before they are

    // Enumerator names, as formatted into saved keys ("Level_HORSE") and read from assets.
    static std::string_view Name(ANIMAL_TYPE type);
    static std::string_view Name(SPEED_TYPE type);
    static std::optional<ANIMAL_TYPE> ParseAnimal(std::string_view name);
    static std::optional<SPEED_TYPE> ParseSpeedType(std::string_view name);
};
