// The rival's switch decisions: a queue of wanted slots carried out one after another, each
// after its own reaction time drawn when its wait begins.
#include "racer/BotInputController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "racer/IRaceContext.h"
#include "racer/ModelDataSO.h"
#include "racer/PlayerController.h"
#include "track/Obstacle.h"
#include "track/TerrainInfo.h"

// Trigger entries become slot numbers, and a chain of waits works them off one at a time.
// OnTriggerEnter picks the solver, RegisterChange queues the slot it found, and DelayAction hands
// the switch to the controller, then goes through CheckAction to the next wait. Slots are
// positions in the stats list, so InitBehavior has to fill that list before an animal can be
// found.
void BotInputController::Configure(const Settings& settings) { _settings = settings; }

void BotInputController::InitBehavior(const std::vector<const ModelDataSO*>& listModelData) {
    _listModelStats.clear();
    _ActionQueue.clear();
    StopAllRoutines();
    _lastAction = -1;
    _listModelStats = listModelData;
}

// Unlike InitBehavior, this leaves the stats and _lastAction as they are.
void BotInputController::ResetBehavior() {
    _ActionQueue.clear();
    StopAllRoutines();
}

void BotInputController::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    engine::GameObject* go = other->gameObject();
    // An object carrying both components is handled as an obstacle only.
    if (auto* obstacle = go->GetComponent<Obstacle>()) GetObstacleSolution(obstacle);
    else if (auto* terrain = go->GetComponent<TerrainInfo>()) GetTerrainSolution(terrain);
}

void BotInputController::GetTerrainSolution(TerrainInfo* terrain) {
    PlayerController* controller = _settings._controller.Get();
    // Terrain met while the racer is not enabled returns before it is remembered, so a later entry
    // can still decide on it.
    if (!terrain || !controller || !controller->IsEnable() || _currentTerrain.Get() == terrain) return;
    _currentTerrain = terrain;
    int best = 0;
    float bestSpeed = 0;
    for (size_t i = 0; i < _listModelStats.size(); ++i) {
        // A missing entry counts as speed 0 and can't beat the starting value; if no slot is
        // faster than 0, slot 0 is requested.
        const float s = _listModelStats[i] ? _listModelStats[i]->GetGroundSpeed(terrain->SpeedModifyer()) : 0.0f;
        if (s > bestSpeed) best = static_cast<int>(i), bestSpeed = s;   // ties keep the lower slot
    }
    RegisterChange(best);
}

void BotInputController::GetObstacleSolution(Obstacle* obstacle) {
    if (!obstacle) return;
    for (Configs::ANIMAL_TYPE type : obstacle->ListSuitableAnimal()) {
        const int slot = FindAnimalIndex(type);
        if (slot >= 0) {
            RegisterChange(slot);
            // The first owned animal ends the search even if RegisterChange drops its slot as a
            // repeat.
            return;
        }
    }
}

int BotInputController::FindAnimalIndex(Configs::ANIMAL_TYPE animalType) const {
    for (size_t i = 0; i < _listModelStats.size(); ++i)
        if (_listModelStats[i] && _listModelStats[i]->Type() == animalType) return static_cast<int>(i);
    return -1;
}

void BotInputController::RegisterChange(int index) {
    if (index == _lastAction) return;
    const bool wasEmpty = _ActionQueue.empty();
    _ActionQueue.push_back(index);
    // The head stays queued during its wait, so a non-empty queue means a wait is already pending
    // and a second one would overlap it.
    if (wasEmpty) StartRoutine(DelayAction(GetReactionTime()));
}

void BotInputController::CheckAction() {
    if (!_ActionQueue.empty()) StartRoutine(DelayAction(GetReactionTime()));
}

engine::Routine BotInputController::DelayAction(float delay) {
    // Recorded at once, so a request for the slot being waited on is dropped as a repeat.
    _lastAction = _ActionQueue.front();
    co_await engine::WaitForSeconds(delay);
    // The queue can change during the wait, and front() on an empty deque is undefined.
    if (_ActionQueue.empty()) co_return;
    const int slot = _ActionQueue.front();
    _ActionQueue.pop_front();
    // An animated switch; ignored if the bot shows that animal.
    if (PlayerController* controller = _settings._controller.Get()) controller->Drive(controller->Control().WithSwitch(slot));
    CheckAction();
}

float BotInputController::GetReactionTime() const {
    const IRaceContext* race = IRaceContext::Find();
    const float rate = race ? race->GetInstanceReactionRate() : 0.0f;
    const float multiplier = race ? race->GetMultiplyer() : 1.0f;
    // The multiplier does not scale this fixed time; otherwise a range of 0.8 to 1.6 with
    // multiplier 1.5 gives 1.2 to 2.4 seconds.
    if (engine::Random::Value() < rate) return 0.5f;
    const glm::vec2 range = _levelReactionRange.value_or(_settings._reactionTimeRange);
    return engine::Random::Range(multiplier * range.x, multiplier * range.y);
}
