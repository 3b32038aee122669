// What a collision callback receives: the other collider, its object and body, the touching
// points, and how hard the two met. Values describe the pair as seen from the receiver.
#pragma once
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
    glm::vec3 point{0.0f};         // world position on the other collider's surface (m)
    glm::vec3 normal{0.0f};        // unit, pointing from the other collider toward the receiver
    float separation = 0;          // signed distance (m); negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;       // the other collider
    GameObject* gameObject = nullptr;   // the other collider's object
    Rigidbody* rigidbody = nullptr;     // the body the other collider belongs to; nullptr if static
    // Touching points found in the step that began the contact; empty for an exit.
    std::vector<ContactPoint> contacts;
    // Receiver's velocity minus the other's (m/s): at the start of the step for an enter, after
    // the step for an exit. A body falling at 5 m/s onto the ground reads (0, -5, 0).
    glm::vec3 relativeVelocity{0.0f};
    // Impulse the contact solver applied to the receiver in that step (N s); zero for an exit
    // and for triggers.
    glm::vec3 impulse{0.0f};
};

}  // namespace engine
