// Saved player data: defaults of a fresh install and the flag rule.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/SavedRanges.h"
#include "core/UserData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

TEST(UserDataTest, FreshInstallDefaultsAndFlags) {
    engine::Engine engine;
    EXPECT_EQ(UserData::CurrentLevel(), 1);
    EXPECT_EQ(UserData::Coin(), 0);
    EXPECT_TRUE(UserData::IsMusic());
    EXPECT_TRUE(UserData::IsSound());
    EXPECT_TRUE(UserData::IsVibrate());
    EXPECT_EQ(UserData::CurrentPet(), 0);
    EXPECT_FALSE(UserData::CheckUniqueKey("First_boost"));
    engine::PlayerPrefs::SetInt("First_boost", 2);
    EXPECT_FALSE(UserData::CheckUniqueKey("First_boost"));   // only 1 counts as set
    UserData::SetUniqueKey("First_boost");
    EXPECT_TRUE(UserData::CheckUniqueKey("First_boost"));
    UserData::SetIsSound(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsSound", -1), 0);
    engine::PlayerPrefs::SetInt("IsMusic", 2);
    EXPECT_FALSE(UserData::IsMusic());   // a bool reads true only for 1
    UserData::SetCoin(-50);               // stored unchanged: the buyers check the balance
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Coin"), -50);
    EXPECT_EQ(UserData::Coin(), 0);       // and read through the balance's range
}

// A store edited by hand or written by a broken build: levels and coins are read through their
// ranges, a text where a number belongs reads as the default, each bad value warned about once.
TEST(UserDataTest, OutOfRangeOrTextLevelsAndCoinsReadThroughTheirRanges) {
    struct Row {
        const char* key;
        engine::PlayerPrefs::Value stored;
        int (*read)();
        int expected;
    };
    const Row rows[] = {
        {"CurrentLevel", std::string("seven"), UserData::CurrentLevel, 1},
        {"CurrentLevel", 0, UserData::CurrentLevel, 1},
        {"CurrentLevel", -1, UserData::CurrentLevel, 1},
        {"CurrentLevel", 2147483647, UserData::CurrentLevel, SavedRanges::MAX_LEVEL},
        {"CurrentLevel", 61, UserData::CurrentLevel, 61},
        {"Coin", -5, UserData::Coin, 0},
        {"Coin", std::string("lots"), UserData::Coin, 0},
        {"Coin", 2147483647, UserData::Coin, SavedRanges::MAX_COIN},
        {"Coin", 1234, UserData::Coin, 1234},
        {"UniqueCompletedLevel", -3, UserData::UniqueCompletedLevel, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key + std::string(" = ") + std::visit([](const auto& v) { return ::testing::PrintToString(v); }, row.stored));
        engine::Engine engine;
        if (const int* i = std::get_if<int>(&row.stored)) engine::PlayerPrefs::SetInt(row.key, *i);
        else engine::PlayerPrefs::SetString(row.key, std::get<std::string>(row.stored));
        engine::Log::StartCapture();
        EXPECT_EQ(row.read(), row.expected);
        EXPECT_EQ(row.read(), row.expected);   // read every frame: still one warning
        const auto log = engine::Log::StopCapture();
        int warnings = 0;
        for (const std::string& line : log) warnings += line.find(row.key) != std::string::npos ? 1 : 0;
        const bool inRange = std::holds_alternative<int>(row.stored) && std::get<int>(row.stored) == row.expected;
        EXPECT_EQ(warnings, inRange ? 0 : 1) << ::testing::PrintToString(log);
    }
}
