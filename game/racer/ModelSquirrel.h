// The gliding model: falls with a forward part, morphs its body between the walking (0) and the
// gliding (100) blend shape, and drops when it glides into something for five physics steps.
#pragma once
#include "racer/ModelBase.h"

namespace engine {
class BlendShapes;
}

class ModelSquirrel : public ModelBase {
public:
    static constexpr float WALK_WEIGHT = 0;
    static constexpr float FLY_WEIGHT = 100;
    static constexpr float DURATION = 0.3f;        // s of a blend
    static constexpr float FORWARD_RANGE = 0.1f;   // m
    static constexpr int BLOCK_THRESHOLD = 5;      // blocked scans before the drop
    const glm::vec3 DROP_VECTOR{0, -0.75f, 0.1f};

    glm::vec3 GetFallVelocityVector() const override;
    void ScanEnviroment() override;
    void CheckCustomAnimation() override;
    void SetAnimState(Configs::ANIM_STATE state) override;
    bool CheckForward() const;
    void AdjustBlendShape(float targetWeight);

    float CurrentWeight() const { return _currentWeight; }
    float TargetWeight() const { return _targetWeight; }
    int BlockFrameCount() const { return _blockFrameCount; }

    // The template's record: the base's, the body's blend shapes and the sensor.
    struct Settings : ModelBase::Settings {
        engine::Ref<engine::BlendShapes> _skinMesh;   // blend shape 0 is the glide shape
        engine::Ref<engine::Transform> _sensorPos;    // start of the forward ray
    };
    void Configure(const Settings& settings);

    void OnEnable() override;
    void FixedUpdate() override;

private:
    engine::Routine ChangeBlendShape();

    engine::Ref<engine::BlendShapes> _skinMesh;
    engine::Ref<engine::Transform> _sensorPos;

    float _currentWeight = 0;
    float _targetWeight = 0;
    engine::RoutineHandle _blendingShape;
    bool _isBlock = false;
    int _blockFrameCount = 0;
};
