// The zoo's walker: the joystick (or the keys) give a wished direction; each physics step the
// used direction eases toward it by critically damped smoothing (0.15 s), the body's velocity
// follows it at SPEED and the visible model turns to face it. The very first drag of the scene
// only takes the direction over; lifting the finger stops the body and keeps the direction.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class Rigidbody;
class Transform;
}  // namespace engine

class ZooPlayer : public engine::Component {
public:
    static constexpr float SPEED = 0.75f;          // world units per second at full deflection
    static constexpr float SMOOTH_TIME = 0.15f;    // s, the direction's smoothing time

    // Joystick direction normalised to length 1 (x right, y forward = +z).
    void UpdateVelocity(float x, float y);
    void StopMove();

    glm::vec3 TargetDirection() const { return _targetDirection; }
    glm::vec3 CurrentDirection() const { return _currentDirection; }
    // Where the walker holds what it throws (world), and the way it faces.
    glm::vec3 HandPosition() const;
    glm::quat FacingRotation() const;

    void Awake() override;         // takes the rigid body on the same object
    void FixedUpdate() override;   // the steering step (before the physics step)

    // What the zoo's builder makes for the walker, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::Animator> _animator;   // bool "IsRun" (optional: the body may have none)
        engine::Ref<engine::Transform> _model;     // the visible body, turned to face the movement
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
    engine::Ref<engine::Rigidbody> _body;
    glm::vec3 _targetDirection{0};
    glm::vec3 _currentDirection{0};
    glm::vec3 _smoothVelocity{0.5f, 0.5f, 0};
};
