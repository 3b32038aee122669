// The ordinary animal model: placement, stats, fall vector, the look at the ground ahead, turning,
// animation flags, appear/vanish tweens and the zoo skin.
#include "racer/ModelBase.h"

#include <algorithm>

#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "racer/ModelDataSO.h"
#include "racer/PlayerController.h"
#include "track/TerrainInfo.h"

namespace {
// Compares squared length, so vectors less than 1e-5 apart count as equal; rounding in a
// normalised direction then does not look like a new one.
bool SameVector(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

PlayerController* ModelBase::Controller() const { return _controller.Get(); }

void ModelBase::Configure(const Settings& settings) { _settings = settings; }

// Configure must have run first, because the stats are read here without a null check. A rival
// keeps _speedUpgraded at 0; that does no harm, since PlayerController returns a rival's base
// speed before it reaches this factor.
void ModelBase::InitModel(PlayerController* controller) {
    transform()->SetLocalPosition(_settings._modelStats->ModelPosition());
    _targetSize = _settings._modelStats->ModelSize();
    transform()->SetLocalScale(_targetSize);
    _controller = controller;
    _isEnable = false;
    _speedUpgraded = 0;
    _isEnableTransitionSFX = true;
    if (controller && controller->IsPlayer()) CheckMaterial();
}

void ModelBase::CheckMaterial() {
    const Configs::ANIMAL_TYPE type = _settings._modelStats->Type();
    const int level = Utils::GetAnimalLevel(type);   // clamped to the table's levels
    if (_settings._mesh)
        if (auto material = Utils::GetAnimalMaterial(type)) _settings._mesh->material = material->Clone();
    // The table holds percents and the racer multiplies by the result: an entry of 10 becomes 10 *
    // 0.01 + 1 = 1.1.
    _speedUpgraded = Configs::UPGRADE_STATS[static_cast<size_t>(level)] * 0.01f + 1.0f;
}

// The racer uses this as a direction without normalising it and multiplies it by its own speed, so
// its length matters as much as its sign.
glm::vec3 ModelBase::GetFallVelocityVector() const {
    return {0, _settings._modelStats->GetAirSpeed(Configs::AIR_SPEED::FALL) * _settings._modelStats->Mass(), 0};
}

// The ray follows the world's +Z, not the model's facing, so a model still turning looks down the
// track all the same. The method is not virtual: ScanEnviroment below calls this version even on a
// subclass that declares its own.
bool ModelBase::CheckForward() const {
    return engine::Physics::Raycast(transform()->Position(), {0, 0, 1}, FORWARD_CHECK_RANGE);
}

// Each early return leaves the racer with the speed and direction it already has; only suitable
// ground close below is reported.
void ModelBase::ScanEnviroment() {
    if (CheckForward()) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(transform()->Position() + SCAN_OFFSET, {0, -1, 0}, engine::Physics::INFINITE_DISTANCE, hit))
        return;
    // The ray starts 0.35 above the model's position, so the 0.45 limit accepts ground down to
    // just under 0.10 below that position. Anything deeper counts as a gap and not as the next
    // footing.
    if (hit.distance >= SCAN_MAX_DISTANCE) return;
    auto* terrain = hit.gameObject->GetComponent<TerrainInfo>();
    if (!terrain || terrain->SpeedModifyer() == Configs::SPEED_TYPE::WATER) return;
    if (PlayerController* c = Controller()) c->UpdateGroundSpeedModifyer(terrain, false);
}

void ModelBase::UpdateModelRotation(const glm::vec3& target) {
    const float length = glm::length(target);
    // A zero vector has no direction, and dividing by its length below would give NaN.
    if (length <= 0) return;
    if (SameVector(target / length, transform()->Forward())) return;
    // The old turn loops until it is stopped; left running, it would write the facing every frame
    // against the new one.
    if (_changeRotation) StopRoutine(_changeRotation);
    _changeRotation = StartRoutine(ChangeRotation(target));
}

// The target is taken by value because the routine outlives the caller's reference.
engine::Routine ModelBase::ChangeRotation(glm::vec3 targetDirection) {
    const glm::vec3 start = transform()->Forward();
    float elapsed = 0;
    co_await engine::NextFrame();
    float t = 0;
    // Never ends by itself: it keeps the model facing the target until the next turn replaces it.
    while (t <= 1) {
        elapsed += engine::Time::DeltaTime();
        t = std::clamp(elapsed / ROTATION_DURATION, 0.0f, 1.0f);
        const glm::vec3 facing = start + (targetDirection - start) * t;
        // The blend passes through zero when the turn is a full reversal: from (0,0,1) to (0,0,-1)
        // it is (0,0,0) at t = 0.5. Such a frame keeps the previous facing.
        if (glm::dot(facing, facing) > 1e-12f) transform()->SetForward(facing);
        co_await engine::NextFrame();
    }
}

void ModelBase::SetModelState(bool isEnable) {
    _isEnable = isEnable;
    Configs::ANIM_STATE state = isEnable ? Configs::ANIM_STATE::RUN : Configs::ANIM_STATE::IDLE;
    PlayerController* c = Controller();
    // Only the player's model celebrates; a rival that has finished goes to idle. IsFinishedRace
    // must therefore be set before the model is switched off.
    if (!isEnable && c && c->IsFinishedRace && c->IsPlayer()) state = Configs::ANIM_STATE::CELEBRATION;
    SetAnimState(state);
}

void ModelBase::SetAnimState(Configs::ANIM_STATE state) {
    if (_settings._animator) {
        // The old flag is cleared before the new one is set, so asking for the current state again
        // still ends with its flag on.
        _settings._animator->SetBool(Utils::GetAnimKey(_currentState), false);
        _settings._animator->SetBool(Utils::GetAnimKey(state), true);
    }
    _currentState = state;
}

void ModelBase::EnableModel(bool isEnable, std::function<void()> callBack) {
    const glm::vec3 target = isEnable ? _targetSize : glm::vec3(0.0f);
    // Needed for hiding too: the object stays active while it shrinks, and is switched off only
    // when the tween completes.
    gameObject()->SetActive(true);
    if (isEnable) {
        if (_settings._transformEffect) _settings._transformEffect->Play();
        _isEnableTransitionSFX = false;
    }
    // An unfinished vanish must not run on beside a new appearance, or its completion would switch
    // the shown model off.
    engine::Tweens::Kill(transform());
    if (isEnable && !_settings._isIgnoreCollisionBehavior) ScanEnviroment();
    engine::Ref<engine::GameObject> self(gameObject());
    engine::Tweens::Scale(transform(), target, Configs::TRANSFORM_DURATION)
        .OnComplete([self, isEnable, callBack = std::move(callBack)] {
            if (callBack) callBack();
            // The callback runs first and may destroy the object, so the reference is tested again
            // before use.
            if (!isEnable && self) self->SetActive(false);
        });
}

void ModelBase::OnDisable() { engine::Tweens::Kill(transform()); }
