// What the racer stands on and what blocks it: the list of touched terrain pieces and the grounded
// flag, obstacles broken or waited at, climb walls with the hop over their top edge, and the
// teleport onto a wall's top. The physics world sends no exit for a collider that is disabled or
// destroyed, so every place that disables the racer's collider clears the list itself.
#include "racer/PlayerController.h"

#include <algorithm>

#include "core/CameraController.h"
#include "core/SFXManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/tween/Tweens.h"
#include "racer/IAnimal.h"
#include "racer/IPlayerHelper.h"
#include "racer/ModelDataSO.h"
#include "track/ObstacleDebris.h"
#include "track/TerrainInfo.h"

ObstacleDebris* PlayerController::PendingObstacle() const { return _pendingObstacle.Get(); }

TerrainInfo* PlayerController::LastContact() const {
    for (auto it = _listContact.rbegin(); it != _listContact.rend(); ++it)
        if (TerrainInfo* t = it->Get()) return t;   // a piece destroyed with its level reads as gone
    return nullptr;
}

void PlayerController::StopMotionRoutines() {
    if (_changeDirection) StopRoutine(_changeDirection);
    if (_changeSpeed) StopRoutine(_changeSpeed);
    if (_climbSupportBoost) StopRoutine(_climbSupportBoost);
    _changeDirection = _changeSpeed = _climbSupportBoost = {};
}

void PlayerController::BreakObstacle(ObstacleDebris* debris) {
    if (IsPlayer()) {
        SFXManager::Play(Configs::SOUND_INDEX::OBSTACLE_DESTROY);
        if (CameraController* camera = CameraController::Instance())
            camera->ShakeCamera(CameraController::SHAKE_DURATION, CameraController::SHAKE_INTENSITY);
    }
    debris->TriggerObstacle();
}

void PlayerController::CheckEnviroment() {
    if (!_isEnable) return;
    IAnimal* model = CurrentModel();
    if (ObstacleDebris* pending = _pendingObstacle.Get(); pending && model && model->ModelStats()->TriggerObstacle()) {
        BreakObstacle(pending);
        _pendingObstacle.Reset();
    }
    if (_isClimbBoost || IsClimbing) return;
    // Grounded with an empty list (just after a reset or a cancelled teleport): no piece to read,
    // so the airborne targets apply until the next touch.
    UpdateGroundSpeedModifyer(_isGrounded ? LastContact() : nullptr, false);
}

void PlayerController::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (auto* debris = other->GetComponent<ObstacleDebris>()) {
        if (IsPlayer()) engine::Log::Info("Hit Log");
        IAnimal* model = CurrentModel();
        if (model && model->ModelStats()->TriggerObstacle()) BreakObstacle(debris);
        else _pendingObstacle = debris;   // held by its collider until an animal that breaks it is chosen
        return;
    }
    auto* terrain = other->GetComponent<TerrainInfo>();
    if (!terrain || IsClimbing) return;
    if (terrain->SpeedModifyer() == Configs::SPEED_TYPE::CLIMB) {
        if (IsOnWallTop(collision, *terrain)) {
            // Standing on the top face is not climbing: a non-climber would get climb speed 0,
            // press straight down into the top and never leave. The climb ends on the mark.
            if (_collider) _collider->SetEnabled(false);
            TeleportPlayer(terrain->TeleportPosition());
            return;
        }
        IsClimbing = true;
    }
    if (terrain->SpeedModifyer() == Configs::SPEED_TYPE::WATER && CheckWaterSlope()) return;
    const bool wasGrounded = _isGrounded;
    AddContactTerrain(terrain);
    // A landing snaps speed and direction to the piece; a touch while grounded ramps.
    UpdateGroundSpeedModifyer(terrain, !wasGrounded);
}

bool PlayerController::IsOnWallTop(const engine::Collision& collision, const TerrainInfo& wall) {
    // The wall's forward axis is its climbing direction, so the top face's normal is that axis;
    // a face touch has a normal across it. Contact normals point from the wall toward the racer.
    for (const engine::ContactPoint& contact : collision.contacts)
        if (glm::dot(contact.normal, wall.Forward()) < WALL_TOP_NORMAL_DOT) return false;
    return !collision.contacts.empty();
}

void PlayerController::OnCollisionExit(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    if (auto* terrain = collision.gameObject->GetComponent<TerrainInfo>()) RemoveContactTerrain(terrain);
}

void PlayerController::AddContactTerrain(TerrainInfo* terrainInfo) {
    for (const auto& t : _listContact)
        if (t == terrainInfo) return;
    _listContact.emplace_back(terrainInfo);
    UpdateGrounded(true);
}

void PlayerController::RemoveContactTerrain(TerrainInfo* terrainInfo) {
    auto it = std::find_if(_listContact.begin(), _listContact.end(), [&](const auto& t) { return t == terrainInfo; });
    if (it == _listContact.end()) return;
    _listContact.erase(it);
    std::erase_if(_listContact, [](const auto& t) { return !t; });
    if (terrainInfo->SpeedModifyer() == Configs::SPEED_TYPE::CLIMB) {
        IAnimal* model = CurrentModel();
        const bool ignores = model && model->IsIgnoreCollisionBehavior();
        if (!ignores && IsClimbing) {
            // Over the top edge or off the wall: the hop takes over.
            StopAllRoutines();
            _changeSpeed = _changeDirection = _climbSupportBoost = {};
            _isClimbBoost = false;
            ClimbSupportBoost();
            IsClimbing = false;
            CurrentSpeedModify = Configs::SPEED_TYPE::NONE;
            UpdateGrounded(false);
            return;
        }
        if (ignores) {
            IsClimbing = false;
            CurrentSpeedModify = Configs::SPEED_TYPE::NONE;
        }
    }
    UpdateGrounded(true);
}

void PlayerController::UpdateGrounded(bool isUpdateSpeed) {
    if (!_listContact.empty()) {
        _isGrounded = true;
        UpdateGroundSpeedModifyer(LastContact(), false);
        return;
    }
    _isGrounded = false;
    if (isUpdateSpeed) UpdateGroundSpeedModifyer(nullptr, false);
}

bool PlayerController::CheckWaterSlope() const {
    TerrainInfo* last = LastContact();
    return last && last->SpeedModifyer() == Configs::SPEED_TYPE::SLOPE;
}

void PlayerController::ClimbSupportBoost() {
    if (_isClimbBoost) return;   // a hop already runs
    StopMotionRoutines();
    _isClimbBoost = true;
    _climbSupportBoost = StartRoutine(ApplyClimbSupportBoost(CLIMB_HOP_FORCE));
}

engine::Routine PlayerController::ApplyClimbSupportBoost(float force) {
    if (IAnimal* model = CurrentModel()) model->CheckCustomAnimation();
    // No routine runs meanwhile: the racer keeps its wall velocity and ignores terrain updates.
    co_await engine::WaitForSeconds(CLIMB_HOP_WAIT);
    _direction = {0, 0.75f, 0.65f};
    _speed = force;
    _velocity = _direction * force;
    _targetSpeed = force;
    _isClimbBoost = false;
    _climbSupportBoost = {};
    CheckEnviroment();
}

void PlayerController::TeleportPlayer(const glm::vec3& target) {
    IsClimbing = false;
    StopMotionRoutines();
    _isClimbBoost = false;
    _listContact.clear();   // the collider is off: no exits will come (the grounded flag is kept)
    if (_playerHelper) _playerHelper->OnTeleport();
    engine::Ref<PlayerController> self(this);
    engine::Tweens::Move(transform(), {_settings._startPos.x, target.y, target.z}, TELEPORT_DURATION).OnComplete([self] {
        PlayerController* racer = self.Get();
        if (!racer) return;
        if (racer->_collider) racer->_collider->SetEnabled(true);
        racer->UpdateGrounded(true);
        racer->CheckEnviroment();
    });
}
