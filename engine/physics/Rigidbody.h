// A rigid body: makes its object (with the colliders on it and on its children) move under
// physics. Dynamic bodies are moved by gravity, forces, velocities and contacts, and their pose
// is written back to the Transform after every physics step; kinematic bodies move only when code
// moves them (MovePosition, or the Transform) and push dynamic bodies without being pushed.
// A velocity set in FixedUpdate is the velocity the body moves with in the physics step that
// follows. Setting the Transform of a body teleports it at the next step (velocity is kept).
// Units: kg, m, s, N; angles in radians for angular velocity.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,            // N, spread over the next step (uses the mass)
    Acceleration,     // m/s^2, spread over the next step (ignores the mass)
    Impulse,          // N s, applied at once at the next step (uses the mass)
    VelocityChange,   // m/s, applied at once at the next step (ignores the mass)
};

// Bit flags freezing motion along world axes.
enum RigidbodyConstraints : uint32_t {
    FREEZE_NONE = 0,
    FREEZE_POSITION_X = 1u << 0,
    FREEZE_POSITION_Y = 1u << 1,
    FREEZE_POSITION_Z = 1u << 2,
    FREEZE_ROTATION_X = 1u << 3,
    FREEZE_ROTATION_Y = 1u << 4,
    FREEZE_ROTATION_Z = 1u << 5,
    FREEZE_POSITION = FREEZE_POSITION_X | FREEZE_POSITION_Y | FREEZE_POSITION_Z,
    FREEZE_ROTATION = FREEZE_ROTATION_X | FREEZE_ROTATION_Y | FREEZE_ROTATION_Z,
    FREEZE_ALL = FREEZE_POSITION | FREEZE_ROTATION,
};

class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return _mass; }
    void SetMass(float kilograms);             // > 0; other values are refused with an error
    bool IsKinematic() const { return _isKinematic; }
    void SetKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool useGravity);
    // Linear drag in 1/s: without other forces the speed decays as exp(-drag t). Default 0.
    float Drag() const { return _drag; }
    void SetDrag(float perSecond);
    float AngularDrag() const { return _angularDrag; }   // 1/s, default 0.05
    void SetAngularDrag(float perSecond);

    uint32_t Constraints() const { return _constraints; }
    void SetConstraints(uint32_t flags);      // RigidbodyConstraints bits
    bool FreezeRotation() const { return (_constraints & FREEZE_ROTATION) == FREEZE_ROTATION; }
    void SetFreezeRotation(bool freeze);

    // Velocity of the centre of mass (m/s). Frozen axes read and stay 0.
    glm::vec3 Velocity() const;
    void SetVelocity(const glm::vec3& velocity);
    glm::vec3 AngularVelocity() const;        // rad/s, world axes
    void SetAngularVelocity(const glm::vec3& radiansPerSecond);

    // World position of the centre of mass: the volume-weighted centre of the body's solid
    // colliders (the object's origin while it has none).
    glm::vec3 WorldCenterOfMass() const;

    // Moves the body to `position` in the next step. A kinematic body sweeps there (it gets the
    // velocity that covers the distance in one step, so it pushes what it meets); a dynamic body
    // is placed there.
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    // Forces are gathered and applied in the next physics step; kinematic bodies ignore them.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // A push away from `center` with strength force * (1 - d / radius), where d is the distance
    // from `center` to the nearest point of the body's solid colliders (0 when `center` lies
    // inside one; the centre of mass for a body without colliders); nothing when d >= radius.
    // The push points from `center` moved down by `upwardsModifier` to the centre of mass (0:
    // straight away from the centre, no extra lift). Applied at the centre of mass (no torque).
    void AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Sleeping: an idle body stops being simulated until something wakes it (a touch, a force, a
    // velocity set, WakeUp). Racers turn sleeping off so they are simulated in every step.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool SleepingAllowed() const { return _sleepingAllowed; }
    void SetSleepingAllowed(bool allowed);

    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void ApplyMassProperties();        // mass, inertia, kinematic flags on the Bullet body
    void ApplyFactors();               // constraints -> linear/angular factors
    void QueueIfDetached();            // a detached body that code moved or set going joins the next step
    void ApplyActivation();            // sleeping rules
    void Reinsert();                   // re-adds the Bullet body after a flag change

    PhysicsWorld* _world = nullptr;    // set while registered
    float _mass = 1;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0;
    float _angularDrag = 0.05f;
    uint32_t _constraints = FREEZE_NONE;
    bool _sleepingAllowed = true;

    // World-side state, owned here and driven by PhysicsWorld.
    std::unique_ptr<btCompoundShape> _compound;
    std::unique_ptr<btRigidBody> _body;
    std::vector<Collider*> _members;           // index = compound child index; nullptr once removed
    bool _direct = false;                      // the Bullet body has its one member's shape, not _compound
    glm::vec3 _centerOfMass{0.0f};             // in the object's rotated frame, relative to its origin (m)
    bool _inWorld = false;                     // the Bullet body is in the dynamics world
    bool _compoundDirty = true;
    bool _queued = false;                      // in the world's dirty-body list
    bool _detachedQueued = false;              // in the world's queue of detached bodies to step
    bool _resized = false;                     // its box was resized in place in this flush
    glm::vec3 _resizeRatio{1.0f};              // new / old half extents of that box
    bool _hasWrittenPose = false;
    glm::vec3 _writtenPosition{0.0f};          // Transform pose after the last write-back
    glm::quat _writtenRotation{1, 0, 0, 0};
    int _layer = 0;
    glm::vec3 _preStepVelocity{0.0f};
    bool _hasMovePosition = false, _hasMoveRotation = false;
    bool _moved = false;                       // a kinematic move was applied in this step
    glm::vec3 _movePosition{0.0f};
    glm::quat _moveRotation{1, 0, 0, 0};
    glm::vec3 _force{0.0f}, _acceleration{0.0f}, _impulse{0.0f}, _velocityChange{0.0f};
};

}  // namespace engine
