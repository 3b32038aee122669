// The keys of the texts the code shows, with the number of arguments the code passes, so a typo
// is a compile error and `wildlane check-content` can hold both string tables to every key the
// code asks for (and to arguments {0}..{args-1} only). Display names from data files (animals,
// spirit animals) are keys too, named in those files. The texts live in assets/strings/.
#pragma once
#include <array>

struct TextKey {
    const char* key;
    int args = 0;   // the code passes this many values: the text may use {0}..{args-1}
};

namespace TextKeys {

// Every scene.
inline constexpr TextKey LOADING{"loading"};                     // the splash cover's dots follow it
inline constexpr TextKey PAUSED_TITLE{"paused.title"};
inline constexpr TextKey PAUSED_HINT{"paused.hint"};
inline constexpr TextKey CONNECTION_TITLE{"connection.title"};
inline constexpr TextKey CONNECTION_MESSAGE{"connection.message"};
inline constexpr TextKey CONNECTION_RETRY{"connection.retry"};
inline constexpr TextKey LOAD_ERROR_TITLE{"load_error.title", 1};   // {0}: the level that failed
inline constexpr TextKey LOAD_ERROR_RETRY{"load_error.retry"};
inline constexpr TextKey LOAD_ERROR_BACK{"load_error.back"};
inline constexpr TextKey TOAST_NO_ADS{"toast.no_ads"};
inline constexpr TextKey TOAST_PET_TIME_OUT{"toast.pet_time_out"};
inline constexpr TextKey TOAST_STORAGE_FULL{"toast.storage_full"};       // a write refused for want of room
inline constexpr TextKey TOAST_STORAGE_FAILED{"toast.storage_failed"};   // a write refused otherwise
// The settings popup.
inline constexpr TextKey SETTINGS_TITLE{"settings.title"};
inline constexpr TextKey SETTINGS_MUSIC{"settings.music"};
inline constexpr TextKey SETTINGS_SOUND{"settings.sound"};
inline constexpr TextKey SETTINGS_VIBRATE{"settings.vibrate"};
inline constexpr TextKey SETTINGS_LANGUAGE{"settings.language"};
inline constexpr TextKey LANGUAGE_NAME{"language.name"};          // the table's own language, in itself
// The race's screen.
inline constexpr TextKey HUD_START{"hud.start"};
inline constexpr TextKey HUD_BOOST_FREE{"hud.boost_free"};
inline constexpr TextKey HUD_BOOST_GOT{"hud.boost_got"};
inline constexpr TextKey HUD_ZOO{"hud.zoo"};
inline constexpr TextKey HUD_PETS{"hud.pets"};
inline constexpr TextKey HUD_TEST_LEVEL{"hud.test_level"};
inline constexpr TextKey HUD_BOOST{"hud.boost"};
inline constexpr TextKey HUD_BOOST_TUTORIAL{"hud.boost_tutorial"};
inline constexpr TextKey HUD_ZOO_TUTORIAL{"hud.zoo_tutorial"};
inline constexpr TextKey RACE_LEVEL{"race.level", 1};             // {0}: the race level
inline constexpr TextKey RACE_YOU{"race.you"};                    // the human racer's name
// Popups.
inline constexpr TextKey START_TITLE{"start.title"};
inline constexpr TextKey END_TITLE{"end.title"};
inline constexpr TextKey END_CLAIM{"end.claim"};
inline constexpr TextKey END_NO_THANKS{"end.no_thanks"};
inline constexpr TextKey END_UNLOCKED{"end.unlocked", 1};         // {0}: the animal's name
inline constexpr TextKey RATE_TITLE{"rate.title"};
inline constexpr TextKey RATE_QUESTION{"rate.question"};
inline constexpr TextKey REWARD_TITLE{"reward.title"};
inline constexpr TextKey REWARD_CLAIM{"reward.claim"};
inline constexpr TextKey PETS_TITLE{"pets.title"};
inline constexpr TextKey PETS_FREE{"pets.free"};
inline constexpr TextKey PETS_USE{"pets.use"};
inline constexpr TextKey PETS_UNLOCK{"pets.unlock", 1};           // {0}: the level that unlocks it
inline constexpr TextKey PETS_GAIN{"pets.gain", 2};               // {0}: speed gain in percent, {1}: a grant's length "m:ss"
inline constexpr TextKey NEW_PET_TITLE{"new_pet.title"};
inline constexpr TextKey NEW_PET_USE{"new_pet.use"};
// The zoo.
inline constexpr TextKey ZOO_HINT{"zoo.hint"};
inline constexpr TextKey ZOO_FEED{"zoo.feed"};
inline constexpr TextKey ZOO_DETAIL{"zoo.detail"};
inline constexpr TextKey ZOO_BACK{"zoo.back"};
inline constexpr TextKey ZOO_LEVEL{"zoo.level", 1};               // {0}: the enclosure's level from 1
inline constexpr TextKey ZOO_MAX_LEVEL{"zoo.max_level"};
inline constexpr TextKey ZOO_STATS{"zoo.stats", 1};               // {0}: the speed bonus in percent
inline constexpr TextKey ZOO_NEXT{"zoo.next", 1};                 // {0}: the next level's bonus in percent
inline constexpr TextKey ZOO_TOAST_MAX{"zoo.toast_max"};
inline constexpr TextKey ZOO_TOAST_COINS{"zoo.toast_coins"};
inline constexpr TextKey ZOO_LOCKED{"zoo.locked", 1};             // {0}: the race level that opens a closed enclosure

inline constexpr std::array ALL{
    LOADING, PAUSED_TITLE, PAUSED_HINT, CONNECTION_TITLE, CONNECTION_MESSAGE, CONNECTION_RETRY, LOAD_ERROR_TITLE, LOAD_ERROR_RETRY, LOAD_ERROR_BACK, TOAST_NO_ADS, TOAST_PET_TIME_OUT,
    TOAST_STORAGE_FULL, TOAST_STORAGE_FAILED,
    SETTINGS_TITLE, SETTINGS_MUSIC, SETTINGS_SOUND, SETTINGS_VIBRATE, SETTINGS_LANGUAGE, LANGUAGE_NAME,
    HUD_START, HUD_BOOST_FREE, HUD_BOOST_GOT, HUD_ZOO, HUD_PETS, HUD_TEST_LEVEL, HUD_BOOST, HUD_BOOST_TUTORIAL, HUD_ZOO_TUTORIAL,
    RACE_LEVEL, RACE_YOU, START_TITLE, END_TITLE, END_CLAIM, END_NO_THANKS, END_UNLOCKED, RATE_TITLE, RATE_QUESTION,
    REWARD_TITLE, REWARD_CLAIM, PETS_TITLE, PETS_FREE, PETS_USE, PETS_UNLOCK, PETS_GAIN, NEW_PET_TITLE, NEW_PET_USE,
    ZOO_HINT, ZOO_FEED, ZOO_DETAIL, ZOO_BACK, ZOO_LEVEL, ZOO_MAX_LEVEL, ZOO_STATS, ZOO_NEXT, ZOO_TOAST_MAX, ZOO_TOAST_COINS, ZOO_LOCKED};

}  // namespace TextKeys
