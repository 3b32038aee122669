// The human's assist: recommendations from terrain and obstacles, and the hand shown over the
// recommended button only when the racer is visibly stuck on the wrong animal.
#include "racer/PlayerHelper.h"

#include "core/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "racer/ModelDataSO.h"
#include "racer/PlayerController.h"
#include "track/Obstacle.h"
#include "track/TerrainInfo.h"

// Turns contacts into advice in steps: a touched object goes through CheckTerrain, which picks a
// slot from a remembered obstacle or, failing that, from the terrain kind. RegisterChange then
// starts a timed check, and only if that finds the racer nearly still does SetTarget raise an
// event. Configure must have supplied the controller and InitBehavior the animal list before any
// advice can come out.
void PlayerHelper::Configure(const Settings& settings) { _settings = settings; }

// The pending check is stopped here because it carries a slot index into the previous list.
void PlayerHelper::InitBehavior(const std::vector<const ModelDataSO*>& listModelData) {
    _listModelStats.clear();
    _lastObstacle = nullptr;
    _currentSpeedModify = Configs::SPEED_TYPE::LAND;
    _targetIndex = 0;
    StopAllRoutines();
    _listModelStats = listModelData;
}

void PlayerHelper::ResetBehavior() { StopAllRoutines(); }

void PlayerHelper::OnTriggerEnter(engine::Collider* other) {
    if (other) CheckTerrain(other->gameObject());
}

void PlayerHelper::OnCollisionEnter(const engine::Collision& collision) { CheckTerrain(collision.gameObject); }

// Only leaving the remembered obstacle clears it; leaving a track piece changes nothing.
void PlayerHelper::OnCollisionExit(const engine::Collision& collision) {
    if (collision.gameObject && _lastObstacle.Get() == collision.gameObject) _lastObstacle = nullptr;
}

void PlayerHelper::ForgetPassedObstacle() {
    engine::GameObject* obstacle = _lastObstacle.Get();
    PlayerController* controller = _settings._controller.Get();
    if (!obstacle || !controller) return;
    float farSide = obstacle->transform()->Position().z;
    // Half the box depth is added to the centre: an obstacle at z 50 with a box 2 deep ends at 51,
    // so a racer at 50.8 still faces it and one at 51.2 has passed it.
    if (auto* box = obstacle->GetComponent<engine::BoxCollider>()) farSide += 0.5f * box->Size().z;
    if (controller->transform()->Position().z > farSide) _lastObstacle = nullptr;
}

void PlayerHelper::CheckTerrain(engine::GameObject* obj) {
    if (!obj) return;
    ForgetPassedObstacle();
    Obstacle* obstacle = obj->GetComponent<Obstacle>();
    // An obstacle still ahead outranks the ground under the racer, so touching a track piece
    // beside it repeats the obstacle's advice and leaves the stored terrain kind as it was.
    if (!obstacle && _lastObstacle) obstacle = _lastObstacle->GetComponent<Obstacle>();
    if (obstacle) {
        GetObstacleSolution(obstacle);
        return;
    }
    if (auto* terrain = obj->GetComponent<TerrainInfo>()) {
        _currentSpeedModify = BlockingKind(*terrain);
        GetTerrainSolution(_currentSpeedModify);
    }
}

Configs::SPEED_TYPE PlayerHelper::BlockingKind(const TerrainInfo& touched) const {
    // A racer against a climb wall is on the wall until it leaves it, whatever else it touches:
    // the racer itself takes no other piece meanwhile. A non-climber switched in mid-climb
    // slides down the wall onto the ground before it; that touch must not hide the wall, or
    // the racer stands there on the wrong animal with no hint.
    const PlayerController* controller = _settings._controller.Get();
    if (controller && controller->IsClimbing) return Configs::SPEED_TYPE::CLIMB;
    return touched.SpeedModifyer();
}

// Repeats the advice without a new contact, from whatever is remembered.
void PlayerHelper::CheckEnviroment() {
    ForgetPassedObstacle();
    if (engine::GameObject* obstacle = _lastObstacle.Get()) CheckTerrain(obstacle);
    else GetTerrainSolution(_currentSpeedModify);
}

void PlayerHelper::GetTerrainSolution(Configs::SPEED_TYPE speedModify) {
    PlayerController* controller = _settings._controller.Get();
    if (!controller || !controller->IsEnable()) return;
    int best = 0;
    float bestSpeed = 0;
    for (size_t i = 0; i < _listModelStats.size(); ++i) {
        const float s = _listModelStats[i] ? _listModelStats[i]->GetGroundSpeed(speedModify) : 0.0f;
        // The strict comparison gives ties to the lower slot: speeds 4, 7, 7 pick slot 1. If no
        // animal has a speed above zero, slot 0 stands.
        if (s > bestSpeed) best = static_cast<int>(i), bestSpeed = s;
    }
    RegisterChange(best);
}

void PlayerHelper::GetObstacleSolution(Obstacle* obstacle) {
    _lastObstacle = obstacle->gameObject();
    // The first listed type the racer owns wins, so the list's order matters. With no match, the
    // obstacle is remembered but no new check starts.
    for (Configs::ANIMAL_TYPE type : obstacle->ListSuitableAnimal()) {
        const int slot = FindAnimalIndex(type);
        if (slot >= 0) {
            RegisterChange(slot);
            return;
        }
    }
}

int PlayerHelper::FindAnimalIndex(Configs::ANIMAL_TYPE animalType) const {
    for (size_t i = 0; i < _listModelStats.size(); ++i)
        if (_listModelStats[i] && _listModelStats[i]->Type() == animalType) return static_cast<int>(i);
    return -1;
}

void PlayerHelper::RegisterChange(int index) {
    // At most one check is pending, and each new piece of advice restarts the wait, even for the
    // same slot.
    StopAllRoutines();
    _targetIndex = index;
    PlayerController* controller = _settings._controller.Get();
    if (controller && index == controller->CurrentModelIndex()) {
        OnHideTutorialHand.Invoke();
        return;
    }
    StartRoutine(CheckStuck(index, UserData::CurrentLevel() < EARLY_LEVEL_LIMIT ? EARLY_STUCK_DURATION : STUCK_DURATION));
}

engine::Routine PlayerHelper::CheckStuck(int index, float duration) {
    const float startZ = _settings._controller ? _settings._controller->transform()->Position().z : 0.0f;
    co_await engine::WaitForSeconds(duration);
    // Fetched again because the racer may have gone during the wait.
    PlayerController* controller = _settings._controller.Get();
    if (!controller) co_return;
    // Net distance counts, in either direction: from z 20 to 20.6 is stuck, to 21.4 is not.
    if (std::abs(controller->transform()->Position().z - startZ) < STUCK_DISTANCE) {
        SetTarget(index);
        engine::Log::Info("player stuck");
    }
}

void PlayerHelper::SetTarget(int index) {
    // The player may have switched to the right animal during the wait.
    if (_settings._controller && index == _settings._controller->CurrentModelIndex()) OnHideTutorialHand.Invoke();
    else OnShowTutorialHand.Invoke(index);
}

void PlayerHelper::OnTeleport() {
    _lastObstacle = nullptr;
    CheckEnviroment();
}
