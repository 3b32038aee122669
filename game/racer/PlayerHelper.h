// Helps the human pick the right animal: watches the terrain pieces and obstacles the human's
// racer meets, works out which of its animals suits them, and when the racer is on another
// animal and has hardly moved for a while (0.5 s on levels 1-2, 4 s later) asks for the race
// controls' hand over that animal's button (its two events; the scene wires them to the controls).
// It never switches the animal itself.
#pragma once
#include <vector>

#include "core/Configs.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"
#include "racer/IPlayerHelper.h"

class PlayerController;
class ModelDataSO;
class Obstacle;
class TerrainInfo;

class PlayerHelper : public Singleton<PlayerHelper>, public IPlayerHelper {
public:
    static constexpr float EARLY_STUCK_DURATION = 0.5f;   // s, levels below EARLY_LEVEL_LIMIT
    static constexpr float STUCK_DURATION = 4.0f;         // s, from level EARLY_LEVEL_LIMIT on
    static constexpr int EARLY_LEVEL_LIMIT = 3;
    static constexpr float STUCK_DISTANCE = 1.0f;         // world units along z

    void InitBehavior(const std::vector<const ModelDataSO*>& listModelData) override;
    void ResetBehavior();                                 // stops a pending stuck check
    void CheckTerrain(engine::GameObject* obj);
    void CheckEnviroment();
    void GetTerrainSolution(Configs::SPEED_TYPE speedModify);
    void GetObstacleSolution(Obstacle* obstacle);
    int FindAnimalIndex(Configs::ANIMAL_TYPE animalType) const;
    void RegisterChange(int index);
    void SetTarget(int index);
    void OnTeleport() override;

    engine::Event<int> OnShowTutorialHand;   // point the hand at this animal slot's button
    engine::Event<> OnHideTutorialHand;

    int TargetIndex() const { return _targetIndex; }      // the slot last recommended
    Configs::SPEED_TYPE CurrentSpeedModify() const { return _currentSpeedModify; }
    bool WantsUpdate() const override { return false; }

    // The racer it advises, handed over once (Configure) by the race's builder.
    struct Settings {
        engine::Ref<PlayerController> _controller;
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void OnTriggerEnter(engine::Collider* other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionExit(const engine::Collision& collision) override;

private:
    engine::Routine CheckStuck(int index, float duration);
    // Forgets the remembered obstacle once it lies behind the racer. One the racer never touched
    // (flown or glided over, or broken by a rival) is never released, and would otherwise stay
    // the basis of advice for the rest of the race.
    void ForgetPassedObstacle();
    // The kind of terrain the racer has to pass after touching `touched`.
    Configs::SPEED_TYPE BlockingKind(const TerrainInfo& touched) const;

    Settings _settings;
    std::vector<const ModelDataSO*> _listModelStats;   // owned by the racer's models
    Configs::SPEED_TYPE _currentSpeedModify = Configs::SPEED_TYPE::LAND;
    engine::Ref<engine::GameObject> _lastObstacle;        // until released, passed or teleported
    int _targetIndex = 0;
};
