// The race manager's race: subscriptions, the level load behind the splash cover, the model
// set-up of every racer, the companion, the start, the progress routine, the boost and the
// finish with its analytics, saved progress, ranking rows and end screen.
#include <fmt/format.h>

#include "core/CameraController.h"
#include "core/GameManager.h"
#include "core/IScreens.h"
#include "core/LocalizedText.h"
#include "core/SFXManager.h"
#include "core/SavedData.h"
#include "core/SavedKeys.h"
#include "core/StorageNotice.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "pets/PetDataSO.h"
#include "race/PlayerInfoManager.h"
#include "race/RaceManager.h"
#include "racer/BotInputController.h"
#include "racer/PlayerController.h"
#include "services/QM_Data.h"
#include "services/SDKManager.h"
#include "track/LevelData.h"

namespace {
// The load and the search for a lower level both use this path, so a trial build tests the same
// asset the load will use.
std::string LevelPath(int level) { return "Prefabs/Levels/Level" + Utils::GetMapId(level); }
}  // namespace

void RaceManager::Awake() {
    Singleton<RaceManager>::Awake();
    _listAnimal.clear();
    _listFinished.clear();
    _isRacing = false;
    Subscribe(true);
}

void RaceManager::OnDisable() { Subscribe(false); }

void RaceManager::OnDestroy() {
    Subscribe(false);
    Singleton<RaceManager>::OnDestroy();
}

void RaceManager::Subscribe(bool on) {
    // Turning off asks for the manager only while it is still valid, so a teardown in which it
    // went first leaves nothing to do here.
    GameManager* gm = on || GameManager::IsValid ? GameManager::Instance() : nullptr;
    // The comparison with `_subscribed` makes repeated calls harmless: OnDisable followed by
    // OnDestroy unsubscribes once, and a second call with true adds no second handler.
    if (!gm || on == _subscribed) return;
    if (on) {
        gm->OnReset.Subscribe(this, [this] { LoadLevel(); });
        gm->OnPetChange.Subscribe(this, [this] { LoadPet(); });
    } else {
        gm->OnReset.Unsubscribe(this);
        gm->OnPetChange.Unsubscribe(this);
    }
    _subscribed = on;
}

void RaceManager::Start() {
    // Until this is read the setting is 0, which matches neither announcement position in
    // CheckNewPet.
    _newPetConfig = QuillmoorSDK::QM_Data::GetIntData("new_pet_config");
    GameManager* gm = GameManager::Instance();
    // While the manager waits for an opening ad nothing is loaded here, and LoadLevel has to be
    // called another way, such as through the OnReset subscription.
    if (!gm || !gm->IsWaitOpenAd) LoadLevel();
    if (SFXManager* sfx = SFXManager::Instance()) sfx->SetupMusicBg(_settings._bgMusic);
}

LevelData* RaceManager::CurrentLevel() const { return _currentLevel ? _currentLevel->GetComponent<LevelData>() : nullptr; }

void RaceManager::LoadLevel() {
    // Ends whatever the previous race left running: its progress loop, a delayed start, a boost
    // timer, or a level load still waiting for its frame, so two loads never interleave.
    StopAllRoutines();
    _loadFailure.reset();
    _listFinished.clear();
    _level = UserData::CurrentLevel();
    _raceTime = 0;
    // The flag is tested before it is cleared below, because only a running race has racers to
    // stop.
    if (_isRacing)
        for (auto& racer : _settings._playerController)
            if (racer) racer->StopRace();
    _isRacing = false;
    auto afterCover = [self = engine::Ref<RaceManager>(this)] {
        if (!self || !self->IsActiveAndEnabled()) return;   // gone or switched off while the cover rose
        if (CameraController* cam = CameraController::Instance()) cam->CutToFollowCamera();
        for (auto& racer : self->_settings._playerController)
            if (racer) racer->ResetControl();
        self->StartRoutine(self->LoadLevelRoutine());
    };
    if (IScreens* screens = IScreens::Find()) screens->ShowSplash(true, afterCover);
    else afterCover();
    // The companion does not wait for the cover; it is replaced as soon as the load is asked for.
    LoadPet();
}

engine::Routine RaceManager::LoadLevelRoutine() {
    // Kept in a local so that the label, the asset path, the failure report and the callbacks all
    // name one level, even if the saved level changes while the routine waits.
    const int level = UserData::CurrentLevel();
    OnLevelLoad.Invoke(level);
    if (engine::GameObject* old = _currentLevel.Get()) engine::Destroy(old);
    // Cleared before the wait, so CurrentLevel gives null until the new level is in, and stays
    // null after a failed load.
    _currentLevel = nullptr;
    LocalizedText::Set(_settings._textLevel.Get(), TextKeys::RACE_LEVEL, level);

    // The level asset loads over a frame, as it would from storage.
    co_await engine::NextFrame();
    const std::string path = LevelPath(level);
    std::optional<engine::AssetError> failure;
    engine::GameObject* instance = engine::Resources::Instantiate(path, transform(), failure);
    // An asset that builds but carries no LevelData counts as a failure too. In that case
    // `failure` may be empty, and the message is made from the path instead.
    LevelData* data = instance ? instance->GetComponent<LevelData>() : nullptr;
    if (!data) {
        // Content error (check-content reports it too): the player is told what failed, over an
        // empty track, and chooses the way on; a script's wait for the start fails at once.
        if (instance) engine::Destroy(instance);
        LevelLoadFailure what{level, failure ? failure->File() : "", failure ? failure->Field() : "",
                              failure ? failure->Message() : "the asset " + path + " holds no level"};
        engine::Log::Error("RaceManager: level {} could not be loaded: {}", level, what.Describe());
        // Stored before `tell` can run, because `tell` checks it. A new load started while the
        // cover lifts resets it, which keeps the old failure from being announced over the new
        // level.
        _loadFailure = what;
        auto tell = [what, self = engine::Ref<RaceManager>(this)] {
            if (self && self->IsActiveAndEnabled() && self->_loadFailure) self->OnLevelLoadFailed.Invoke(what);
        };
        if (IScreens* screens = IScreens::Find()) screens->ShowSplash(false, tell);
        else tell();
        co_return;
    }
    instance->transform()->SetLocalPosition(glm::vec3(0));
    // Must be set before InitModelInfo, which finds the rivals' reaction ranges through it;
    // likewise the map length must be known before UpdateProgressBar divides by it.
    _currentLevel = instance;
    _mapLength = data->MapLength();

    // The rating prompt waits for the cover to lift: opened under it, the logo, the caption and
    // the mascot would be drawn over its stars.
    auto uncovered = [level, self = engine::Ref<RaceManager>(this)] {
        // This happens even if the race manager is gone by then; only the rating check depends on
        // it.
        if (GameManager* gm = GameManager::Instance()) gm->Level = level;
        if (self && self->IsActiveAndEnabled()) self->CheckRate();
    };
    if (IScreens* screens = IScreens::Find()) screens->ShowSplash(false, uncovered);

    const auto& all = data->ListAnimal();
    // A level listing five animals races with its first three, one listing two with both; the
    // minimum keeps the copy inside the list.
    _listAnimal.assign(all.begin(), all.begin() + std::min<size_t>(MAX_ANIMALS, all.size()));
    InitModelInfo();
    UpdateProgressBar();
    // The tutorial shows only when the zoo is enabled and the tutorial's flag is not yet set;
    // otherwise the start screen opens.
    if (UserData::CheckUniqueKey(SavedKeys::IS_SHOW_TUT_ZOO_1) || !UserData::CheckUniqueKey(SavedKeys::ENABLED_ZOO)) OnShowStart.Invoke(all);
    else OnShowZooTutorial.Invoke();
    // Wipes boosts set earlier in the load, including by handlers of the events just raised, so
    // SetUpBoost has to be called after this point.
    _boostValue = {1, 1, 1};
    if (!IScreens::Find()) uncovered();   // no cover to wait for
}

void RaceManager::LoadLastLoadableLevel() {
    // After a failure at level 7 the search begins at 6. With no recorded failure it begins one
    // below the saved level; from level 1 the loop does not run and the target stays 1.
    const int from = _loadFailure ? _loadFailure->level : UserData::CurrentLevel();
    int target = 1;
    for (int level = from - 1; level >= 1; --level) {
        // A trial build, switched off at once and gone at the end of the frame: the load itself
        // then runs the one usual path.
        if (engine::GameObject* trial = engine::Resources::Instantiate(LevelPath(level), transform())) {
            const bool isLevel = trial->GetComponent<LevelData>() != nullptr;
            trial->SetActive(false);
            engine::Destroy(trial);
            if (isLevel) {
                target = level;
                break;
            }
        }
    }
    // Saved first because LoadLevel reads the level from UserData. If no lower level could be
    // built, level 1 is still loaded and may report its own failure.
    UserData::SetCurrentLevel(target);
    LoadLevel();
}

// Joins the parts with ": " and leaves out empty ones: with no field the text is "file: message",
// and with neither file nor field it is the message alone.
std::string LevelLoadFailure::Describe() const {
    std::string text = file;
    if (!field.empty()) text += (text.empty() ? "" : ": ") + field;
    return text + (text.empty() ? "" : ": ") + message;
}

void RaceManager::InitModelInfo() {
    OnAnimalsReady.Invoke(_listAnimal);
    for (auto& racer : _settings._playerController) {
        if (!racer) continue;
        // Each racer gets its own model instances, built in the order of `_listAnimal`.
        std::vector<engine::Transform*> models;
        for (Configs::ANIMAL_TYPE type : _listAnimal)
            if (engine::GameObject* model = engine::Resources::Instantiate(MODEL_PATH + Utils::GetModelName(type)))
                models.push_back(model->transform());
        racer->SetUpModelData(models);
    }
    // Each level tunes its rivals' reactions (the curve of difficulty over the levels); a level
    // without its own ranges leaves them their racer template's.
    const LevelData* level = _currentLevel ? _currentLevel->GetComponent<LevelData>() : nullptr;
    // Counts rivals, not racer slots: with the human in slot 0, range 0 goes to racer 1 and range
    // 1 to racer 2. If the level has one range, racer 2 is passed nullopt, which replaces a range
    // set by the level before.
    size_t rival = 0;
    for (auto& racer : _settings._playerController) {
        if (!racer || racer->IsPlayer()) continue;
        if (auto* bot = racer->GetComponent<BotInputController>()) {
            if (level && rival < level->RivalReactionRanges().size()) bot->SetLevelReactionRange(level->RivalReactionRanges()[rival]);
            else bot->SetLevelReactionRange(std::nullopt);
        }
        // Advances even for a rival without a BotInputController, so the ranges of the rivals
        // after it do not shift.
        ++rival;
    }
    if (PlayerInfoManager* infos = _settings._playerInfoManager.Get()) infos->GeneratePlayerInfo();
}

void RaceManager::LoadPet() {
    if (engine::GameObject* pet = _currentPet.Get()) engine::Destroy(pet);
    _currentPet = nullptr;
    const int k = UserData::CurrentPet();
    // Set before the checks below, so the speed factor follows the saved companion even when its
    // model is absent. Companion 0 means none and restores the factor to 1.
    if (PlayerController* human = _settings._playerController[0].Get()) human->SetPetMultiplier(k != 0 ? PET_MULTIPLIER : 1.0f);
    if (k == 0) return;
    const std::string path = fmt::format("Prefabs/Pets/Pet_{0}", k);
    if (!engine::Resources::HasTemplate(path)) return;   // companions are optional content
    if (engine::GameObject* pet = engine::Resources::Instantiate(path, _settings._petSlot.Get())) {
        pet->transform()->SetLocalPosition(glm::vec3(0));
        _currentPet = pet;
    }
}

// An empty racer slot counts as ready, so a missing racer does not delay the start.
bool RaceManager::CheckIsReady() const {
    for (const auto& racer : _settings._playerController)
        if (racer && !racer->IsReady) return false;
    return true;
}

void RaceManager::StartRace() {
    // Keeps a repeated call from doubling the routines and the analytics. The flag stays set after
    // the human's finish, so the next race can start only once LoadLevel has cleared it.
    if (_isRacing) return;
    _raceTime = 0;
    _isRacing = true;
    UserData::SetUniqueKey(SavedKeys::IS_PLAYED);
    StartRoutine(StartPlayer());
    StartRoutine(IntervalProgressBar());
    const int n = UserData::CurrentLevel();
    if (n == 1) QuillmoorSDK::SDKManager::SendDesignEvent("GA_start_level_1 ");
    if (n <= 100) QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("start_level_{0}", n));
    // Reports only a new highest level: with 4 stored, starting level 5 is reported and stored,
    // while replaying 5 or 3 is not.
    if (n <= Configs::TOTAL_LEVEL && UserData::UniqueStartedLevel() < n) {
        UserData::SetUniqueStartedLevel(n);
        QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Unique_start_level_{0}", n));
    }
}

engine::Routine RaceManager::StartPlayer() {
    // Readiness is tested once, not polled: after the delay the racers start whether or not they
    // are ready. The race clock is already running during this wait.
    co_await engine::WaitForSecondsRealtime(CheckIsReady() ? 0.0f : START_DELAY);
    for (auto& racer : _settings._playerController)
        if (racer) racer->StartRace();
}

engine::Routine RaceManager::IntervalProgressBar() {
    // Has no end of its own; StopAllRoutines stops it, at the human's finish or at the next level
    // load.
    while (true) {
        co_await engine::WaitForSeconds(PROGRESS_INTERVAL);
        UpdateProgressBar();
    }
}

void RaceManager::UpdateProgressBar() {
    if (OnProgress.Empty()) return;
    // At z 50 on a map of length 200 the value is 0.25. It is not clamped, so a racer beyond the
    // finish line reports more than 1; a map length of 0 reports 0.
    for (int i = 0; i < RACER_COUNT; ++i)
        if (PlayerController* racer = _settings._playerController[static_cast<size_t>(i)].Get())
            OnProgress.Invoke(i, _mapLength > 0 ? racer->transform()->Position().z / _mapLength : 0.0f);
}

void RaceManager::OnPlayerBoost() {
    PlayerController* human = _settings._playerController[0].Get();
    if (!human) return;
    human->Drive(human->Control().WithBoost(true));
    if (CameraController* cam = CameraController::Instance()) cam->ShakeCamera(Configs::BOOST_DURATION, 1);
    StartRoutine(StopPlayerBoost());
}

engine::Routine RaceManager::StopPlayerBoost() {
    co_await engine::WaitForSeconds(Configs::BOOST_DURATION);
    if (PlayerController* human = _settings._playerController[0].Get()) human->Drive(human->Control().WithBoost(false));
}

void RaceManager::OnSkipTutZoo() { OnShowStart.Invoke(_listAnimal); }

void RaceManager::OnPlayerFinish(PlayerController* player) {
    if (!player) return;
    for (const auto& done : _listFinished)
        if (done.Get() == player) return;   // reported twice by the finish line
    // Finishing order is kept only in this list, and both the human's place and the ranking rows
    // are worked out from it.
    _listFinished.emplace_back(player);
    player->ForcePlayerLand();
    // A rival's finish ends here; the rest is the human's.
    if (!player->IsPlayer()) return;

    StopAllRoutines();
    // The boost timer was just stopped with the other routines, so a boost still active has to be
    // ended by hand.
    player->Drive(player->Control().WithBoost(false));
    Utils::Vibrate();
    // Read before SaveFinish moves the saved level on, so the events and counters below concern
    // the level just finished.
    const int n = UserData::CurrentLevel();
    if (n <= 20) {
        const SavedEntry completed = SavedKeys::COMPLETED_LEVEL.At(n);   // the event is named after its flag
        if (!UserData::CheckUniqueKey(completed)) {
            QuillmoorSDK::SDKManager::PushAFEvent(completed.Key());
            UserData::SetUniqueKey(completed);
        }
        if (_raceTime >= Configs::LEVEL_STUCK_THRESHOLD) QuillmoorSDK::SDKManager::AddUniqueEvent(SavedKeys::STUCK_LEVEL.At(n));
        if (player->SwitchCount() >= Configs::SPAM_SWITCH_THRESHOLD) QuillmoorSDK::SDKManager::AddUniqueEvent(SavedKeys::SPAM_LEVEL.At(n));
    }
    if (n <= 100) {
        QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("win_level_{0}", n));
        if (n == 1) QuillmoorSDK::SDKManager::SendDesignEvent("GA_finish_level_1 ");
    }
    // The same highest-level rule as in StartRace, kept in a separate counter for completions.
    if (n <= Configs::TOTAL_LEVEL && UserData::UniqueCompletedLevel() < n) {
        UserData::SetUniqueCompletedLevel(n);
        QuillmoorSDK::SDKManager::AddTrackingEvent(fmt::format("Unique_win_level_{0}", n));
    }
    if (SFXManager* sfx = SFXManager::Instance()) {
        sfx->PlaySound(Configs::SOUND_INDEX::WIN, 1);
        sfx->PlaySound(Configs::SOUND_INDEX::CONFETI, 1);
    }
    RaceResult result;
    // Places count from 1, unlike the ranking rows: a human behind two rivals is at index 2 and
    // gets place 3. The human was added to the list above, so a place is always found.
    for (size_t i = 0; i < _listFinished.size(); ++i)
        if (_listFinished[i].Get() == player) result.place = static_cast<int>(i) + 1;
    // The next level and the coins the end screen will pay, together: a kill before the screen
    // pays finds the reward pending and the next launch pays it.
    UserData::SaveFinish(n + 1, Configs::RewardForPlace(result.place));
    SavedData::BackupIfDue();             // after the save: a snapshot holds the level with its reward
    StorageNotice::RemindIfUnsaved();     // a full disk: the player learns the progress waits for room
    if (CameraController* cam = CameraController::Instance()) cam->ShowWinCamera();
    CheckPlayerMedal(result);
    // Raised last, when the progress is saved and the rows are filled in, since handlers receive
    // the result as const.
    OnPlayerFinished.Invoke(result);
}

void RaceManager::CheckPlayerMedal(RaceResult& result) const {
    // Turns finishers into racer indices. If racer 2 finished and then the human, the order is {2,
    // 0} and the rows become {1, 2, 0}: racer 1, still running, takes the last row.
    std::vector<int> order;
    // The null test below matters: without it a finisher that no longer exists would match an
    // empty racer slot.
    for (const auto& done : _listFinished)
        for (int i = 0; i < RACER_COUNT; ++i)
            if (done.Get() && done.Get() == _settings._playerController[static_cast<size_t>(i)].Get()) order.push_back(i);
    const auto rows = RankRows(order);
    for (int i = 0; i < RACER_COUNT; ++i)
        if (PlayerController* racer = _settings._playerController[static_cast<size_t>(i)].Get())
            result.medals.push_back({rows[static_cast<size_t>(i)], racer->PlayerName(), racer->PlayerFlag()});
}

void RaceManager::CheckRate() {
    if (!QuillmoorSDK::QM_Data::GetBoolData("rating_popup") || UserData::CheckUniqueKey(SavedKeys::IS_RATED)) return;
    const int location = QuillmoorSDK::QM_Data::GetIntData("rating_location");
    const int interval = QuillmoorSDK::QM_Data::GetIntData("rate_interval");
    const int n = UserData::CurrentLevel();
    const int last = UserData::LastRateLevel();
    // With location 5 and interval 3, the first prompt is due from level 5; if the last one was at
    // 5, the next is due from level 8. This method only reads the last level and does not record a
    // prompt.
    if (n >= location && (last < 1 || n - last >= interval)) OnRatePrompt.Invoke();
}

// Returns true only when an announcement was actually made.
bool RaceManager::CheckNewPet(int position) {
    if (position != _newPetConfig || !_settings._petData) return false;
    const int level = UserData::CurrentLevel();
    for (const PetData& entry : _settings._petData->Data()) {
        // The level must match exactly, so an animal whose level has been passed is not announced
        // later. After a finish is saved the current level is the next one: finishing 9 announces
        // the animal requiring 10.
        if (entry.LevelRequired != level) continue;
        // Only the first entry of this level counts, shown or not.
        const SavedEntry flag = SavedKeys::IS_SHOW_NEW_PET.At(entry.Index);
        if (UserData::CheckUniqueKey(flag)) return false;
        if (OnNewPet.Empty()) return false;   // no screen to announce it on: the caller carries on as without one
        OnNewPet.Invoke(entry, position == 2);
        // Set only after the event was raised; the early return for an event without listeners
        // leaves the animal unmarked, so it can still be announced on a later call.
        UserData::SetUniqueKey(flag);
        return true;
    }
    return false;
}
