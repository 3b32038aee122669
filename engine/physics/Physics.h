// The physics queries and settings game code calls: ray casts, gravity and the layer collision
// matrix. All calls go to the running Engine's PhysicsWorld (created on first use).
#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

struct Physics {
    static constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
    // The default mask of ray casts: every layer but IGNORE_RAYCAST and RACER.
    static constexpr uint32_t DEFAULT_RAYCAST_LAYERS =
        ALL_LAYERS & ~Layers::Mask(Layers::IGNORE_RAYCAST) & ~Layers::Mask(Layers::RACER);
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // Nearest solid collider on a layer of `layerMask` along the ray. Trigger colliders are never
    // hit; a ray that starts inside a collider does not hit that collider. `direction` need not
    // be unit length (a zero direction hits nothing); an infinite `maxDistance` is cast
    // PhysicsWorld::MAX_RAY_DISTANCE far.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit,
                        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = INFINITE_DISTANCE,
                        uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);
    // Every solid collider along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                              float maxDistance = INFINITE_DISTANCE,
                                              uint32_t layerMask = DEFAULT_RAYCAST_LAYERS);

    static glm::vec3 Gravity();
    static void SetGravity(const glm::vec3& gravity);
    // Layers `a` and `b` (0..31) stop (ignore = true) or resume colliding, from the next step.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Pushes Transforms moved by code into the world now; steps and ray casts of later steps
    // do it by themselves.
    static void SyncTransforms();
};

}  // namespace engine
