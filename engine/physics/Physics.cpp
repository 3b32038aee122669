// The Physics façade: forwards to the running engine's PhysicsWorld.
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up anew on each call, so no reference is kept here that could go stale.
PhysicsWorld& World() { return Engine::Get().GetSubsystem<PhysicsWorld>(); }
}  // namespace

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                      uint32_t layerMask) {
    return World().Raycast(origin, direction, maxDistance, &hit, layerMask);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, uint32_t layerMask) {
    // The caller wants only yes or no, so null replaces the hit record.
    return World().Raycast(origin, direction, maxDistance, nullptr, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            uint32_t layerMask) {
    return World().RaycastAll(origin, direction, maxDistance, layerMask);
}

glm::vec3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const glm::vec3& gravity) { World().SetGravity(gravity); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
// An index outside 0..31 reads as false, not ignored.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
// Pending shape and compound rebuilds run here too, before the poses are compared.
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
