// Collider registration with the physics world and the shared collider settings.
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : _object(std::make_unique<btCollisionObject>()) {}

// RemoveCollider clears _world, so a collider that was already disabled skips this. The derived
// part is gone by now, so the removal path must not call CreateShape, Volume or ResizeShape.
Collider::~Collider() {
    if (_world) _world->RemoveCollider(this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    // On a body, a solid collider is a child of the compound while a trigger has its own object,
    // so the switch needs a full rebuild.
    MarkShapeDirty();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center == _center) return;
    _center = center;
    // A resize in place would keep the body's old centre of mass, which depends on this offset.
    MarkShapeDirty();
}

void Collider::SetFriction(float friction) {
    // NaN would slip past the comparison, hence the isfinite test.
    if (!std::isfinite(friction) || friction < 0) {
        Log::Error("Collider on '{}': friction {} must not be negative; keeping {}",
                   gameObject() ? gameObject()->Name() : "?", friction, _friction);
        return;
    }
    _friction = friction;
    if (_world) _world->ApplySurface(this);
}

void Collider::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness) || bounciness < 0 || bounciness > 1) {
        Log::Error("Collider on '{}': bounciness {} must be in 0..1; keeping {}",
                   gameObject() ? gameObject()->Name() : "?", bounciness, _bounciness);
        return;
    }
    _bounciness = bounciness;
    if (_world) _world->ApplySurface(this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!_world) return nullptr;
    // Reparenting or a newly added body may have left _body out of date.
    _world->FlushAttachments();
    return _body;
}

void Collider::OnEnable() { Engine::Get().GetSubsystem<PhysicsWorld>().AddCollider(this); }

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(this);
}

bool Collider::ResizeShape(btCollisionShape&, const glm::vec3&) const { return false; }

void Collider::MarkShapeDirty() {
    // Nothing is lost outside the world: AddCollider marks the collider dirty on entry.
    if (_world) _world->MarkColliderDirty(this);
}

void Collider::MarkShapeResized() {
    if (_world) _world->MarkColliderResized(this);
}

}  // namespace engine
