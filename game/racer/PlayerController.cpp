// Moves one racer: target speed from animal and terrain, speed and direction ramps, the airborne
// rule, boost and spirit factors, and the physics step. Life cycle and the switch are in
// PlayerControllerLife.cpp, contacts in PlayerControllerContacts.cpp.
#include "racer/PlayerController.h"

#include <algorithm>

#include "core/CameraController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "racer/IAnimal.h"
#include "racer/IRaceContext.h"
#include "racer/ModelDataSO.h"
#include "track/TerrainInfo.h"

namespace {
bool SameVector(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
constexpr glm::vec3 WORLD_FORWARD{0, 0, 1};
}  // namespace

// _currentModel is handed out only while its owner reference still holds, so callers get nullptr,
// not a stale pointer, and must test for it.
IAnimal* PlayerController::CurrentModel() const { return _currentModelOwner ? _currentModel : nullptr; }

// Rivals run at the plain stat. The player's base speed is multiplied by the boost of the current
// slot and by the zoo upgrade: 2 * 1.2 * 1.1 = 2.64. Missing model or terrain gives 0.
float PlayerController::GetTotalGroundSpeed(const TerrainInfo* terrainInfo) const {
    IAnimal* model = CurrentModel();
    if (!model || !terrainInfo) return 0;
    const float base = model->ModelStats()->GetGroundSpeed(terrainInfo->SpeedModifyer());
    if (!IsPlayer()) return base;
    IRaceContext* race = IRaceContext::Find();
    const float boost = race ? race->GetBoostValue(_currentModelIndex) : 1.0f;
    return (base * boost) * model->SpeedUpgraded();
}

float PlayerController::GetTotalAirSpeed() const {
    IAnimal* model = CurrentModel();
    if (!model) return 0;
    const float base = model->ModelStats()->GetAirSpeed(Configs::AIR_SPEED::FORWARD);
    if (!IsPlayer()) return base;
    IRaceContext* race = IRaceContext::Find();
    const float boost = race ? race->GetBoostValue(_currentModelIndex) : 1.0f;
    return (base * boost) * model->SpeedUpgraded();
}

// Picks target speed, direction and terrain kind together, then starts both ramps. Flying models
// are turned away because they steer through UpdateAirSpeedModifyer. With isFall, speed and
// direction jump to their targets without a ramp.
void PlayerController::UpdateGroundSpeedModifyer(const TerrainInfo* terrainInfo, bool isFall) {
    IAnimal* model = CurrentModel();
    if (!_isEnable || !model || model->IsIgnoreCollisionBehavior() || _isClimbBoost) return;
    _currentCurve = &_settings.ACCELERATION_CURVE;
    glm::vec3 targetDirection;
    float directionDuration;
    bool snap = false;
    // Terrain counts only while the racer is grounded; a scan that reports ground to an airborne
    // racer still ends in the fall branch.
    if (terrainInfo && _isGrounded) {
        const Configs::SPEED_TYPE kind = terrainInfo->SpeedModifyer();
        _targetSpeed = GetTotalGroundSpeed(terrainInfo);
        CurrentSpeedModify = kind;
        if (_targetSpeed > 0) {
            targetDirection = terrainInfo->Forward();
            // On a wall the movement follows the terrain's direction, but the body is turned to
            // the world's forward.
            model->UpdateModelRotation(kind == Configs::SPEED_TYPE::CLIMB ? WORLD_FORWARD : terrainInfo->Forward());
        } else {
            // The animal cannot move here: it drops along its fall vector at once (wood holds it still).
            targetDirection = model->GetFallVelocityVector();
            _targetSpeed = kind == Configs::SPEED_TYPE::WOOD ? 0.0f : model->ModelStats()->Mass();
            model->UpdateModelRotation(WORLD_FORWARD);
            snap = true;
        }
        SetAudio(kind, false);
        directionDuration = Configs::ACCELERATION_TIME;
    } else {
        targetDirection = model->GetFallVelocityVector();
        _targetSpeed = model->ModelStats()->Mass();
        CurrentSpeedModify = Configs::SPEED_TYPE::NONE;
        model->UpdateModelRotation(WORLD_FORWARD);
        SetAudio(Configs::SPEED_TYPE::NONE, true);
        // Close to the ground the other curve is chosen, which also makes ChangeSpeed wait
        // LAND_DELAY before the ramp, unless the target speed is 0.
        if (!_isGrounded && CheckHeight() <= LAND_HEIGHT) _currentCurve = &_settings.DECELERATION_CURVE;
        directionDuration = AIR_DIRECTION_TIME;
    }
    // Speed goes before direction: a snapped direction computes _velocity from _speed at once and
    // would otherwise use the old speed.
    ChangeSpeed(Configs::ACCELERATION_TIME, isFall || snap);
    ChangeDirection(targetDirection, directionDuration, isFall || snap);
    // Comes last because the models choose their animation or body shape from the
    // CurrentSpeedModify set above.
    model->CheckCustomAnimation();
}

void PlayerController::UpdateAirSpeedModifyer(const glm::vec3& direction) {
    // Both values are set because a speed ramp still running reads _targetSpeed every frame and
    // would pull _speed back towards an old target.
    _speed = _targetSpeed = GetTotalAirSpeed();
    // Models call this in successive physics steps. Restarting the ramp for the same direction
    // each time would keep throwing away its progress.
    if (!SameVector(_targetDirection, direction)) ChangeDirection(direction, STEER_DIRECTION_TIME, false);
}

void PlayerController::ChangeSpeed(float duration, bool isSnap) {
    if (_changeSpeed) StopRoutine(_changeSpeed);
    // The snap path starts no routine, so the handle must not go on pointing at the stopped one.
    _changeSpeed = {};
    if (isSnap) {
        _speed = _targetSpeed;   // _velocity follows with the snapped direction change
        return;
    }
    const float delay = (_currentCurve == &_settings.ACCELERATION_CURVE || _targetSpeed == 0) ? 0.0f : LAND_DELAY;
    _changeSpeed = StartRoutine(ApplyChangeSpeed(duration, delay));
}

engine::Routine PlayerController::ApplyChangeSpeed(float duration, float delay) {
    const float startSpeed = _speed;
    float elapsed = 0;
    float percent = 0;
    if (delay > 0) co_await engine::WaitForSecondsRealtime(delay);
    co_await engine::NextFrame();
    // Never ends by itself: after the ramp it keeps re-applying the end value every frame.
    while (percent <= 1) {
        elapsed += engine::Time::DeltaTime();
        percent = std::clamp(elapsed / duration, 0.0f, 1.0f);
        // The curve shapes the ramp, and clamping keeps the speed between start and target even
        // where the curve overshoots: from 1 to 3, a blend of 0.5 gives 2.
        const float blend = std::clamp(_currentCurve->Evaluate(percent), 0.0f, 1.0f);
        _speed = startSpeed + (_targetSpeed - startSpeed) * blend;
        // Both ramps write this same product, so whichever runs later in a frame uses the newest
        // speed and direction.
        _velocity = _direction * _speed;
        co_await engine::NextFrame();
    }
}

void PlayerController::ChangeDirection(const glm::vec3& target, float duration, bool isSnap) {
    if (_changeDirection) StopRoutine(_changeDirection);
    _changeDirection = {};
    // Stored at once, before the ramp has moved _direction, so that UpdateAirSpeedModifyer and
    // CheckFallVector compare with where the racer is heading and not with where it is now.
    _targetDirection = target;
    if (isSnap) {
        _direction = target;
        _velocity = target * _speed;
        return;
    }
    _changeDirection = StartRoutine(ApplyChangeDirection(target, duration));
}

engine::Routine PlayerController::ApplyChangeDirection(glm::vec3 target, float duration) {
    const glm::vec3 start = _direction;
    float elapsed = 0;
    co_await engine::NextFrame();
    float t = 0;
    // t is clamped to 1, so the loop runs until ChangeDirection stops it. After the turn it still
    // recomputes _velocity each frame, which is how a speed set directly by UpdateAirSpeedModifyer
    // reaches the body.
    while (t <= 1) {
        elapsed += engine::Time::DeltaTime();
        t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        _direction = start + (target - start) * t;
        _velocity = _direction * _speed;
        co_await engine::NextFrame();
    }
}

float PlayerController::CheckHeight() const {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->Position(), {0, -1, 0}, engine::Physics::INFINITE_DISTANCE, hit)) return 0;
    return hit.distance;
}

// Puts an airborne racer back on its model's fall vector when it is heading elsewhere. The null
// terrain selects the fall branch, and the speed and direction ramp there without a snap.
void PlayerController::CheckFallVector() {
    IAnimal* model = CurrentModel();
    if (!model) return;
    const glm::vec3 fall = model->GetFallVelocityVector();
    engine::Log::Info("Check Fall Vector {0} ({1}, {2}, {3}) ({4}, {5}, {6})", _isGrounded, _targetDirection.x,
                      _targetDirection.y, _targetDirection.z, fall.x, fall.y, fall.z);
    if (!_isGrounded && !SameVector(_targetDirection, fall)) {
        engine::Log::Info("Success fully stop bug");
        UpdateGroundSpeedModifyer(nullptr, false);
    }
}

void PlayerController::SetBoost(bool isBoost) {
    _isBoost = isBoost;
    if (isBoost) {
        if (_settings._windEffect) _settings._windEffect->Play();
        if (_settings._trailEffect) _settings._trailEffect->gameObject()->SetActive(true);
        return;
    }
    if (CameraController* camera = CameraController::Instance()) camera->StopShake();
    if (_settings._windEffect) _settings._windEffect->Stop();
    if (_settings._trailEffect) _settings._trailEffect->gameObject()->SetActive(false);
}

void PlayerController::MoveBody() {
    if (!_body) return;
    if (!_isBoost) {
        _body->SetVelocity(_velocity * _petMultiplier);
        return;
    }
    _body->SetVelocity(_velocity * BOOST_VALUE);   // the spirit factor does not stack with the boost
    if (!IsPlayer()) return;
    // The trail follows rises but not descents, and sideways movement is dropped: a direction of
    // (0, -0.35, 0.95) becomes (0, 0, 0.95).
    _targetTrailDirection = {0, std::clamp(_direction.y, 0.0f, 1.0f), _direction.z};
    if (_settings._trailEffect && !SameVector(_targetDirection, glm::vec3(0.0f)) && glm::dot(_targetTrailDirection, _targetTrailDirection) > 1e-12f)
        _settings._trailEffect->SetForward(_targetTrailDirection);
}

// Takes the driver's orders: first the switch of animal, then the boost.
void PlayerController::Drive(const RacerControl& control) {
    _control = control;
    if (_control.wantedSlot != RacerControl::NO_SWITCH) {
        const int slot = _control.wantedSlot;
        // The request is used up before the switch runs, so the stored control no longer asks for
        // it during the switch or afterwards.
        _control.wantedSlot = RacerControl::NO_SWITCH;
        UpdateModelIndex(slot, false);
    }
    // Acts only on a change; a held boost would otherwise restart its effects on each call.
    if (_control.boost != _isBoost) SetBoost(_control.boost);
}

// The ramps compute _velocity per frame, and the body receives it only here, in the physics step.
// A racer that is not enabled gets no velocity from this method, not even zero.
void PlayerController::FixedUpdate() {
    if (_isEnable) MoveBody();
}
