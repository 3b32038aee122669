// Decides when a rival switches animal. It sits beside the rival's PlayerController and learns
// of the course through the racer object's trigger notifications: every terrain piece and every
// obstacle met is a decision point. A terrain piece wants the animal fastest on its kind, an
// obstacle the first animal of its list that the bot has. Wanted switches queue in order and
// each waits a reaction time (race manager tuning) before it is carried out.
#pragma once
#include <deque>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/Configs.h"
#include "engine/core/Component.h"
#include "racer/IBotDriver.h"

class PlayerController;
class ModelDataSO;
class TerrainInfo;
class Obstacle;

class BotInputController : public engine::Component, public IBotDriver {
public:
    // At every model set-up: forget the queue and any wait, `_lastAction` -1, copy the stats in
    // slot order. The last terrain decided on is kept.
    void InitBehavior(const std::vector<const ModelDataSO*>& listModelData) override;
    // At the racer's stop: forget the queue and any wait.
    void ResetBehavior() override;

    void GetTerrainSolution(TerrainInfo* terrain);
    void GetObstacleSolution(Obstacle* obstacle);
    int FindAnimalIndex(Configs::ANIMAL_TYPE animalType) const;   // first slot of that type, or -1
    void RegisterChange(int index);
    // Seconds: 0.5 with the race manager's instant-reaction rate, else uniform in the base range
    // scaled by the race manager's multiplier at this moment.
    float GetReactionTime() const;

    int LastAction() const { return _lastAction; }
    const std::deque<int>& ActionQueue() const { return _ActionQueue; }

    bool WantsUpdate() const override { return false; }

    // What the race's builder gives the rival's driver, handed over once (Configure).
    struct Settings {
        engine::Ref<PlayerController> _controller;
        glm::vec2 _reactionTimeRange{0.8f, 1.6f};   // seconds (min, max) before the multiplier
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }
    // The level's range for this rival, set by the race manager at each level load; when set it
    // stands in for _reactionTimeRange.
    void SetLevelReactionRange(std::optional<glm::vec2> range) { _levelReactionRange = range; }
    const std::optional<glm::vec2>& LevelReactionRange() const { return _levelReactionRange; }

protected:
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void CheckAction();
    engine::Routine DelayAction(float delay);

    Settings _settings;
    std::optional<glm::vec2> _levelReactionRange;   // this level's range for the rival; none: _reactionTimeRange
    std::vector<const ModelDataSO*> _listModelStats;   // owned by the racer's models; reset with them
    int _lastAction = -1;                  // slot most recently taken up; -1 after set-up
    engine::Ref<TerrainInfo> _currentTerrain;
    std::deque<int> _ActionQueue;          // wanted slots, oldest first; the head is being waited on
};
