// Collider registration with the physics world and the shared collider settings.
#include "engine/physics/Collider.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::Collider() : _object(std::make_unique<btCollisionObject>()) {}

Collider::~Collider() {
    if (_world) _world->RemoveCollider(this);
}

void Collider::SetTrigger(bool isTrigger) {
    if (isTrigger == _isTrigger) return;
    _isTrigger = isTrigger;
    MarkShapeDirty();
}

void Collider::SetCenter(const glm::vec3& center) {
    if (center == _center) return;
    _center = center;
    MarkShapeDirty();
}

Rigidbody* Collider::AttachedRigidbody() const {
    if (!_world) return nullptr;
    _world->FlushAttachments();
    return _body;
}

void Collider::OnEnable() { Engine::Get().GetSubsystem<PhysicsWorld>().AddCollider(this); }

void Collider::OnDisable() {
    if (_world) _world->RemoveCollider(this);
}

void Collider::MarkShapeDirty() {
    if (_world) _world->MarkColliderDirty(this);
}

}  // namespace engine
