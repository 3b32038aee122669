// Every value the game keeps in the key-value store, declared once: key, type, default, range and
// meaning. All reads and writes of saved data in game/ go through these rows (core/SavedData.h),
// so a key is spelled in one place and read with one default everywhere. The key names are what
// players' stores hold: never rename one. docs/saved-data.md lists the same table (a test keeps
// the two alike); `wildlane prefs --set` checks values against it.
//
// Outside the table: the remote values (services/FirebaseManager copies each declared remote key
// into the store under its own name; services/QM_Data reads them with the declared defaults).
#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/Configs.h"
#include "core/SavedKey.h"
#include "core/SavedRanges.h"

struct SavedKeys {
    SavedKeys() = delete;

    // Progress and balance.
    static constexpr SavedKey CURRENT_LEVEL{.name = Configs::CURRENT_LEVEL, .type = SavedType::INT, .defaultValue = Configs::START_LEVEL,
                                            .range = SavedRange{Configs::START_LEVEL, SavedRanges::MAX_LEVEL}, .meaning = "the level to play next"};
    static constexpr SavedKey COIN{.name = Configs::COIN, .type = SavedType::INT, .range = SavedRange{0, SavedRanges::MAX_COIN},
                                   .meaning = "the coin balance (bananas in the zoo)"};
    static constexpr SavedKey PENDING_REWARD{.name = Configs::PENDING_REWARD, .type = SavedType::INT, .range = SavedRange{0, SavedRanges::MAX_COIN},
                                             .meaning = "coins of a finished race the end screen has not paid yet"};
    static constexpr SavedKey PENDING_REWARD_BASE{.name = Configs::PENDING_REWARD_BASE, .type = SavedType::INT, .defaultValue = -1,
                                                  .meaning = "the balance before the pending reward; a balance moved from it was paid"};
    static constexpr SavedKey UNIQUE_STARTED_LEVEL{.name = Configs::UNIQUE_STARTED_LEVEL, .type = SavedType::INT,
                                                   .range = SavedRange{0, SavedRanges::MAX_LEVEL},
                                                   .meaning = "the highest level whose first start was reported"};
    static constexpr SavedKey UNIQUE_COMPLETED_LEVEL{.name = Configs::UNIQUE_COMPLETED_LEVEL, .type = SavedType::INT,
                                                     .range = SavedRange{0, SavedRanges::MAX_LEVEL},
                                                     .meaning = "the highest level whose first win was reported"};
    static constexpr SavedKey IS_PLAYED{.name = Configs::IS_PLAYED, .type = SavedType::FLAG, .meaning = "a race was started at least once"};

    // Settings.
    static constexpr SavedKey IS_MUSIC{.name = Configs::IS_MUSIC, .type = SavedType::BOOL, .defaultValue = 1, .meaning = "music on"};
    static constexpr SavedKey IS_SOUND{.name = Configs::IS_SOUND, .type = SavedType::BOOL, .defaultValue = 1, .meaning = "sound effects on"};
    static constexpr SavedKey IS_VIBRATE{.name = Configs::IS_VIBRATE, .type = SavedType::BOOL, .defaultValue = 1, .meaning = "vibration on"};
    static constexpr SavedKey LANGUAGE{.name = "Language", .type = SavedType::TEXT, .defaultText = "zh",
                                       .meaning = "the texts' language, zh or en (another value reads as zh)"};

    // The rating prompt.
    static constexpr SavedKey LAST_RATE_LEVEL{.name = Configs::LAST_RATE_LEVEL, .type = SavedType::INT, .range = SavedRange{0, SavedRanges::MAX_LEVEL},
                                              .meaning = "the level at which the rating prompt was last closed without rating"};
    static constexpr SavedKey IS_RATED{.name = Configs::IS_RATED, .type = SavedType::FLAG, .meaning = "the player rated: never ask again"};

    // Tutorials, first uses and once-only events.
    static constexpr SavedKey IS_FIST_OPEN{.name = Configs::IS_FIST_OPEN, .type = SavedType::FLAG,
                                            .meaning = "the app was opened before (set at the first launch)"};
    static constexpr SavedKey ENABLED_ZOO{.name = Configs::ENABLED_ZOO, .type = SavedType::FLAG, .meaning = "the zoo is unlocked (from level 3)"};
    static constexpr SavedKey IS_SHOW_TUT_ZOO_1{.name = Configs::IS_SHOW_TUT_ZOO_1, .type = SavedType::FLAG,
                                                .meaning = "the main scene's zoo tutorial was shown"};
    static constexpr SavedKey IS_SHOW_TUT_ZOO_2{.name = Configs::IS_SHOW_TUT_ZOO_2, .type = SavedType::FLAG, .meaning = "the in-zoo tutorial was shown"};
    static constexpr SavedKey ENTER_ZOO{.name = "EnterZoo", .type = SavedType::FLAG, .meaning = "the zoo was entered before (first or return event)"};
    static constexpr SavedKey IS_USED_BOOST{.name = Configs::IS_USED_BOOST, .type = SavedType::FLAG, .meaning = "the free first in-race boost was used"};
    static constexpr SavedKey IS_CLICKED_SPIRIT{.name = "IsClickedSpirit", .type = SavedType::FLAG,
                                                .meaning = "the spirit screen was opened before (first or return event)"};
    static constexpr SavedKey FIRST_HORSE_USE{.name = "First_horse_use", .type = SavedType::FLAG, .meaning = "the first-horse event was sent"};
    static constexpr SavedKey FIRST_FISH_USE{.name = "First_fish_use", .type = SavedType::FLAG, .meaning = "the first-fish event was sent"};
    static constexpr SavedKey FIRST_BOOST{.name = "First_boost", .type = SavedType::FLAG, .meaning = "the first-boost event was sent"};
    static constexpr SavedKey COMPLETED_LEVEL{.name = "completed_level_{N}", .type = SavedType::FLAG,
                                              .meaning = "the attribution event for the first win of level N (N up to 20) was sent"};
    static constexpr SavedKey STUCK_LEVEL{.name = "Stuck_level_{N}", .type = SavedType::FLAG, .meaning = "the stuck event for level N was sent"};
    static constexpr SavedKey SPAM_LEVEL{.name = "Spam_level_{N}", .type = SavedType::FLAG, .meaning = "the spam event for level N was sent"};

    // Spirit animals.
    static constexpr SavedKey CURRENT_PET{.name = Configs::CURRENT_PET, .type = SavedType::INT,
                                          .meaning = "the active spirit animal's Index, 0 for none"};
    static constexpr SavedKey CACHE_PET_TIME{.name = Configs::CACHE_PET_TIME, .type = SavedType::INT,
                                             .meaning = "the active spirit animal's remaining seconds, last saved"};
    static constexpr SavedKey IS_SHOW_NEW_PET{.name = "IsShowNewPet_{k}", .type = SavedType::FLAG,
                                              .meaning = "the new-spirit popup for spirit animal k was shown"};
    static constexpr SavedKey PET_USED{.name = "PetUsed_{k}", .type = SavedType::FLAG,
                                       .meaning = "spirit animal k was used once (later uses cost an ad)"};

    // The zoo.
    static constexpr SavedKey ZOO_LEVEL{.name = "Level_{ANIMAL}", .type = SavedType::INT,
                                        .meaning = "the animal's zoo level (the race reads it capped to 0..2)"};
    static constexpr SavedKey INVESTED{.name = "Invested_{ANIMAL}", .type = SavedType::INT,
                                       .meaning = "coins fed to the animal toward its next zoo level"};
    static constexpr SavedKey IS_VISITED{.name = "IsVisited_{ANIMAL}", .type = SavedType::FLAG, .meaning = "the animal's enclosure was visited"};

    // Services.
    static constexpr SavedKey AF_INTER_DISPLAYED_TIMES{.name = "af_inters_displayed_times", .type = SavedType::INT,
                                                       .meaning = "interstitials shown so far"};
    static constexpr SavedKey ANALYTICS_INSTALL_ID{.name = "AnalyticsInstallId", .type = SavedType::TEXT,
                                                   .meaning = "the anonymous install id events carry: 32 random hex digits"};

    // Every row, in the order docs/saved-data.md lists them.
    static constexpr std::array ALL{
        &CURRENT_LEVEL, &COIN, &PENDING_REWARD, &PENDING_REWARD_BASE, &UNIQUE_STARTED_LEVEL, &UNIQUE_COMPLETED_LEVEL, &IS_PLAYED,
        &IS_MUSIC, &IS_SOUND, &IS_VIBRATE, &LANGUAGE,
        &LAST_RATE_LEVEL, &IS_RATED,
        &IS_FIST_OPEN, &ENABLED_ZOO, &IS_SHOW_TUT_ZOO_1, &IS_SHOW_TUT_ZOO_2, &ENTER_ZOO, &IS_USED_BOOST, &IS_CLICKED_SPIRIT,
        &FIRST_HORSE_USE, &FIRST_FISH_USE, &FIRST_BOOST, &COMPLETED_LEVEL, &STUCK_LEVEL, &SPAM_LEVEL,
        &CURRENT_PET, &CACHE_PET_TIME, &IS_SHOW_NEW_PET, &PET_USED,
        &ZOO_LEVEL, &INVESTED, &IS_VISITED,
        &AF_INTER_DISPLAYED_TIMES, &ANALYTICS_INSTALL_ID,
    };

    // The row that declares `key` (a single key or one of a pattern's), or nothing.
    static const SavedKey* Find(std::string_view key);
    // The entry for `key`; throws std::logic_error naming it when no row declares it.
    static SavedEntry Entry(std::string_view key);

    // A row's cells as docs/saved-data.md writes them: "int", "bool", "flag", "text"; the
    // default ("1", "true", "unset", "\"zh\"", "\"\""); the range ("1..100000", or "none").
    static std::string TypeName(const SavedKey& row);
    static std::string DefaultShown(const SavedKey& row);
    static std::string RangeShown(const SavedKey& row);

    // Why `value` cannot be saved under `key` ("Coin is a whole number within 0..1000000000"), or
    // "" when it can (keys without a range take any 32-bit integer).
    static std::string Refusal(std::string_view key, long long value);
};
