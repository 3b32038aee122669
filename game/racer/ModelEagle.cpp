// The flying model's scans: forward obstacle ray, then the height over the ground picks one of
// five flight directions, handed to the racer's air steering.
#include "racer/ModelEagle.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "racer/PlayerController.h"

namespace {
bool SameVector(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}
}  // namespace

// The base keeps only its own part of the record, so the sensor is stored here. Configure is not
// virtual: called through a ModelBase it would leave the sensor unset, and the rays would start at
// the model's own position.
void ModelEagle::Configure(const Settings& settings) {
    ModelBase::Configure(settings);
    _sensorPos = settings._sensorPos;
}

glm::vec3 ModelEagle::SensorPosition() const {
    return _sensorPos ? _sensorPos->Position() : transform()->Position();
}

bool ModelEagle::CheckForward() const {
    return engine::Physics::Raycast(SensorPosition(), {0, 0, 1}, FORWARD_RANGE);
}

void ModelEagle::ScanEnviroment() {
    PlayerController* c = Controller();
    if (!c) return;
    if (CheckForward()) {
        // While the way ahead stays blocked, the climb is sent once and not again in every physics
        // step.
        if (!SameVector(_direction, _climbVector)) {
            _direction = _climbVector;
            c->UpdateAirSpeedModifyer(_climbVector);
        }
        return;
    }
    glm::vec3 next = _slopDownVector;   // nothing below: glide down
    if (engine::Physics::Raycast(SensorPosition(), {0, -1, 0}, engine::Physics::INFINITE_DISTANCE, _raycastHit)) {
        // Error against the flying height of 1. Distance 1.4 gives 0.4, level flight; 2.0 gives
        // 1.0, glide down; 2.5 gives 1.5, drop; 0.7 gives -0.3, rise gently; 0.4 gives -0.6,
        // climb.
        const float e = _raycastHit.distance - HEIGHT_RANGE;
        _hooverError = e;
        if (e >= 0 && e <= HOOVE_THRESHOLD) next = {0, 0, 1};
        else if (e > HOOVE_THRESHOLD && e < 1.25f) next = _slopDownVector;
        else if (e >= 1.25f) next = _dropVector;
        else if (e > -0.5f) next = _slopeUpVector;
        else next = _climbVector;
    }
    _nextDirection = _direction = next;
    // Sent in every unblocked step, even when unchanged: the racer refreshes its speed each time
    // but starts a new turn only for a new direction.
    c->UpdateAirSpeedModifyer(next);
}

void ModelEagle::FixedUpdate() {
    if (_isEnable) ScanEnviroment();
}
