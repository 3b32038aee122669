// Bullet shapes whose bounding boxes are padded by the contact distance (internal to
// engine/physics). Bullet tests the exact bounds of a compound's child shapes before it looks for
// contacts, so without padding a body resting at zero separation (a racer whose velocity code sets
// in every step, skimming the ground) loses its contact every few steps and sinks a little each
// time. Padded bounds stay conservative; the narrow phase still decides what touches.
#pragma once
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace engine {

template <class Shape>
class PaddedShape : public Shape {
public:
    static constexpr btScalar PADDING = 0.02f;   // m, Bullet's default contact breaking distance
    using Shape::Shape;
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        Shape::getAabb(t, aabbMin, aabbMax);
        const btVector3 pad(PADDING, PADDING, PADDING);
        aabbMin -= pad;
        aabbMax += pad;
    }
};

}  // namespace engine
