// Result of a ray cast: where the nearest solid (non-trigger) collider was hit.
#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct RaycastHit {
    glm::vec3 point{0.0f};             // world hit position (m)
    glm::vec3 normal{0.0f};            // unit surface normal at the hit, facing the ray's origin side
    float distance = 0;                // from the ray's origin to `point` (m)
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the hit collider's object
    Rigidbody* rigidbody = nullptr;    // the body the collider belongs to; nullptr if static
};

}  // namespace engine
