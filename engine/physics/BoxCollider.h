// A box collider: `Size` (metres, before the object's scale) around `Center`.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    glm::vec3 Size() const { return _size; }
    // Full edge lengths in metres; negative or non-finite values are refused with an error.
    void SetSize(const glm::vec3& size);
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;
    bool ResizeShape(btCollisionShape& shape, const glm::vec3& scale) const override;

private:
    glm::vec3 HalfExtents(const glm::vec3& scale) const;   // outer half extents at that scale (m)
    static float MarginFor(const glm::vec3& half);         // Bullet's margin, shrunk for small boxes

    glm::vec3 _size{1.0f};
};

}  // namespace engine
