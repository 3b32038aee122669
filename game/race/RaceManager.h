// Runs the races of the main scene: loads the level of the saved current level behind the
// splash cover, gives every racer one model per level animal and the rivals their identities,
// starts the racers and the race clock, keeps the progress bar current, records finishes in
// order and, at the human's finish, saves the next level, reports analytics, fills the ranking
// rows and opens the end screen. Also places the spirit companion and tunes the rivals'
// reaction times (GetMultiplyer, GetInstanceReactionRate). It calls nothing above it: the
// controls and the screens hear of the race through its events, wired where the scene is built,
// and the splash cover is asked through IScreens.
#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/AudioData.h"
#include "core/Configs.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "pets/PetGain.h"
#include "racer/IRaceContext.h"

namespace engine {
class Text;
class Transform;
class GameObject;
struct Sprite;
}  // namespace engine
class PlayerController;
class PlayerInfoManager;
class LevelData;
class PetDataSO;
struct PetData;

// The human's finish as the end screen shows it.
struct RaceResult {
    struct Medal {
        int row = 0;   // end-screen row, 0 = first place
        std::string name;
        std::shared_ptr<const engine::Sprite> flag;
    };
    int place = 0;               // the human's place, 1..3
    std::vector<Medal> medals;   // one per racer, in racer order (0 = the human)
};

// A level whose asset could not be built: what the player is shown and a script is told.
struct LevelLoadFailure {
    int level = 0;           // the level number that was asked for
    std::string file;        // the asset's file under the assets folder ("levels/Level07.json"), or ""
    std::string field;       // the field inside it ("segments[3].kind"), "" for the whole file
    std::string message;     // what is wrong with it
    std::string Describe() const;   // "levels/Level07.json: segments[3].kind: unknown kind ..."
};

class RaceManager : public Singleton<RaceManager>, public IRaceContext {
public:
    static constexpr int RACER_COUNT = 3;            // racer 0 is the human
    static constexpr int MAX_ANIMALS = 3;
    static constexpr float PROGRESS_INTERVAL = 0.05f;   // s of game time between progress updates
    static constexpr float START_DELAY = 1.0f;          // s of real time when a racer is not ready
    static constexpr float PET_MULTIPLIER = PetGain::SPEED_MULTIPLIER;
    static constexpr const char* MODEL_PATH = "Prefabs/Models/";

    void LoadLevel();
    // The way on from a level that failed to load: the nearest level below it that loads (level 1
    // when none does) becomes the current level and is loaded.
    void LoadLastLoadableLevel();
    // The last level load's failure, or none once a load has begun again or succeeded.
    const std::optional<LevelLoadFailure>& LoadFailure() const { return _loadFailure; }
    void LoadPet();
    void StartRace();
    void OnPlayerFinish(PlayerController* player) override;
    void OnPlayerBoost();
    void SetUpBoost(int index);
    void OnSkipTutZoo();
    bool CheckNewPet(int position);
    AudioData::Clip GetDefaultAudio(Configs::SPEED_TYPE speed) const override { return _settings._terrainAudioData.GetAudio(speed); }
    float GetBoostValue(int slot) const override;   // BoostValue()[slot]; 1 outside 0..2
    bool CheckIsReady() const;
    float GetMultiplyer() const override;
    float GetInstanceReactionRate() const override;

    const std::vector<Configs::ANIMAL_TYPE>& ListAnimal() const { return _listAnimal; }
    const std::array<float, 3>& BoostValue() const { return _boostValue; }
    bool IsRacing() const { return _isRacing; }
    float RaceTime() const { return _raceTime; }            // s since the race started
    float MapLength() const { return _mapLength; }
    int Level() const { return _level; }
    LevelData* CurrentLevel() const;
    const std::vector<engine::Ref<PlayerController>>& ListFinished() const { return _listFinished; }
    // The end-screen row (0 = first place) of each racer given the racers (by index) that have
    // finished, in finishing order: a finisher takes its place; the others take the rows left
    // free from the last row upward, in racer order.
    static std::array<int, RACER_COUNT> RankRows(const std::vector<int>& finishedRacers);

    // What the race tells, in the order a level runs. The scene wires the controls and screens.
    engine::Event<int> OnLevelLoad;   // a level load began, behind the cover (its level): reset the controls
    engine::Event<const std::vector<Configs::ANIMAL_TYPE>&> OnAnimalsReady;   // the race's animals, before the racers' models
    engine::Event<const std::vector<Configs::ANIMAL_TYPE>&> OnShowStart;      // open the start screen with the level's animals
    engine::Event<> OnShowZooTutorial;   // the level is in and the zoo tutorial shows instead of the start screen
    engine::Event<> OnRatePrompt;        // the rating popup is due
    engine::Event<const LevelLoadFailure&> OnLevelLoadFailed;   // the level could not be built; the cover has lifted
    engine::Event<const PetData&, bool> OnNewPet;   // a new spirit animal to announce (true: after the end screen)
    engine::Event<int, float> OnProgress;           // racer index, its z over the map length; every PROGRESS_INTERVAL
    engine::Event<const RaceResult&> OnPlayerFinished;   // the human finished: open the end screen

    // What the main scene's builder gives the race, handed over once (Configure) before it wakes.
    struct Settings {
        std::array<engine::Ref<PlayerController>, RACER_COUNT> _playerController;   // [0] the human's
        engine::Ref<engine::Text> _textLevel;
        AudioData _terrainAudioData;
        AudioData::Clip _bgMusic;
        engine::Ref<PlayerInfoManager> _playerInfoManager;
        engine::Ref<engine::Transform> _petSlot;
        std::shared_ptr<const PetDataSO> _petData;   // the spirit-animal table (Data/Pets)
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    // Test and tool seam: the level number whose race the reaction tuning is computed for, and
    // the race clock (both are otherwise set by the load and the frame clock only).
    void SetTuningState(int level, float raceTime) { _level = level, _raceTime = raceTime; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine LoadLevelRoutine();
    engine::Routine StartPlayer();
    engine::Routine IntervalProgressBar();
    engine::Routine StopPlayerBoost();
    void InitModelInfo();
    void UpdateProgressBar();
    void CheckPlayerMedal(RaceResult& result) const;   // the ranking row of every racer
    void CheckRate();
    void Subscribe(bool on);

    Settings _settings;
    std::vector<Configs::ANIMAL_TYPE> _listAnimal;       // at most three, in the level's order
    engine::Ref<engine::GameObject> _currentPet;         // the companion shown, or none
    bool _isRacing = false;
    std::vector<engine::Ref<PlayerController>> _listFinished;
    engine::Ref<engine::GameObject> _currentLevel;       // the level instance (carries LevelData)
    float _mapLength = 0;                                // world z of the finish line
    std::array<float, 3> _boostValue{1, 1, 1};           // human speed factor per animal slot
    float _raceTime = 0;                                 // s of scaled game time
    int _level = 0;
    std::optional<LevelLoadFailure> _loadFailure;
    int _newPetConfig = 0;                               // 1: before a race, 2: after the end screen
    bool _subscribed = false;
};
