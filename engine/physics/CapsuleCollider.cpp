// Capsule shape for the physics world. Bullet's capsule takes the distance between the cap
// centres; ours takes the full height, like the racer's model stats do.
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PaddedShape.h"

namespace engine {

namespace {
// Keeps a capsule scaled to nothing from getting a zero radius.
constexpr float MIN_RADIUS = 1e-4f;

struct Dimensions {
    float radius;     // scaled radius (m)
    float cylinder;   // scaled distance between the cap centres (m)
};

Dimensions Scaled(float radius, float height, int axis, const glm::vec3& scale) {
    const glm::vec3 s = glm::abs(scale);
    const float axial = s[axis];
    // The cross-section must stay round, so the larger of the two cross scales wins. Radius 0.5,
    // height 2 along y and scale (1, 2, 3) give r = 1.5 and cylinder 4 - 3 = 1; with y scale 1 the
    // cylinder clamps to 0, a sphere.
    const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = std::max(radius * radial, MIN_RADIUS);
    return {r, std::max(height * axial - 2 * r, 0.0f)};
}
}  // namespace

void CapsuleCollider::SetRadius(float radius) {
    // NaN passes a plain <= 0 test, so finiteness is checked as well.
    if (!std::isfinite(radius) || radius <= 0) {
        Log::Error("CapsuleCollider on '{}': radius {} must be positive; keeping {}",
                   gameObject() ? gameObject()->Name() : "?", radius, _radius);
        return;
    }
    if (radius == _radius) return;
    _radius = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    // Zero is accepted, unlike for the radius: Scaled then yields a sphere.
    if (!std::isfinite(height) || height < 0) {
        Log::Error("CapsuleCollider on '{}': height {} must not be negative; keeping {}",
                   gameObject() ? gameObject()->Name() : "?", height, _height);
        return;
    }
    if (height == _height) return;
    _height = height;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    // The range matters beyond the shape choice, since the value indexes scale components and
    // matrix columns.
    if (axis < 0 || axis > 2) {
        Log::Error("CapsuleCollider on '{}': direction {} must be 0 (x), 1 (y) or 2 (z); keeping {}",
                   gameObject() ? gameObject()->Name() : "?", axis, _direction);
        return;
    }
    if (axis == _direction) return;
    _direction = axis;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale) const {
    const Dimensions d = Scaled(_radius, _height, _direction, scale);
    // Bullet has a separate capsule class for each axis, so a new direction needs a new shape.
    switch (_direction) {
        case 0: return std::make_unique<PaddedShape<btCapsuleShapeX>>(d.radius, d.cylinder);
        case 2: return std::make_unique<PaddedShape<btCapsuleShapeZ>>(d.radius, d.cylinder);
        default: return std::make_unique<PaddedShape<btCapsuleShape>>(d.radius, d.cylinder);
    }
}

glm::vec3 CapsuleCollider::ClosestPoint(const glm::vec3& point) const {
    const glm::mat4 m = transform()->LocalToWorldMatrix();
    const Dimensions d = Scaled(_radius, _height, _direction, ScaleOf(m));
    const glm::vec3 centre = glm::vec3(m * glm::vec4(Center(), 1.0f));
    const glm::vec3 column = glm::vec3(m[_direction]);
    const float length = glm::length(column);
    // When the axis has collapsed, the cylinder is 0 for any ordinary height, so the fallback
    // direction has no effect.
    const glm::vec3 axis = length > 1e-12f ? column / length : glm::vec3(0, 1, 0);
    // Projects the point onto the core segment, stopping at the cap centres.
    const float along = std::clamp(glm::dot(point - centre, axis), -d.cylinder * 0.5f, d.cylinder * 0.5f);
    const glm::vec3 core = centre + axis * along;
    const glm::vec3 out = point - core;
    const float away = glm::length(out);
    // A point inside is its own closest point. This also avoids dividing by zero on the core
    // itself, as the radius is at least MIN_RADIUS.
    return away <= d.radius ? point : core + out * (d.radius / away);
}

float CapsuleCollider::Volume(const glm::vec3& scale) const {
    const Dimensions d = Scaled(_radius, _height, _direction, scale);
    const float pi = glm::pi<float>();
    // The two caps together make one full sphere, added to the cylinder between them.
    return pi * d.radius * d.radius * d.cylinder + 4.0f / 3.0f * pi * d.radius * d.radius * d.radius;
}

}  // namespace engine
