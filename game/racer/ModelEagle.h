// The flying model: holds its sensor 1 to 1.75 above the ground, rises over what stands just
// ahead, glides down where the ground falls away, and steers the racer itself (it ignores the
// terrain-speed rule). Scans in every physics step while it is the running racer's model.
#pragma once
#include "engine/physics/RaycastHit.h"
#include "racer/ModelBase.h"

class ModelEagle : public ModelBase {
public:
    static constexpr float HEIGHT_RANGE = 1.0f;       // flying height of the sensor over the ground (m)
    static constexpr float FORWARD_RANGE = 0.25f;     // forward obstacle ray (m)
    static constexpr float HOOVE_THRESHOLD = 0.75f;   // tolerated height above HEIGHT_RANGE (m)

    glm::vec3 GetFallVelocityVector() const override { return {0, 0, 1}; }
    void ScanEnviroment() override;
    bool CheckForward() const;

    glm::vec3 Direction() const { return _direction; }
    float HooverError() const { return _hooverError; }

    // The template's record: the base's, and the sensor, the start of the rays.
    struct Settings : ModelBase::Settings {
        engine::Ref<engine::Transform> _sensorPos;
    };
    void Configure(const Settings& settings);

    void FixedUpdate() override;

private:
    glm::vec3 SensorPosition() const;

    engine::Ref<engine::Transform> _sensorPos;

    engine::RaycastHit _raycastHit;
    glm::vec3 _direction{0.0f};
    glm::vec3 _nextDirection{0.0f};
    float _hooverError = 0;
    const glm::vec3 _climbVector{0, 1, 0.35f};
    const glm::vec3 _dropVector{0, -1, 0.5f};
    const glm::vec3 _slopeUpVector{0, 0.35f, 0.95f};
    const glm::vec3 _slopDownVector{0, -0.35f, 0.95f};
};
