// Shared helpers: coin formatting, the level-to-map rule, names, the zoo level cap, shuffling.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "core/Utils.h"
#include "engine/core/Engine.h"
#include "engine/storage/PlayerPrefs.h"

TEST(UtilsTest, FormatNumber) {
    struct Row { long num; const char* text; };
    // The unit is picked before rounding, so 999999 is 999.999 thousands and shows as 1000K, not
    // 1M. K keeps up to one decimal, M two and B three, with halves rounded up and trailing zeros
    // dropped: 1250 gives 1.3K, 1234567 gives 1.23M and 12000 gives 12K.
    const Row rows[] = {
        {0, "0"}, {735, "735"}, {999, "999"}, {-999, "-999"}, {1000, "1K"}, {-1000, "-1K"}, {1050, "1.1K"},
        {1250, "1.3K"}, {1500, "1.5K"}, {12000, "12K"}, {999999, "1000K"}, {1000000, "1M"}, {1234567, "1.23M"},
        {999999999, "1000M"}, {2500000000L, "2.5B"}, {1234567890L, "1.235B"}, {-1234567, "-1.23M"},
    };
    for (const Row& r : rows) EXPECT_EQ(Utils::FormatNumber(r.num), r.text) << r.num;
}

TEST(UtilsTest, GetMapIdCyclesMapsElevenToSixtyAfterTheLastLevel) {
    struct Row { int level; const char* map; };
    // After level 60 the maps repeat every 50 levels, starting from map 11: level 109 is 98 past
    // level 11, 98 modulo 50 is 48, and 11 + 48 gives map 59.
    const Row rows[] = {{1, "01"}, {9, "09"}, {10, "10"}, {60, "60"}, {61, "11"}, {109, "59"}, {110, "60"}, {111, "11"}, {160, "60"}};
    for (const Row& r : rows) EXPECT_EQ(Utils::GetMapId(r.level), r.map) << r.level;
}

TEST(UtilsTest, NamesAndKeysWithTheirFallbacks) {
    EXPECT_EQ(Utils::GetModelName(Configs::ANIMAL_TYPE::HORSE), "Horse");
    EXPECT_EQ(Utils::GetModelName(Configs::ANIMAL_TYPE::CAMEL), "Camel");
    EXPECT_EQ(Utils::GetModelName(static_cast<Configs::ANIMAL_TYPE>(12)), "Mokey");
    EXPECT_EQ(Utils::GetAnimKey(Configs::ANIM_STATE::IDLE), "Idle");
    EXPECT_EQ(Utils::GetAnimKey(Configs::ANIM_STATE::CELEBRATION), "Celeb");
    EXPECT_EQ(Utils::GetAnimKey(static_cast<Configs::ANIM_STATE>(42)), "Idle");
}

TEST(UtilsTest, AnimalLevelIsReadByEnumeratorNameAndCapped) {
    engine::Engine engine;
    EXPECT_EQ(Utils::GetAnimalLevel(Configs::ANIMAL_TYPE::HORSE), 0);
    engine::PlayerPrefs::SetInt("Level_1", 2);   // never read: the key uses the name
    EXPECT_EQ(Utils::GetAnimalLevel(Configs::ANIMAL_TYPE::HORSE), 0);
    // The cap applies when the value is read: a stored 5 comes back as 2, while a 1 below the cap
    // is unchanged.
    engine::PlayerPrefs::SetInt("Level_HORSE", 5);
    EXPECT_EQ(Utils::GetAnimalLevel(Configs::ANIMAL_TYPE::HORSE), 2);
    engine::PlayerPrefs::SetInt("Level_HORSE", 1);
    EXPECT_EQ(Utils::GetAnimalLevel(Configs::ANIMAL_TYPE::HORSE), 1);
}

TEST(UtilsTest, ShuffleKeepsTheItemsAndReachesEveryOrder) {
    engine::Engine engine;
    std::vector<int> empty, one{7};
    Utils::Shuffle(empty);
    Utils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        Utils::Shuffle(v);
        ++seen[v];
    }
    // Checked before the counts, because an order that never came up has no entry in the map and
    // the loop below would miss it.
    ASSERT_EQ(seen.size(), 6u);   // all 3! orders
    // Six orders share 6000 shuffles, so about 1000 each. The standard deviation is about 29,
    // which puts the limit of 150 near five deviations: an even shuffle practically never fails, a
    // biased one does.
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}
