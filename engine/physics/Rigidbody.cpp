// Rigid body settings and the calls game code makes on a body. The Bullet body lives as long as
// the component; PhysicsWorld adds it to the dynamics world while the component is enabled.
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Below these speeds (m/s, rad/s) for a while a body may fall asleep.
constexpr float SLEEP_LINEAR = 0.05f;
constexpr float SLEEP_ANGULAR = 0.05f;

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
const char* NameOf(const Component* c) { return c->gameObject() ? c->gameObject()->Name().c_str() : "?"; }
}  // namespace

Rigidbody::Rigidbody() : _compound(std::make_unique<btCompoundShape>()) {
    btRigidBody::btRigidBodyConstructionInfo info(_mass, nullptr, _compound.get());
    _body = std::make_unique<btRigidBody>(info);
    _body->setUserPointer(this);
    _body->setSleepingThresholds(SLEEP_LINEAR, SLEEP_ANGULAR);
    ApplyMassProperties();
    SetAngularDrag(_angularDrag);
}

Rigidbody::~Rigidbody() {
    if (_world) _world->RemoveBody(this);
}

void Rigidbody::OnEnable() { Engine::Get().GetSubsystem<PhysicsWorld>().AddBody(this); }

void Rigidbody::OnDisable() {
    if (_world) _world->RemoveBody(this);
}

void Rigidbody::SetMass(float kilograms) {
    if (!std::isfinite(kilograms) || kilograms <= 0) {
        Log::Error("Rigidbody on '{}': mass {} must be positive; keeping {}", NameOf(this), kilograms, _mass);
        return;
    }
    _mass = kilograms;
    ApplyMassProperties();
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == _isKinematic) return;
    _isKinematic = kinematic;
    // Bullet keeps static and kinematic bodies in other lists than dynamic ones: re-add.
    Reinsert();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity == _useGravity) return;
    _useGravity = useGravity;
    ApplyMassProperties();
}

void Rigidbody::SetDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        Log::Error("Rigidbody on '{}': drag {} must not be negative; keeping {}", NameOf(this), perSecond, _drag);
        return;
    }
    _drag = perSecond;
    // Bullet scales velocity by (1 - damping)^dt each step; exp(-drag dt) needs 1 - exp(-drag).
    _body->setDamping(1 - std::exp(-_drag), 1 - std::exp(-_angularDrag));
}

void Rigidbody::SetAngularDrag(float perSecond) {
    if (!std::isfinite(perSecond) || perSecond < 0) {
        Log::Error("Rigidbody on '{}': angular drag {} must not be negative; keeping {}", NameOf(this), perSecond,
                   _angularDrag);
        return;
    }
    _angularDrag = perSecond;
    _body->setDamping(1 - std::exp(-_drag), 1 - std::exp(-_angularDrag));
}

void Rigidbody::SetConstraints(uint32_t flags) {
    _constraints = flags & FREEZE_ALL;
    ApplyFactors();
}

void Rigidbody::SetFreezeRotation(bool freeze) {
    SetConstraints(freeze ? (_constraints | FREEZE_ROTATION) : (_constraints & ~FREEZE_ROTATION));
}

glm::vec3 Rigidbody::Velocity() const { return ToGlm(_body->getLinearVelocity()); }

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    if (!Finite(velocity)) {
        Log::Error("Rigidbody on '{}': velocity ({}, {}, {}) is not finite; ignored", NameOf(this), velocity.x,
                   velocity.y, velocity.z);
        return;
    }
    _body->setLinearVelocity(ToBt(velocity) * _body->getLinearFactor());
    if (velocity != glm::vec3(0.0f)) WakeUp();
    QueueIfDetached();
}

glm::vec3 Rigidbody::AngularVelocity() const { return ToGlm(_body->getAngularVelocity()); }

void Rigidbody::SetAngularVelocity(const glm::vec3& radiansPerSecond) {
    if (!Finite(radiansPerSecond)) {
        Log::Error("Rigidbody on '{}': angular velocity is not finite; ignored", NameOf(this));
        return;
    }
    _body->setAngularVelocity(ToBt(radiansPerSecond) * _body->getAngularFactor());
    if (radiansPerSecond != glm::vec3(0.0f)) WakeUp();
    QueueIfDetached();
}

void Rigidbody::QueueIfDetached() {
    if (_world && !_inWorld) _world->QueueDetached(this);   // the step moves detached bodies only when asked
}

glm::vec3 Rigidbody::WorldCenterOfMass() const {
    if (_world) _world->FlushStructure();
    const Transform* t = transform();
    return t->Position() + t->Rotation() * _centerOfMass;
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    if (!Finite(position)) {
        Log::Error("Rigidbody on '{}': MovePosition target is not finite; ignored", NameOf(this));
        return;
    }
    _movePosition = position;
    _hasMovePosition = true;
    QueueIfDetached();
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    _moveRotation = glm::normalize(rotation);
    _hasMoveRotation = true;
    QueueIfDetached();
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    if (!Finite(force)) {
        Log::Error("Rigidbody on '{}': force ({}, {}, {}) is not finite; ignored", NameOf(this), force.x, force.y,
                   force.z);
        return;
    }
    switch (mode) {
        case ForceMode::Force: _force += force; break;
        case ForceMode::Acceleration: _acceleration += force; break;
        case ForceMode::Impulse: _impulse += force; break;
        case ForceMode::VelocityChange: _velocityChange += force; break;
    }
}

void Rigidbody::AddExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!(radius > 0) || !std::isfinite(force)) return;
    const glm::vec3 com = WorldCenterOfMass();   // also brings the body's colliders up to date
    // The blast reaches a body as soon as it reaches the body's surface: the distance is to the
    // nearest point of its solid colliders (to its centre of mass when it has none).
    float distance = std::numeric_limits<float>::infinity();
    for (const Collider* c : _members)
        if (c) distance = std::min(distance, glm::length(c->ClosestPoint(center) - center));
    if (std::isinf(distance)) distance = glm::length(com - center);
    if (!(distance < radius)) return;   // zero outside the radius (and at its edge)
    const float falloff = 1 - distance / radius;
    const glm::vec3 away = com - (center - glm::vec3(0, upwardsModifier, 0));
    const float length = glm::length(away);
    const glm::vec3 direction = length > 1e-6f ? away / length : glm::vec3(0, 1, 0);
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    if (!_inWorld || _isKinematic || !_sleepingAllowed) return;
    _body->setLinearVelocity(btVector3(0, 0, 0));
    _body->setAngularVelocity(btVector3(0, 0, 0));
    _body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_body->getActivationState() == ISLAND_SLEEPING) _body->activate(true);
    else _body->setDeactivationTime(0);
}

bool Rigidbody::IsSleeping() const { return _inWorld && _body->getActivationState() == ISLAND_SLEEPING; }

void Rigidbody::SetSleepingAllowed(bool allowed) {
    _sleepingAllowed = allowed;
    ApplyActivation();
}

void Rigidbody::ApplyMassProperties() {
    btVector3 inertia(0, 0, 0);
    if (!_isKinematic && _compound->getNumChildShapes() > 0) _compound->calculateLocalInertia(_mass, inertia);
    // Bullet's convention: a kinematic body has zero mass and the kinematic flag.
    _body->setMassProps(_isKinematic ? 0 : _mass, inertia);
    int flags = _body->getCollisionFlags();
    if (_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    else flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
    _body->setCollisionFlags(flags);
    const glm::vec3 gravity = _world ? _world->Gravity() : glm::vec3(0, -9.81f, 0);
    if (_useGravity && !_isKinematic) {
        _body->setFlags(_body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(ToBt(gravity));
    } else {
        _body->setFlags(_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        _body->setGravity(btVector3(0, 0, 0));
    }
    _body->updateInertiaTensor();
    ApplyFactors();
}

void Rigidbody::ApplyFactors() {
    const auto free = [this](uint32_t bit) { return (_constraints & bit) ? 0.0f : 1.0f; };
    const btVector3 linear(free(FREEZE_POSITION_X), free(FREEZE_POSITION_Y), free(FREEZE_POSITION_Z));
    const btVector3 angular(free(FREEZE_ROTATION_X), free(FREEZE_ROTATION_Y), free(FREEZE_ROTATION_Z));
    _body->setLinearFactor(linear);
    _body->setAngularFactor(angular);
    // Bullet's gyroscopic term turns a spinning body's axis; a body that cannot turn (a racer)
    // never spins, and the term cost a 3x3 solve per body and step.
    const int gyroscopic = BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
    _body->setFlags(FreezeRotation() ? _body->getFlags() & ~gyroscopic : _body->getFlags() | gyroscopic);
    _body->setLinearVelocity(_body->getLinearVelocity() * linear);
    _body->setAngularVelocity(_body->getAngularVelocity() * angular);
}

void Rigidbody::ApplyActivation() {
    if (!_inWorld) return;
    if (_isKinematic || !_sleepingAllowed) {
        _body->forceActivationState(DISABLE_DEACTIVATION);
    } else if (_body->getActivationState() == DISABLE_DEACTIVATION || _body->getActivationState() == ISLAND_SLEEPING) {
        _body->forceActivationState(ACTIVE_TAG);
        _body->setDeactivationTime(0);
    }
}

void Rigidbody::Reinsert() {
    const bool wasIn = _inWorld;
    if (wasIn) _world->ExtractBody(this);
    // No jump velocity from a pose set while the body was kinematic.
    _body->setInterpolationWorldTransform(_body->getWorldTransform());
    ApplyMassProperties();
    if (wasIn && !_world->StaysDetached(this)) _world->InsertBody(this);
    // A detached body (kinematic, no solid colliders) joins the world, or leaves it, at the next flush.
    else if (_world && !_inWorld) _world->MarkBodyDirty(this);
}

}  // namespace engine
