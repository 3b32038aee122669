// Base of the collider components (BoxCollider, CapsuleCollider). A collider takes part in the
// physics world while its component is enabled and its object active; disabling it (SetEnabled,
// SetActive on the object or a parent, Destroy) removes it from the world at once, without exit
// callbacks (docs/physics.md). Colliders on an object with a Rigidbody, or on its children, are
// parts of that body; colliders with no body above them are static. A trigger collider never
// pushes anything: it only reports OnTriggerEnter/Exit. The collider's layer is its object's layer.
// Size, centre and trigger changes take effect at the next physics step (or ray cast).
#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool isTrigger);
    // Offset of the shape's centre in the object's local space (scaled with the object), metres.
    glm::vec3 Center() const { return _center; }
    void SetCenter(const glm::vec3& center);
    // The point of the collider's volume nearest to `point` (world space, metres): `point` itself
    // when it lies inside. Exact unless the object is scaled unevenly, where the nearest point is
    // taken in the object's own frame.
    virtual glm::vec3 ClosestPoint(const glm::vec3& point) const = 0;
    // Surface: a touching pair uses the product of both sides' values (Bullet's rule). A body's
    // solid colliders share one surface: the lowest friction and the highest bounciness among them.
    // A body whose velocity code sets in every step while gravity presses it onto the ground loses
    // up to friction * g * dt of speed per step; racers use friction 0.
    float Friction() const { return _friction; }
    void SetFriction(float friction);            // >= 0, default 0.5
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);        // 0..1, default 0
    // The body this collider is part of, or nullptr while it is static or out of the world.
    Rigidbody* AttachedRigidbody() const;
    // True while the collider is registered with the physics world (enabled and active).
    bool InWorld() const { return _world != nullptr; }

    bool WantsUpdate() const override { return false; }
    void OnEnable() override;
    void OnDisable() override;

protected:
    // Builds the shape for the given absolute world scale of the object.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale) const = 0;
    // Volume of the shape at that scale (m^3); weights the body's centre of mass.
    virtual float Volume(const glm::vec3& scale) const = 0;
    // Resizes `shape` (made by CreateShape) for the given scale in place; false when this kind of
    // shape is rebuilt instead.
    virtual bool ResizeShape(btCollisionShape& shape, const glm::vec3& scale) const;
    // Call after changing a dimension: the shape is rebuilt before the next step or ray cast.
    void MarkShapeDirty();
    // Call after changing only a size: a body's own box is then resized in place and keeps its
    // contacts (see PhysicsWorld::ResizeInPlace); anything else is rebuilt as with MarkShapeDirty.
    void MarkShapeResized();

private:
    friend class PhysicsWorld;
    enum class Mode { None, Static, Trigger, Member };

    PhysicsWorld* _world = nullptr;     // set while registered
    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    float _friction = 0.5f;
    float _bounciness = 0.0f;

    // World-side state, owned here and driven by PhysicsWorld.
    Rigidbody* _body = nullptr;         // resolved attachment (nearest registered body above)
    Mode _mode = Mode::None;            // how the collider is present in the dynamics world
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;   // the standalone object (Static or Trigger mode)
    Rigidbody* _memberOf = nullptr;     // body whose compound holds the shape (Member mode)
    int _memberIndex = -1;              // child index in that compound
    bool _dirty = true;                 // shape or mode must be rebuilt
    bool _resizeOnly = false;           // ... and only because the size or the scale changed
    bool _queued = false;               // in the world's dirty list
    glm::mat4 _lastMatrix{0.0f};        // object's local-to-world matrix at the last sync
    uint64_t _matrixStamp = 0;          // Transform::CurrentPoseStamp() when _lastMatrix was taken
    glm::vec3 _builtScale{1.0f};        // scale baked into _shape
    glm::vec3 _memberPosition{0.0f};    // Member mode: child offset from the body's object (m)
    glm::quat _memberRotation{1, 0, 0, 0};
    int _layer = 0;                     // layer the object had at the last sync
};

}  // namespace engine
