// The physics world: an engine subsystem that owns the Bullet dynamics world and every body and
// collider registered with it. Each fixed step (after every FixedUpdate) it
//   1. brings Bullet up to date: rebuilds changed shapes and bodies, pushes the poses of objects
//      whose Transform was moved by code, applies gathered forces;
//   2. steps Bullet by exactly the fixed delta (one internal step, no interpolation);
//   3. writes the poses of dynamic bodies back to their Transforms;
//   4. finds the touching collider pairs and delivers enter callbacks for new pairs, then exit
//      callbacks for ended pairs (OnCollisionEnter/Exit, OnTriggerEnter/Exit) to the components
//      of both objects, and of the objects of the bodies they belong to.
// Game code reaches it through the Physics façade (ray casts, gravity, the layer matrix).
// docs/physics.md states the contact rules.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/StaticRayIndex.h"

class btCollisionObject;
class btCollisionShape;
class btCollisionDispatcher;
struct btBroadphasePair;

namespace engine {

class Collider;
class Rigidbody;
struct RayFilter;

class PhysicsWorld : public Subsystem {
public:
    // A solid pair counts as touching while the shapes are closer than this (m); trigger pairs
    // only while they overlap.
    static constexpr float CONTACT_OFFSET = 0.01f;
    // Rays asked for an unlimited length are cast this far (m).
    static constexpr float MAX_RAY_DISTANCE = 10000.0f;

    PhysicsWorld();
    ~PhysicsWorld() override;

    int Order() const override { return -100; }   // before tweens, UI and rendering
    void OnFixedStep(double dt) override;

    glm::vec3 Gravity() const { return _gravity; }
    void SetGravity(const glm::vec3& gravity);     // m/s^2, default (0, -9.81, 0)

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    bool LayersCollide(int a, int b) const;

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                 uint32_t layerMask);
    std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                       uint32_t layerMask);
    // Pushes every Transform change into the world now (the step does it by itself).
    void SyncTransforms();

    int ColliderCount() const { return static_cast<int>(_colliders.size()); }
    int BodyCount() const { return static_cast<int>(_bodies.size()); }
    int TouchingPairCount() const { return static_cast<int>(_previous.size()); }

private:
    friend class Collider;
    friend class Rigidbody;
    friend struct RayFilter;
    struct Bullet;

    // One touching point between two colliders; `a` has the lower instance id.
    struct RawPoint {
        uint64_t idA, idB;
        uint32_t seq;           // collection order: keeps the sort deterministic
        Collider* a;
        Collider* b;
        bool trigger;
        glm::vec3 onA, onB;     // the point on each surface (m)
        glm::vec3 normal;       // unit, from b toward a
        float separation;       // m, negative while overlapping
        float impulse;          // solver impulse along the normal (N s)
    };
    struct Pair {
        uint64_t idA, idB;
        Collider* a;
        Collider* b;
        bool trigger;
        uint32_t first, count;  // range in _raw (valid for the current step only)
    };
    struct Event {
        bool enter;
        bool trigger;
        Ref<Collider> a, b;
        uint32_t first, count;
    };

    // Registration, called from the components' OnEnable / OnDisable and setters.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);
    void MarkColliderDirty(Collider* c);
    void MarkColliderResized(Collider* c);   // only the size or the scale changed
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void MarkBodyDirty(Rigidbody* b);
    void InsertBody(Rigidbody* b);
    void ExtractBody(Rigidbody* b);

    // Bringing Bullet up to date.
    void FlushStructure();                 // attachments, shapes, compounds
    void FlushAttachments();               // attachments only (cheap when nothing changed)
    void ResolveAttachments();
    void RebuildCollider(Collider* c);
    void RebuildCompound(Rigidbody* b);
    // A box that is its body's only shape (a debris piece shrinking under a scale tween) is
    // resized in place: the body keeps its broadphase pairs and contact manifolds, whose points on
    // the box move with its faces. Rebuilding it dropped every contact and found them again from
    // scratch, at several times the cost of the step, and a box resting on a box lost its contact
    // in every other step. False when the collider has to be rebuilt.
    bool ResizeInPlace(Collider* c);
    void MoveResizedContacts();            // the contact points on the boxes resized in this flush
    void SyncPoses();                      // Transforms moved by code, layers
    void SyncColliderPose(Collider* c);
    void SyncBodyPose(Rigidbody* b);
    Rigidbody* FindBody(const Collider* c) const;
    void PlaceStandalone(Collider* c, const glm::mat4& m);
    void ApplySurface(Collider* c);        // friction and bounciness onto the Bullet object
    void Teleport(Rigidbody* b, const glm::vec3& position, const glm::quat& rotation);
    void ApplyBodyInputs(Rigidbody* b);
    void WriteBack(Rigidbody* b);
    // A kinematic body without solid colliders collides with nothing and only code moves it, so it
    // stays out of Bullet's world (it cost an AABB update, a kinematic-state save and broadphase
    // work in every step). MovePosition / MoveRotation still place it at the step.
    bool StaysDetached(const Rigidbody* b) const;
    void MoveDetached(Rigidbody* b, double dt);
    // A detached body that needs the next step: a move or a velocity set, or one to zero.
    void QueueDetached(Rigidbody* b);
    void RemoveFromWorld(btCollisionObject* object);
    bool NeedsCollision(const btCollisionObject* a, const btCollisionObject* b) const;
    Collider* ResolveCollider(const btCollisionObject* object, int childIndex) const;
    int LayerOf(const btCollisionObject* object) const;

    // Contacts.
    // The narrow phase of one broadphase pair when we settle it ourselves (true): a pair of two
    // boxes of which one is a trigger only needs to know whether they overlap, which an exact
    // separating-axis test answers for a fraction of Bullet's box-box manifold. Overlaps found
    // this way are in _triggerOverlaps until CollectPairs reads them.
    bool NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher);
    void CollectPairs();
    void BuildEvents();
    void DeliverEvents();
    void DeliverSide(const Event& e, Collider* self, Collider* other, bool selfIsA);
    void FillCollision(const Event& e, Collider* self, Collider* other, bool selfIsA);
    void PurgePairs(const Collider* c);

    // What a ray sees changed (a step, a pose pushed by code, a collider or body added, removed,
    // rebuilt or re-attached): the remembered ray below no longer holds.
    void RaysChanged() { ++_rayRevision; }
    // A static collider joined or left Bullet's world, or its broadphase leaf may have grown.
    void StaticLeavesChanged() { _rayIndexDirty = true; }
    // The nearest hit of a ray found through _rayIndex and the bodies in the world, without
    // walking Bullet's trees. False when two candidates tie for nearest: which one the walk would
    // report depends on its order, so the caller walks.
    bool IndexedNearest(RayFilter& filter);

    std::unique_ptr<Bullet> _bt;
    // The last nearest-hit ray and its answer. The race camera's clearance cast and the race's
    // hidden check ask the same line in the same frame; between two changes of the world the
    // second is answered from here. The key is compared bit for bit. A layer assigned to a
    // GameObject by code reaches rays at the next step or collider change, as it reaches contacts.
    struct RayMemo {
        glm::vec3 origin{0.0f}, direction{0.0f};
        float maxDistance = 0;
        uint32_t mask = 0;
        uint64_t revision = 0;   // 0: empty
        bool found = false;
        RaycastHit hit;
    };
    RayMemo _rayMemo;
    StaticRayIndex _rayIndex;
    bool _rayIndexDirty = true;
    uint64_t _rayRevision = 1;
    glm::vec3 _gravity{0.0f, -9.81f, 0.0f};
    std::array<uint32_t, Layers::COUNT> _layerMatrix{};   // bit b of row a: layers a and b collide
    std::vector<Collider*> _colliders;                     // registered, in registration order
    std::vector<Rigidbody*> _bodies;
    std::vector<Rigidbody*> _worldBodies;                  // those in Bullet's world, in order of insertion
    std::vector<Rigidbody*> _detachedQueue;                // detached bodies the next step must visit
    std::vector<Rigidbody*> _detachedStep;                 // the queue taken by the current step
    std::vector<Collider*> _dirtyColliders;
    std::vector<Rigidbody*> _dirtyBodies;
    std::vector<Rigidbody*> _resizedBodies;                // resized in place in this flush
    bool _attachDirty = false;
    bool _filterDirty = false;
    uint64_t _hierarchyVersion = 0;
    std::vector<std::pair<Collider*, Collider*>> _triggerOverlaps;   // found by NearPair in this step
    std::vector<RawPoint> _raw;
    std::vector<Pair> _current, _previous;
    std::vector<Event> _events;
    Collision _scratch;                                    // reused for every collision callback
    // Shapes a compound may still point at until it is rebuilt in the current flush.
    std::vector<std::unique_ptr<btCollisionShape>> _graveyard;
};

}  // namespace engine
