// A capsule collider: a cylinder with hemispherical ends along one local axis (`Direction` 0 = x,
// 1 = y, 2 = z). `Height` is the full length including both caps; a height below twice the radius
// gives a sphere. The racer resizes its capsule whenever it changes animal.
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius);          // metres, > 0
    float Height() const { return _height; }
    void SetHeight(float height);          // metres, >= 0, caps included
    int Direction() const { return _direction; }
    void SetDirection(int axis);           // 0, 1 or 2
    glm::vec3 ClosestPoint(const glm::vec3& point) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const override;
    float Volume(const glm::vec3& scale) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace engine
