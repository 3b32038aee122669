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

// Keeping the follow target in sight. While solid colliders on `layers` come between the camera
// and the centre of the target's collider, now or where both are heading within `lookAhead`
// seconds, the camera rises over them; when rising by `maxLift` is not enough it also pulls in
// toward the target, in front of them. Where the target is heading: along its body's velocity,
// down onto the first collider on `groundLayers` below that point (so a drop ahead is seen
// before the target falls), and not through what lies on its way. It rises over `riseTime` and
// settles back over `settleTime` (seconds to close ~63 % of the gap) once it has not been needed
// for `holdTime`, on top of the follow damping. While the view is clear a step casts one ray for
// now, and three for a look-ahead sample every 35 ms of game time (the two taken in turn).
struct ClearView {
    uint32_t layers = 0;          // 0 = off
    uint32_t groundLayers = 0;    // 0 = the target is taken to keep its height
    float lookAhead = 0.5f;       // s; samples at half of it and all of it
    float maxLift = 5.0f;         // m above the follow position
    float minDistance = 0.5f;     // m, horizontal, from the target: the nearest it pulls in
    float margin = 0.35f;         // m of clear space kept over a blocking edge
    float riseTime = 0.08f;       // s
    float holdTime = 0.5f;        // s the correction is kept after it is last needed, before it settles
    float settleTime = 0.6f;      // s
    // While corrected, the aim keeps the target where it sits on screen, tilted up if need be so
    // that where it will be in `aheadSeconds` (at its speed, at its height) stays below the top
    // margin, never so far that the target comes within the bottom margin; when the two do not
    // fit, the view widens up to maxHalfFieldOfView. Angles in degrees; halfFieldOfView is half
    // the vertical view of the camera this one drives (with the clear view on, this camera
    // sets that view: fieldOfView is not used).
    float aheadSeconds = 2.0f;
    float halfFieldOfView = 30.0f;
    float maxHalfFieldOfView = 42.0f;
    float topMargin = 8.0f;
    float bottomMargin = 13.0f;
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
    ClearView clearView;

    // Moves towards the targets by `dt` seconds of damping (the first update after enabling snaps).
    void UpdateState(float dt);
    CameraState State() const;   // the pose after the last update, without noise
    // The shake to add at `time` (seconds of noise clock): position offset (camera axes, metres)
    // and rotation (degrees of pitch, yaw, roll).
    void NoiseAt(double time, glm::vec3& positionOffset, glm::vec3& rotationDegrees) const;

    // The clear-view correction now in use: metres of rise, and the fraction (0..1) of the
    // horizontal follow distance taken off.
    float ClearLift() const { return _lift; }
    float ClearPullIn() const { return _pullIn; }

    long ActivationSerial() const { return _activationSerial; }
    bool IsLive() const { return _live; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class CameraBrain;
    long _activationSerial = 0;   // order of enabling, for priority ties
    bool _snapNext = true;
    bool _live = false;           // set by the brain

    // The share of the gap an exponential damping of `damping` seconds closes in `dt` (1 = snap).
    static float DampFactor(float damping, float dt);

    struct Clearance {
        float lift = 0;     // m
        float pullIn = 0;   // fraction of the horizontal distance
    };
    // What the view from the follow position `base` to the target's centre `centre` needs.
    Clearance Needed(const glm::vec3& base, const glm::vec3& centre) const;
    void UpdateClearance(const Transform& target, float dt, bool snap);
    glm::vec3 ClearedPosition(const glm::vec3& targetPosition) const;
    // The aim from the cleared position that keeps the target's centre as far below (or above)
    // the middle of the view as it is from the follow position, turned like `aim`.
    glm::vec3 KeepTargetOnScreen(const glm::vec3& aim);

    glm::vec3 _followPosition{0.0f};   // the damped follow position, before the clear-view correction
    glm::vec3 _targetCentre{0.0f};     // the follow target's centre at the last update
    glm::vec3 _targetVelocity{0.0f};   // and its body's velocity
    float _clearHalfView = 0;          // degrees: half the vertical view the clear view asks for
    float _lift = 0;
    float _pullIn = 0;
    Clearance _held;                   // the largest correction needed within the hold time
    Clearance _sampleNeed[2];          // what the two look-ahead samples needed when last taken
    unsigned _sampleTurn = 0;
    float _sampleClock = 0;            // s since the last look-ahead sample
    float _liftHeld = 0, _pullInHeld = 0;   // s left of each hold
    Ref<Transform> _clearTarget;       // the target the two references below belong to
    Ref<class Collider> _targetCollider;
    Ref<class Rigidbody> _targetBody;
};

}  // namespace engine
