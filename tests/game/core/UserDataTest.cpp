// Saved player data: defaults of a fresh install and the flag rule.
#include <gtest/gtest.h>

#include "core/UserData.h"
#include "engine/core/Engine.h"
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
    EXPECT_EQ(UserData::Coin(), -50);
}
