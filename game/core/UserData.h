// Typed access to the most used saved values and the once-only flag helpers. Every value is read
// from the key-value store with its default on each use and written at once, through its row of
// the table of saved keys (core/SavedKeys.h), which also gives levels and coins their ranges. A
// flag counts as set only when it equals 1.
#pragma once
#include <string>

#include "core/SavedKey.h"
#include "core/Singleton.h"

class UserData : public Singleton<UserData> {
public:
    static int CurrentLevel();
    static void SetCurrentLevel(int level);
    static int Coin();
    static void SetCoin(int coin);              // emits COIN_CHANGED, also for an unchanged value
    static bool IsMusic();
    static void SetIsMusic(bool on);
    static bool IsSound();
    static void SetIsSound(bool on);
    static bool IsVibrate();
    static void SetIsVibrate(bool on);
    static int LastRateLevel();
    static void SetLastRateLevel(int level);
    static int UniqueStartedLevel();
    static void SetUniqueStartedLevel(int level);
    static int UniqueCompletedLevel();
    static void SetUniqueCompletedLevel(int level);
    static int CachePetTime();
    static void SetCachePetTime(int seconds);
    static int CurrentPet();
    static void SetCurrentPet(int index);       // emits PET_CHANGED

    // The race's coin reward is saved when the end screen opens and cleared once that screen has
    // paid it, so a player whose app closes on the end screen (killed, crashed, battery) is paid
    // at the next launch by PayPendingReward, once: a balance that moved from the saved base
    // means the screen had paid it before the app closed.
    static void SetPendingReward(int reward);
    // True when `reward` is saved as pending against the current balance (the finish saved it).
    static bool HasPendingReward(int reward);
    // At the human racer's finish: the next level and the race's reward, pending until the end
    // screen pays it, in one transaction, so a kill at any moment leaves both or neither.
    static void SaveFinish(int nextLevel, int reward);
    static void ClearPendingReward();
    static bool PayPendingReward();   // true when it paid

    // A once-only flag: a flag row of the table (SavedKeys::IS_RATED, PET_USED.At(k)), or its key
    // by name ("First_boost", "PetUsed_2"; std::logic_error for a name the table does not declare).
    static bool CheckUniqueKey(const SavedEntry& flag);
    static void SetUniqueKey(const SavedEntry& flag);
    static bool CheckUniqueKey(const std::string& eventName);
    static void SetUniqueKey(const std::string& eventName);
};
