#include "zoo/ZooPlayer.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr float HAND_HEIGHT = 0.18f;   // world units above the walker's feet

// Vectors count as equal closer than this (squared distance), as everywhere in the game.
bool Same(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// The usual critically damped spring toward `target` (the smooth-damp of game engines), per axis.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const glm::vec3 change = current - target;
    const glm::vec3 temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    glm::vec3 output = target + (change + temp) * exp;
    // No overshoot past the target on any axis.
    for (int i = 0; i < 3; ++i) {
        if ((target[i] - current[i] > 0.0f) == (output[i] > target[i])) {
            output[i] = target[i];
            velocity[i] = (output[i] - target[i]) / dt;
        }
    }
    return output;
}

}  // namespace

void ZooPlayer::Configure(const Settings& settings) { _settings = settings; }

void ZooPlayer::Awake() { _body = GetComponent<engine::Rigidbody>(); }

void ZooPlayer::UpdateVelocity(float x, float y) {
    _targetDirection = {x, 0, y};
    if (!Same(_targetDirection, _currentDirection) && _settings._animator) _settings._animator->SetBool("IsRun", true);
}

void ZooPlayer::StopMove() {
    if (_body) _body->SetVelocity({0, 0, 0});
    if (_settings._animator) _settings._animator->SetBool("IsRun", false);
    _targetDirection = _currentDirection;
}

void ZooPlayer::FixedUpdate() {
    if (Same(_currentDirection, _targetDirection)) return;
    if (Same(_currentDirection, glm::vec3(0))) {
        _currentDirection = _targetDirection;   // the first drag of the scene only takes the direction
        return;
    }
    _currentDirection = SmoothDamp(_currentDirection, _targetDirection, _smoothVelocity, SMOOTH_TIME, engine::Time::FixedDeltaTime());
    if (_body) {
        // Only the horizontal velocity is the walker's: gravity keeps its own axis.
        const float fall = _body->Velocity().y;
        _body->SetVelocity({_currentDirection.x * SPEED, fall, _currentDirection.z * SPEED});
    }
    if (_settings._model) {
        const glm::vec3 flat{_currentDirection.x, 0, _currentDirection.z};
        if (glm::dot(flat, flat) > 1e-8f) _settings._model->SetForward(flat);
    }
}

glm::vec3 ZooPlayer::HandPosition() const { return transform()->Position() + glm::vec3(0, HAND_HEIGHT, 0); }

glm::quat ZooPlayer::FacingRotation() const { return _settings._model ? _settings._model->Rotation() : transform()->Rotation(); }
