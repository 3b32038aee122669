// Box shape for the physics world. Bullet keeps a collision margin inside boxes; it is shrunk for
// small boxes so that the outer size stays exactly `Size` times the scale.
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

// Our padded box emits Bullet's inline box functions here; at -O2 GCC flags one of them
// (btBoxShape::getPlane) with a false maybe-uninitialized warning inside Bullet's header.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#pragma GCC diagnostic pop

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PaddedShape.h"

namespace engine {

namespace {
constexpr float MIN_HALF_EXTENT = 1e-4f;   // a zero size becomes a 0.2 mm slab, not a degenerate box
constexpr float MAX_MARGIN = 0.04f;
}  // namespace

void BoxCollider::SetSize(const glm::vec3& size) {
    const bool valid = std::isfinite(size.x) && std::isfinite(size.y) && std::isfinite(size.z) && size.x >= 0 &&
                       size.y >= 0 && size.z >= 0;
    if (!valid) {
        Log::Error("BoxCollider on '{}': size ({}, {}, {}) must be finite and not negative; keeping ({}, {}, {})",
                   gameObject() ? gameObject()->Name() : "?", size.x, size.y, size.z, _size.x, _size.y, _size.z);
        return;
    }
    if (size == _size) return;
    _size = size;
    MarkShapeResized();
}

glm::vec3 BoxCollider::HalfExtents(const glm::vec3& scale) const {
    return glm::max(glm::abs(_size * scale) * 0.5f, glm::vec3(MIN_HALF_EXTENT));
}

float BoxCollider::MarginFor(const glm::vec3& half) { return std::min(MAX_MARGIN, std::min({half.x, half.y, half.z}) * 0.2f); }

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale) const {
    const glm::vec3 half = HalfExtents(scale);
    auto shape = std::make_unique<PaddedShape<btBoxShape>>(ToBt(half));
    shape->setMargin(MarginFor(half));
    return shape;
}

bool BoxCollider::ResizeShape(btCollisionShape& shape, const glm::vec3& scale) const {
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    auto& box = static_cast<btBoxShape&>(shape);
    const glm::vec3 half = HalfExtents(scale);
    const float margin = MarginFor(half);
    // Bullet keeps the margin inside the box: the core is the outer half extents less the margin.
    box.setMargin(margin);
    box.setImplicitShapeDimensions(ToBt(half) - btVector3(margin, margin, margin));
    return true;
}

glm::vec3 BoxCollider::ClosestPoint(const glm::vec3& point) const {
    const glm::mat4 m = transform()->LocalToWorldMatrix();
    const glm::vec3 local = glm::vec3(glm::inverse(m) * glm::vec4(point, 1.0f));
    const glm::vec3 half = glm::abs(_size) * 0.5f;
    return glm::vec3(m * glm::vec4(glm::clamp(local, Center() - half, Center() + half), 1.0f));
}

float BoxCollider::Volume(const glm::vec3& scale) const {
    const glm::vec3 s = glm::abs(_size * scale);
    return s.x * s.y * s.z;
}

}  // namespace engine
