// The model of an ordinary ground animal, and the base of the special models: places and scales
// the model under its racer, answers the stats, falls straight down, looks at the ground ahead
// when shown, turns to face the direction of travel, drives the animation flags, and takes the
// zoo skin and speed for the player's racer.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "racer/IAnimal.h"

namespace engine {
class Animator;
class ParticleSystem;
class MeshRenderer;
}

class ModelBase : public engine::Component, public IAnimal {
public:
    // Length of the forward check ray and offset of the downward scan ray (m).
    static constexpr float FORWARD_CHECK_RANGE = 0.66f;
    static constexpr glm::vec3 SCAN_OFFSET{0.0f, 0.35f, 0.65f};
    static constexpr float SCAN_MAX_DISTANCE = 0.45f;
    static constexpr float ROTATION_DURATION = 0.3f;   // s of a turn

    bool IsIgnoreCollisionBehavior() const final { return _settings._isIgnoreCollisionBehavior; }
    engine::Transform* ObjTransform() const final { return transform(); }
    const ModelDataSO* ModelStats() const final { return _settings._modelStats.get(); }
    float SpeedUpgraded() const final { return _speedUpgraded; }
    bool IsEnableTransitionSFX() const final { return _isEnableTransitionSFX; }
    void GetSpeedModifyer() final {}

    void InitModel(PlayerController* controller) override;
    glm::vec3 GetFallVelocityVector() const override;
    void ScanEnviroment() override;
    void CheckMaterial() override;
    void UpdateModelRotation(const glm::vec3& target) override;
    void SetModelState(bool isEnable) override;
    void SetAnimState(Configs::ANIM_STATE state) override;
    void EnableModel(bool isEnable, std::function<void()> callBack) override;
    void CheckCustomAnimation() override {}

    // Something stands within FORWARD_CHECK_RANGE ahead of the model.
    bool CheckForward() const;

    bool IsEnable() const { return _isEnable; }
    Configs::ANIM_STATE CurrentState() const { return _currentState; }
    PlayerController* Controller() const;

    // What the model's template gives it, handed over once (Configure) before it wakes. The eagle
    // and the squirrel take a longer record with their sensor.
    struct Settings {
        engine::Ref<engine::Animator> _animator;
        bool _isIgnoreCollisionBehavior = false;
        std::shared_ptr<const ModelDataSO> _modelStats;
        engine::Ref<engine::ParticleSystem> _transformEffect;   // optional
        engine::Ref<engine::MeshRenderer> _mesh;                 // receives the zoo-level material
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    void OnDisable() override;   // kills the model's tweens (its routines stop with it)

protected:
    engine::Routine ChangeRotation(glm::vec3 targetDirection);

    Settings _settings;
    engine::Ref<PlayerController> _controller;
    Configs::ANIM_STATE _currentState = Configs::ANIM_STATE::IDLE;
    bool _isEnable = false;            // the current model of a running racer
    glm::vec3 _targetSize{1.0f};       // full scale; ModelSize after InitModel
    float _speedUpgraded = 0;
    bool _isEnableTransitionSFX = true;
    engine::RoutineHandle _changeRotation;
};
