/*
 * Finds a racer's middle in world space and tells whether track geometry stands between a point
 * and the camera.
 */
#include "core/RaceView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"

namespace RaceView {

glm::vec3 RacerCentre(const engine::Transform& racer) {
    const engine::Collider* collider = racer.gameObject()->GetComponent<engine::Collider>();
    return collider ? racer.TransformPoint(collider->Center()) : racer.Position();
}

bool IsHidden(const glm::vec3& camera, const glm::vec3& point) {
    const glm::vec3 toCamera = camera - point;
    const float distance = glm::length(toCamera);
    // A camera practically on the point leaves no usable ray direction, so the point counts as
    // visible.
    if (!(distance > 1e-4f)) return false;
    return engine::Physics::Raycast(point, toCamera, distance, engine::Layers::Mask(engine::Layers::TRACK));
}

}  // namespace RaceView
