// A camera placement that a CameraBrain can make live: it follows a target at an offset and/or
// aims at a target, each with optional damping, and carries a shake (noise) that the brain adds to
// the output when this camera is live. The virtual camera moves its own object; without a follow
// target it stays where it is placed, without a look-at target it keeps its own rotation.
// Among enabled virtual cameras the brain picks the highest priority; ties go to the one enabled
// most recently.
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;

// Shake per unit of VirtualCamera::noiseAmplitude: smooth random motion in the camera's own axes.
struct NoiseProfile {
    glm::vec3 position{0.06f, 0.06f, 0.03f};   // metres along right, up, forward
    glm::vec3 rotation{0.8f, 0.8f, 0.4f};      // degrees of pitch, yaw, roll
};

struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 0.0f;   // degrees; 0 = leave the camera's own
};

class VirtualCamera : public Component {
public:
    bool WantsUpdate() const override { return false; }

    int priority = 10;
    Ref<Transform> follow;
    glm::vec3 followOffset{0.0f, 3.0f, -6.0f};   // metres from the follow target
    bool offsetInTargetSpace = false;             // true: the offset turns with the target
    Ref<Transform> lookAt;
    glm::vec3 lookAtOffset{0.0f};                 // metres, world axes, added to the look-at target
    float positionDamping = 0.0f;                 // seconds to close ~63 % of the gap; 0 = rigid
    float rotationDamping = 0.0f;                 // same for the aim
    float fieldOfView = 0.0f;                     // degrees; 0 = leave the camera's own
    float noiseAmplitude = 0.0f;                  // shake gain (0 = still), times the profile
    float noiseFrequency = 8.0f;                  // Hz of the shake motion
    NoiseProfile noiseProfile;

    // Moves towards the targets by `dt` seconds of damping (the first update after enabling snaps).
    void UpdateState(float dt);
    CameraState State() const;   // the pose after the last update, without noise
    // The shake to add at `time` (seconds of noise clock): position offset (camera axes, metres)
    // and rotation (degrees of pitch, yaw, roll).
    void NoiseAt(double time, glm::vec3& positionOffset, glm::vec3& rotationDegrees) const;

    long ActivationSerial() const { return _activationSerial; }
    bool IsLive() const { return _live; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    long _activationSerial = 0;   // order of enabling, for priority ties
    bool _snapNext = true;
    bool _live = false;           // set by the brain
};

}  // namespace engine
