/*
 * Passes typed reads and writes straight through to the key-value store and keeps no copy of its
 * own. Setting the coins or the pet also raises a game event once the store is updated. A race
 * reward takes a longer path: it is recorded beside the current balance, then either cleared after
 * payment or settled by PayPendingReward. Comparing the recorded balance with the live one keeps a
 * reward from being paid twice.
 */
#include "core/UserData.h"

#include "core/GameManager.h"
#include "core/SavedData.h"
#include "core/SavedKeys.h"
#include "engine/core/Log.h"

namespace {
void Emit(Configs::EVEN_TYPE type) {
    // The game manager lives for the whole run; without one (a tool or a test without the load
    // scene) the value is still saved and the event has no listeners to reach.
    if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(type);
    else engine::Log::Warning("UserData: no game manager to raise event {}", static_cast<int>(type));
}
}  // namespace

int UserData::CurrentLevel() { return SavedData::GetInt(SavedKeys::CURRENT_LEVEL); }
void UserData::SetCurrentLevel(int level) { SavedData::SetInt(SavedKeys::CURRENT_LEVEL, level); }
int UserData::Coin() { return SavedData::GetInt(SavedKeys::COIN); }
void UserData::SetCoin(int coin) {
    // Stored before the event goes out, so a listener that calls Coin() reads the new balance.
    SavedData::SetInt(SavedKeys::COIN, coin);
    Emit(Configs::EVEN_TYPE::COIN_CHANGED);
}
bool UserData::IsMusic() { return SavedData::GetBool(SavedKeys::IS_MUSIC); }
void UserData::SetIsMusic(bool on) { SavedData::SetBool(SavedKeys::IS_MUSIC, on); }
bool UserData::IsSound() { return SavedData::GetBool(SavedKeys::IS_SOUND); }
void UserData::SetIsSound(bool on) { SavedData::SetBool(SavedKeys::IS_SOUND, on); }
bool UserData::IsVibrate() { return SavedData::GetBool(SavedKeys::IS_VIBRATE); }
void UserData::SetIsVibrate(bool on) { SavedData::SetBool(SavedKeys::IS_VIBRATE, on); }
int UserData::LastRateLevel() { return SavedData::GetInt(SavedKeys::LAST_RATE_LEVEL); }
void UserData::SetLastRateLevel(int level) { SavedData::SetInt(SavedKeys::LAST_RATE_LEVEL, level); }
int UserData::UniqueStartedLevel() { return SavedData::GetInt(SavedKeys::UNIQUE_STARTED_LEVEL); }
void UserData::SetUniqueStartedLevel(int level) { SavedData::SetInt(SavedKeys::UNIQUE_STARTED_LEVEL, level); }
int UserData::UniqueCompletedLevel() { return SavedData::GetInt(SavedKeys::UNIQUE_COMPLETED_LEVEL); }
void UserData::SetUniqueCompletedLevel(int level) { SavedData::SetInt(SavedKeys::UNIQUE_COMPLETED_LEVEL, level); }
int UserData::CachePetTime() { return SavedData::GetInt(SavedKeys::CACHE_PET_TIME); }
void UserData::SetCachePetTime(int seconds) { SavedData::SetInt(SavedKeys::CACHE_PET_TIME, seconds); }
int UserData::CurrentPet() { return SavedData::GetInt(SavedKeys::CURRENT_PET); }
// Index 0 means no pet. PetTimeController::SetPetTime reads this value, so the pet has to be
// chosen before its time is started; with 0 stored, the time is wiped instead.
void UserData::SetCurrentPet(int index) {
    SavedData::SetInt(SavedKeys::CURRENT_PET, index);
    Emit(Configs::EVEN_TYPE::PET_CHANGED);
}

void UserData::SetPendingReward(int reward) {
    SavedData::SetInts({{SavedKeys::PENDING_REWARD_BASE, Coin()}, {SavedKeys::PENDING_REWARD, reward}});
}

bool UserData::HasPendingReward(int reward) {
    // Both values must match, so a balance that has changed since the save gives false even while
    // the reward is still stored.
    return SavedData::GetInt(SavedKeys::PENDING_REWARD) == reward && SavedData::GetInt(SavedKeys::PENDING_REWARD_BASE) == Coin();
}

void UserData::SaveFinish(int nextLevel, int reward) {
    // Has to run before the reward is added to the coins. Coin() is read here as the base, and a
    // base that already held the reward would make PayPendingReward pay it again.
    SavedData::SetInts({{SavedKeys::CURRENT_LEVEL, nextLevel}, {SavedKeys::PENDING_REWARD_BASE, Coin()}, {SavedKeys::PENDING_REWARD, reward}});
}

// The old base can stay, because PayPendingReward stops at a reward of 0 before it looks at the
// base.
void UserData::ClearPendingReward() { SavedData::SetInt(SavedKeys::PENDING_REWARD, 0); }

bool UserData::PayPendingReward() {
    const int reward = SavedData::GetInt(SavedKeys::PENDING_REWARD);
    if (reward <= 0) return false;
    // With a base of 200 and a reward of 50, a balance still at 200 is raised to 250; a different
    // balance counts as already paid and the record is just dropped.
    const bool unpaid = Coin() == SavedData::GetInt(SavedKeys::PENDING_REWARD_BASE);
    if (unpaid) {
        engine::Log::Info("UserData: paying the {} coins of the last race, whose end screen closed before paying", reward);
        SetCoin(Coin() + reward);
    }
    ClearPendingReward();   // after the coins: a kill in between finds the balance moved and pays nothing
    return unpaid;
}

bool UserData::CheckUniqueKey(const SavedEntry& flag) { return SavedData::IsSet(flag); }
void UserData::SetUniqueKey(const SavedEntry& flag) { SavedData::Set(flag); }
bool UserData::CheckUniqueKey(const std::string& eventName) { return SavedData::IsSet(SavedKeys::Entry(eventName)); }
void UserData::SetUniqueKey(const std::string& eventName) { SavedData::Set(SavedKeys::Entry(eventName)); }
