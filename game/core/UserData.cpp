#include "core/UserData.h"

#include "core/GameManager.h"
#include "core/SavedRanges.h"
#include "engine/core/Log.h"

using engine::PlayerPrefs;

namespace {
bool GetFlag(const char* key, bool fallback) { return PlayerPrefs::GetInt(key, fallback ? 1 : 0) == 1; }
void SetFlag(const char* key, bool on) { PlayerPrefs::SetInt(key, on ? 1 : 0); }

void Emit(Configs::EVEN_TYPE type) {
    // The game manager lives for the whole run; without one (a tool or a test without the load
    // scene) the value is still saved and the event has no listeners to reach.
    if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(type);
    else engine::Log::Warning("UserData: no game manager to raise event {}", static_cast<int>(type));
}
}  // namespace

int UserData::CurrentLevel() { return SavedRanges::Read(Configs::CURRENT_LEVEL, Configs::START_LEVEL); }
void UserData::SetCurrentLevel(int level) { PlayerPrefs::SetInt(Configs::CURRENT_LEVEL, level); }
int UserData::Coin() { return SavedRanges::Read(Configs::COIN, 0); }
void UserData::SetCoin(int coin) {
    PlayerPrefs::SetInt(Configs::COIN, coin);
    Emit(Configs::EVEN_TYPE::COIN_CHANGED);
}
bool UserData::IsMusic() { return GetFlag(Configs::IS_MUSIC, true); }
void UserData::SetIsMusic(bool on) { SetFlag(Configs::IS_MUSIC, on); }
bool UserData::IsSound() { return GetFlag(Configs::IS_SOUND, true); }
void UserData::SetIsSound(bool on) { SetFlag(Configs::IS_SOUND, on); }
bool UserData::IsVibrate() { return GetFlag(Configs::IS_VIBRATE, true); }
void UserData::SetIsVibrate(bool on) { SetFlag(Configs::IS_VIBRATE, on); }
int UserData::LastRateLevel() { return SavedRanges::Read(Configs::LAST_RATE_LEVEL, 0); }
void UserData::SetLastRateLevel(int level) { PlayerPrefs::SetInt(Configs::LAST_RATE_LEVEL, level); }
int UserData::UniqueStartedLevel() { return SavedRanges::Read(Configs::UNIQUE_STARTED_LEVEL, 0); }
void UserData::SetUniqueStartedLevel(int level) { PlayerPrefs::SetInt(Configs::UNIQUE_STARTED_LEVEL, level); }
int UserData::UniqueCompletedLevel() { return SavedRanges::Read(Configs::UNIQUE_COMPLETED_LEVEL, 0); }
void UserData::SetUniqueCompletedLevel(int level) { PlayerPrefs::SetInt(Configs::UNIQUE_COMPLETED_LEVEL, level); }
int UserData::CachePetTime() { return PlayerPrefs::GetInt(Configs::CACHE_PET_TIME, 0); }
void UserData::SetCachePetTime(int seconds) { PlayerPrefs::SetInt(Configs::CACHE_PET_TIME, seconds); }
int UserData::CurrentPet() { return PlayerPrefs::GetInt(Configs::CURRENT_PET, 0); }
void UserData::SetCurrentPet(int index) {
    PlayerPrefs::SetInt(Configs::CURRENT_PET, index);
    Emit(Configs::EVEN_TYPE::PET_CHANGED);
}

void UserData::SetPendingReward(int reward) {
    PlayerPrefs::SetMany({{Configs::PENDING_REWARD_BASE, Coin()}, {Configs::PENDING_REWARD, reward}});
}

bool UserData::HasPendingReward(int reward) {
    return SavedRanges::Read(Configs::PENDING_REWARD, 0) == reward && PlayerPrefs::GetInt(Configs::PENDING_REWARD_BASE, -1) == Coin();
}

void UserData::SaveFinish(int nextLevel, int reward) {
    PlayerPrefs::SetMany({{Configs::CURRENT_LEVEL, nextLevel}, {Configs::PENDING_REWARD_BASE, Coin()}, {Configs::PENDING_REWARD, reward}});
}

void UserData::ClearPendingReward() { PlayerPrefs::SetInt(Configs::PENDING_REWARD, 0); }

bool UserData::PayPendingReward() {
    const int reward = SavedRanges::Read(Configs::PENDING_REWARD, 0);
    if (reward <= 0) return false;
    const bool unpaid = Coin() == PlayerPrefs::GetInt(Configs::PENDING_REWARD_BASE, -1);
    if (unpaid) {
        engine::Log::Info("UserData: paying the {} coins of the last race, whose end screen closed before paying", reward);
        SetCoin(Coin() + reward);
    }
    ClearPendingReward();   // after the coins: a kill in between finds the balance moved and pays nothing
    return unpaid;
}

bool UserData::CheckUniqueKey(const std::string& eventName) { return PlayerPrefs::GetInt(eventName, 0) == 1; }
void UserData::SetUniqueKey(const std::string& eventName) { PlayerPrefs::SetInt(eventName, 1); }
