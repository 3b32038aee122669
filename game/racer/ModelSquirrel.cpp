// The gliding model: glide fall vector, the drop after gliding into something, and the blend
// between the walking and gliding body shapes.
#include "racer/ModelSquirrel.h"

#include <algorithm>

#include "engine/anim/BlendShapes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "racer/ModelDataSO.h"
#include "racer/PlayerController.h"

void ModelSquirrel::Configure(const Settings& settings) {
    ModelBase::Configure(settings);
    _skinMesh = settings._skinMesh;
    _sensorPos = settings._sensorPos;
}

glm::vec3 ModelSquirrel::GetFallVelocityVector() const {
    return {0, _settings._modelStats->GetAirSpeed(Configs::AIR_SPEED::FALL) * _settings._modelStats->Mass(),
            _settings._modelStats->GetAirSpeed(Configs::AIR_SPEED::FORWARD)};
}

bool ModelSquirrel::CheckForward() const {
    const glm::vec3 origin = _sensorPos ? _sensorPos->Position() : transform()->Position();
    return engine::Physics::Raycast(origin, {0, 0, 1}, FORWARD_RANGE);
}

void ModelSquirrel::ScanEnviroment() {
    PlayerController* c = Controller();
    if (!c) return;
    if (c->IsGrounded() && !c->IsClimbing) return;
    _isBlock = CheckForward();
    // The drop is for a squirrel gliding into something. A climbing squirrel's ray may see the
    // very wall it climbs (just after the switch, before the body turns up the wall); dropping
    // then pressed it into the wall's foot for good, still climbing at no speed.
    if (_isBlock && !c->IsClimbing) {
        // Not reset by the drop: every further blocked scan repeats the (idempotent) steering call.
        if (++_blockFrameCount >= BLOCK_THRESHOLD) c->UpdateAirSpeedModifyer(DROP_VECTOR);
    } else {
        _blockFrameCount = 0;
    }
}

void ModelSquirrel::CheckCustomAnimation() {
    PlayerController* c = Controller();
    if (c && c->IsFinishedRace) {
        AdjustBlendShape(WALK_WEIGHT);
        return;
    }
    if (!_isEnable || !c) return;
    if (c->CurrentSpeedModify == Configs::SPEED_TYPE::NONE || !c->IsGrounded()) AdjustBlendShape(FLY_WEIGHT);
    else AdjustBlendShape(WALK_WEIGHT);
}

void ModelSquirrel::SetAnimState(Configs::ANIM_STATE state) {
    ModelBase::SetAnimState(state);
    CheckCustomAnimation();
}

void ModelSquirrel::AdjustBlendShape(float targetWeight) {
    if (targetWeight == _targetWeight || targetWeight == _currentWeight) return;
    _targetWeight = targetWeight;
    PlayerController* c = Controller();
    if (c && c->IsPlayer()) engine::Log::Info("Blending {0} {1}", _targetWeight, _currentWeight);
    if (_blendingShape) StopRoutine(_blendingShape);
    if (!gameObject()->activeInHierarchy()) return;   // an inactive model cannot run the blend
    _blendingShape = StartRoutine(ChangeBlendShape());
}

engine::Routine ModelSquirrel::ChangeBlendShape() {
    const float start = _currentWeight;
    float elapsed = 0;
    co_await engine::NextFrame();
    while (true) {
        elapsed += engine::Time::DeltaTime();
        const float t = std::clamp(elapsed / DURATION, 0.0f, 1.0f);
        _currentWeight = start + (_targetWeight - start) * t;
        if (_skinMesh) _skinMesh->SetBlendShapeWeight(0, _currentWeight);
        if (t >= 1) {
            _currentWeight = _targetWeight;
            if (_skinMesh) _skinMesh->SetBlendShapeWeight(0, _targetWeight);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void ModelSquirrel::OnEnable() {
    _isBlock = false;
    _blockFrameCount = 0;
    if (Controller()) ScanEnviroment();
}

void ModelSquirrel::FixedUpdate() {
    if (_isEnable) ScanEnviroment();
}
