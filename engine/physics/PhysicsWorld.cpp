// PhysicsWorld: registration of bodies and colliders, keeping Bullet in step with the scene, and
// the fixed step itself. Contacts are in PhysicsWorldContacts.cpp, ray casts in
// PhysicsWorldQueries.cpp.
//
// Structural changes (a collider enabled, resized or made a trigger; a body added) only mark
// things dirty; FlushStructure rebuilds them before the next step or query, so a builder that
// adds several colliders to one body pays for one compound rebuild.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
constexpr float CHILD_OFFSET_TOLERANCE = 1e-4f;   // m; below this a child collider has not moved on its body
constexpr float BROADPHASE_PREDICTION = 1.0f;     // of a leaf's half size, stretched along its motion
}  // namespace

PhysicsWorld::PhysicsWorld() : _bt(std::make_unique<Bullet>(this)) {
    _layerMatrix.fill(0xFFFFFFFFu);
    IgnoreLayerCollision(Layers::RACER, Layers::RACER, true);
    IgnoreLayerCollision(Layers::SENSOR, Layers::RACER, true);
    IgnoreLayerCollision(Layers::SENSOR, Layers::SENSOR, true);
    _filterDirty = false;
    _bt->world.setGravity(ToBt(_gravity));
    // Static objects sleep and are never moved by Bullet; we refresh their bounds when code
    // moves them, so Bullet need not recompute every bound in every step.
    _bt->world.setForceUpdateAllAabbs(false);
    // A racer moves about 0.15 m a step, three times the broadphase tree's fat margin, so its
    // leaf was re-inserted (and re-collided with the tree) in every step. Stretching the leaf
    // ahead along the motion by a quarter of its size lets it stay put for a few steps. Only the pairs
    // the narrow phase looks at change, never what touches.
    _bt->broadphase.m_prediction = BROADPHASE_PREDICTION;
    _bt->world.getPairCache()->setOverlapFilterCallback(&_bt->filter);
    _hierarchyVersion = Transform::HierarchyVersion();
}

PhysicsWorld::~PhysicsWorld() {
    // Components outliving the world (not expected: the engine destroys objects first) are
    // detached so that they never reach back into freed Bullet objects.
    for (Collider* c : _colliders) {
        if (c->_mode == Collider::Mode::Static || c->_mode == Collider::Mode::Trigger)
            _bt->world.removeCollisionObject(c->_object.get());
        c->_mode = Collider::Mode::None;
        c->_memberOf = nullptr;
        c->_body = nullptr;
        c->_world = nullptr;
        c->_queued = false;
    }
    for (Rigidbody* b : _bodies) {
        if (b->_inWorld) ExtractBody(b);
        b->_members.clear();
        b->_world = nullptr;
        b->_queued = false;
    }
}

// ---- Settings -------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
    _gravity = gravity;
    _bt->world.setGravity(ToBt(gravity));   // reaches every body that uses gravity
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) {
        Log::Error("Physics::IgnoreLayerCollision: layers {} and {} must be in 0..{}", a, b, Layers::COUNT - 1);
        return;
    }
    if (ignore) {
        _layerMatrix[a] &= ~Layers::Mask(b);
        _layerMatrix[b] &= ~Layers::Mask(a);
    } else {
        _layerMatrix[a] |= Layers::Mask(b);
        _layerMatrix[b] |= Layers::Mask(a);
    }
    _filterDirty = true;   // existing pairs are re-examined before the next step
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) return false;
    return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (!Layers::IsValid(a) || !Layers::IsValid(b)) return true;
    return (_layerMatrix[a] & Layers::Mask(b)) != 0;
}

// ---- Registration ---------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(const Collider* c) const {
    for (const Transform* t = c->transform(); t; t = t->Parent())
        for (const auto& component : t->gameObject()->Components())
            if (auto* r = dynamic_cast<Rigidbody*>(component.get()); r && r->_world == this) return r;
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider* c) {
    RaysChanged();
    if (c->_world) return;
    c->_world = this;
    c->_mode = Collider::Mode::None;
    c->_body = FindBody(c);
    _colliders.push_back(c);
    MarkColliderDirty(c);
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    RaysChanged();
    if (c->_world != this) return;
    if (c->_mode == Collider::Mode::Static || c->_mode == Collider::Mode::Trigger) {
        RemoveFromWorld(c->_object.get());
        if (c->_mode == Collider::Mode::Static) StaticLeavesChanged();
    } else if (c->_mode == Collider::Mode::Member) {
        if (Rigidbody* b = c->_memberOf) {
            if (c->_memberIndex >= 0 && c->_memberIndex < static_cast<int>(b->_members.size()))
                b->_members[c->_memberIndex] = nullptr;
            MarkBodyDirty(b);
        }
        _graveyard.push_back(std::move(c->_shape));   // the compound points at it until rebuilt
    }
    c->_mode = Collider::Mode::None;
    c->_memberOf = nullptr;
    c->_memberIndex = -1;
    c->_body = nullptr;
    std::erase(_colliders, c);
    if (c->_queued) std::replace(_dirtyColliders.begin(), _dirtyColliders.end(), c, static_cast<Collider*>(nullptr));
    c->_queued = false;
    PurgePairs(c);   // no exit callbacks for a collider that leaves the world
    c->_world = nullptr;
}

void PhysicsWorld::MarkColliderDirty(Collider* c) {
    RaysChanged();
    c->_resizeOnly = false;
    c->_dirty = true;
    if (c->_queued || c->_world != this) return;
    c->_queued = true;
    _dirtyColliders.push_back(c);
}

void PhysicsWorld::MarkColliderResized(Collider* c) {
    const bool resizeOnly = !c->_dirty || c->_resizeOnly;   // not already dirty for another reason
    MarkColliderDirty(c);
    c->_resizeOnly = resizeOnly;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    RaysChanged();
    if (b->_world) return;
    b->_world = this;
    b->_inWorld = false;
    b->_hasWrittenPose = false;
    _bodies.push_back(b);
    b->ApplyMassProperties();   // this world's gravity
    _attachDirty = true;        // colliders below may now belong to it
    MarkBodyDirty(b);
    QueueDetached(b);           // until it joins Bullet's world, a velocity it came with is zeroed
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    RaysChanged();
    if (b->_world != this) return;
    if (b->_inWorld) ExtractBody(b);
    // Its colliders stay in the world as static colliders (or join a body further up).
    for (Collider* c : _colliders) {
        if (c->_memberOf == b) {
            _graveyard.push_back(std::move(c->_shape));
            c->_mode = Collider::Mode::None;
            c->_memberOf = nullptr;
            c->_memberIndex = -1;
        }
        if (c->_body == b) {
            c->_body = nullptr;
            MarkColliderDirty(c);
        }
    }
    b->_members.clear();
    // The old compound points at shapes that are about to be freed: give the body an empty one.
    auto empty = std::make_unique<btCompoundShape>();
    b->_body->setCollisionShape(empty.get());
    b->_direct = false;
    std::swap(b->_compound, empty);
    std::erase(_bodies, b);
    if (b->_detachedQueued) std::erase(_detachedQueue, b);
    b->_detachedQueued = false;
    if (b->_resized) std::replace(_resizedBodies.begin(), _resizedBodies.end(), b, static_cast<Rigidbody*>(nullptr));
    b->_resized = false;
    if (b->_queued) std::replace(_dirtyBodies.begin(), _dirtyBodies.end(), b, static_cast<Rigidbody*>(nullptr));
    b->_queued = false;
    _attachDirty = true;
    b->_world = nullptr;
}

void PhysicsWorld::MarkBodyDirty(Rigidbody* b) {
    RaysChanged();
    b->_compoundDirty = true;
    if (b->_queued || b->_world != this) return;
    b->_queued = true;
    _dirtyBodies.push_back(b);
}

void PhysicsWorld::InsertBody(Rigidbody* b) {
    RaysChanged();
    b->_layer = b->gameObject()->layer;
    _bt->world.addRigidBody(b->_body.get(), 1, -1);
    b->_inWorld = true;
    _worldBodies.push_back(b);
    b->ApplyActivation();   // after adding: Bullet puts zero-mass (kinematic) bodies to sleep
}

void PhysicsWorld::ExtractBody(Rigidbody* b) {
    RaysChanged();
    _bt->world.removeRigidBody(b->_body.get());
    b->_inWorld = false;
    std::erase(_worldBodies, b);
    QueueDetached(b);   // its velocity goes to zero at the next step, as a detached body's does
}

void PhysicsWorld::QueueDetached(Rigidbody* b) {
    if (b->_detachedQueued || b->_world != this) return;
    b->_detachedQueued = true;
    _detachedQueue.push_back(b);
}

void PhysicsWorld::RemoveFromWorld(btCollisionObject* object) { _bt->world.removeCollisionObject(object); }

// ---- Structure ------------------------------------------------------------------------------

void PhysicsWorld::FlushAttachments() {
    if (_attachDirty || _hierarchyVersion != Transform::HierarchyVersion()) ResolveAttachments();
}

void PhysicsWorld::ResolveAttachments() {
    RaysChanged();
    _attachDirty = false;
    _hierarchyVersion = Transform::HierarchyVersion();
    for (Collider* c : _colliders) {
        Rigidbody* b = FindBody(c);
        if (b == c->_body) continue;
        c->_body = b;
        MarkColliderDirty(c);
    }
}

void PhysicsWorld::FlushStructure() {
    FlushAttachments();
    // Index loops: rebuilding a collider marks its body dirty, which appends to _dirtyBodies.
    for (size_t i = 0; i < _dirtyColliders.size(); ++i) {
        Collider* c = _dirtyColliders[i];
        if (!c) continue;
        c->_queued = false;
        if (c->_world == this) RebuildCollider(c);
    }
    _dirtyColliders.clear();
    if (!_resizedBodies.empty()) MoveResizedContacts();
    for (size_t i = 0; i < _dirtyBodies.size(); ++i) {
        Rigidbody* b = _dirtyBodies[i];
        if (!b) continue;
        b->_queued = false;
        if (b->_world == this) RebuildCompound(b);
    }
    _dirtyBodies.clear();
    _graveyard.clear();
    if (_filterDirty) {
        _filterDirty = false;
        auto& objects = _bt->world.getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) _bt->world.refreshBroadphaseProxy(objects[i]);
        StaticLeavesChanged();
    }
}

void PhysicsWorld::RebuildCollider(Collider* c) {
    using Mode = Collider::Mode;
    const bool resizeOnly = c->_resizeOnly;
    c->_resizeOnly = false;
    if (resizeOnly && ResizeInPlace(c)) return;
    // Becoming or ceasing to be a trigger ends the collider's pairs silently, like leaving the
    // world: the next step reports fresh enters of the new kind.
    if (c->_mode != Mode::None && (c->_mode == Mode::Trigger) != c->_isTrigger) PurgePairs(c);
    if (c->_mode == Mode::Static || c->_mode == Mode::Trigger) RemoveFromWorld(c->_object.get());
    if (c->_mode == Mode::Static) StaticLeavesChanged();
    if (c->_mode == Mode::Member) {
        if (Rigidbody* b = c->_memberOf) {
            if (c->_memberIndex >= 0 && c->_memberIndex < static_cast<int>(b->_members.size()))
                b->_members[c->_memberIndex] = nullptr;
            MarkBodyDirty(b);
        }
        _graveyard.push_back(std::move(c->_shape));
    }
    c->_mode = Mode::None;
    c->_memberOf = nullptr;
    c->_memberIndex = -1;
    c->_dirty = false;

    const glm::mat4 m = c->transform()->LocalToWorldMatrix();
    c->_lastMatrix = m;
    c->_matrixStamp = Transform::CurrentPoseStamp();
    c->_builtScale = ScaleOf(m);
    c->_shape = c->CreateShape(c->_builtScale);
    c->_layer = c->gameObject()->layer;

    if (c->_body && !c->_isTrigger) {
        c->_mode = Mode::Member;
        c->_memberOf = c->_body;
        MarkBodyDirty(c->_body);
        return;
    }
    btCollisionObject* o = c->_object.get();
    o->setCollisionShape(c->_shape.get());
    o->setUserPointer(c);
    o->setUserIndex(KIND_COLLIDER);
    int flags = c->_body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->_isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    c->_mode = c->_isTrigger ? Mode::Trigger : Mode::Static;
    if (c->_mode == Mode::Static) StaticLeavesChanged();
    ApplySurface(c);
    PlaceStandalone(c, m);
    _bt->world.addCollisionObject(o, 1, -1);
    // A trigger riding on a body must stay awake to be tested against sleeping static colliders;
    // everything else standing still sleeps (its bounds are refreshed when code moves it).
    o->forceActivationState(c->_body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
}

void PhysicsWorld::RebuildCompound(Rigidbody* b) {
    const bool wasDirectInWorld = b->_inWorld && b->_direct;
    b->_compoundDirty = false;
    b->_members.clear();
    for (Collider* c : _colliders)
        if (c->_mode == Collider::Mode::Member && c->_memberOf == b) b->_members.push_back(c);

    const Transform* t = b->transform();
    const glm::vec3 position = t->Position();
    const glm::quat rotation = t->Rotation();
    const glm::quat inverse = glm::inverse(rotation);
    glm::vec3 weighted(0.0f);
    float volume = 0;
    for (Collider* c : b->_members) {
        c->_lastMatrix = c->transform()->LocalToWorldMatrix();
        c->_matrixStamp = Transform::CurrentPoseStamp();
        const glm::vec3 centre = glm::vec3(c->_lastMatrix * glm::vec4(c->_center, 1.0f));
        c->_memberPosition = inverse * (centre - position);
        c->_memberRotation = inverse * c->transform()->Rotation();
        const float v = c->Volume(c->_builtScale);
        weighted += v * c->_memberPosition;
        volume += v;
    }
    const glm::vec3 com = volume > 0 ? weighted / volume : glm::vec3(0.0f);

    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->_members.size()));
    for (size_t i = 0; i < b->_members.size(); ++i) {
        Collider* c = b->_members[i];
        c->_memberIndex = static_cast<int>(i);
        compound->addChildShape(ToBt(c->_memberRotation, c->_memberPosition - com), c->_shape.get());
    }
    // A body of one collider on its own object, centred on it, collides with that collider's shape
    // itself: Bullet then skips a compound layer on every pair. The compound still gives the
    // mass properties, so they are the same either way.
    const Collider* only = b->_members.size() == 1 ? b->_members.front() : nullptr;
    b->_direct = only && only->gameObject() == b->gameObject() &&
                 glm::length(only->_memberPosition - com) <= CHILD_OFFSET_TOLERANCE &&
                 std::abs(glm::dot(only->_memberRotation, glm::quat(1, 0, 0, 0))) >= 1 - 1e-6f;
    // A body that keeps one shape of its own (a racer's capsule resized on an animal switch)
    // swaps the shape in place: dropping its pairs' algorithms does what taking it
    // out of the world and adding it again did, for a fraction of the broadphase work. Its
    // contacts are found again in this step.
    const bool inPlace = wasDirectInWorld && b->_direct;
    if (inPlace) {
        _bt->world.getBroadphase()->getOverlappingPairCache()->cleanProxyFromPairs(b->_body->getBroadphaseHandle(),
                                                                                   &_bt->dispatcher);
    } else if (b->_inWorld) {
        ExtractBody(b);
    }
    b->_body->setCollisionShape(b->_direct ? only->_shape.get() : compound.get());
    std::swap(b->_compound, compound);   // the old compound is freed here: nothing in the world uses it
    b->_centerOfMass = com;
    b->ApplyMassProperties();

    const btTransform pose = ToBt(rotation, position + rotation * com);
    b->_body->setWorldTransform(pose);
    b->_body->setInterpolationWorldTransform(pose);
    b->_writtenPosition = position;
    b->_writtenRotation = rotation;
    b->_hasWrittenPose = true;
    b->_body->setUserPointer(b);
    b->_body->setUserIndex(KIND_BODY);
    if (!b->_members.empty()) ApplySurface(b->_members.front());
    if (inPlace) _bt->world.updateSingleAabb(b->_body.get());
    else if (!StaysDetached(b)) InsertBody(b);
}

bool PhysicsWorld::ResizeInPlace(Collider* c) {
    Rigidbody* b = c->_memberOf;
    if (c->_mode != Collider::Mode::Member || c->_isTrigger || !b || b != c->_body || !b->_inWorld || !b->_direct ||
        b->_compoundDirty || c->gameObject() != b->gameObject() || c->_center != glm::vec3(0.0f) ||
        c->_shape->getShapeType() != BOX_SHAPE_PROXYTYPE)
        return false;
    auto* box = static_cast<btBoxShape*>(c->_shape.get());
    const btVector3 before = box->getHalfExtentsWithMargin();
    const glm::mat4 m = c->transform()->LocalToWorldMatrix();
    const glm::vec3 scale = ScaleOf(m);
    if (!c->ResizeShape(*box, scale)) return false;
    c->_dirty = false;
    c->_lastMatrix = m;
    c->_matrixStamp = Transform::CurrentPoseStamp();
    c->_builtScale = scale;
    c->_layer = c->gameObject()->layer;

    if (!b->_resized) {
        b->_resized = true;
        b->_resizeRatio = glm::vec3(1.0f);
        _resizedBodies.push_back(b);
    }
    b->_resizeRatio *= ToGlm(box->getHalfExtentsWithMargin() / before);
    // Mass properties from the compound, as a rebuild computes them (the centre of mass stays).
    b->_compound->updateChildTransform(0, b->_compound->getChildTransform(0), true);
    b->ApplyMassProperties();
    _bt->world.updateSingleAabb(b->_body.get());
    return true;
}

void PhysicsWorld::MoveResizedContacts() {
    // The box is centred on the body's frame, so a point on a face moves with the face when its
    // local coordinates scale like the half extents. Across the normal the move opens (or closes)
    // the gap to the other side, which then measures the distance anew: a shrinking piece comes
    // off what it rests on, and falls. Along the surface the other side's point moves with it:
    // Bullet drops points whose two sides have drifted apart sideways, as sliding does, and a
    // resize is no slide.
    const auto resized = [](const btCollisionObject* o) -> Rigidbody* {
        if (o->getUserIndex() != KIND_BODY) return nullptr;
        auto* b = static_cast<Rigidbody*>(o->getUserPointer());
        return b->_resized ? b : nullptr;
    };
    btCollisionDispatcher& dispatcher = _bt->dispatcher;
    for (int i = 0, n = dispatcher.getNumManifolds(); i < n; ++i) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        const Rigidbody* b0 = resized(manifold->getBody0());
        const Rigidbody* b1 = resized(manifold->getBody1());
        if (!b0 && !b1) continue;
        const btTransform& t0 = manifold->getBody0()->getWorldTransform();
        const btTransform& t1 = manifold->getBody1()->getWorldTransform();
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            btManifoldPoint& p = manifold->getContactPoint(k);
            const btVector3& normal = p.m_normalWorldOnB;
            const btVector3 oldA = t0(p.m_localPointA), oldB = t1(p.m_localPointB);
            const btVector3 newA = b0 ? t0(p.m_localPointA * ToBt(b0->_resizeRatio)) : oldA;
            const btVector3 newB = b1 ? t1(p.m_localPointB * ToBt(b1->_resizeRatio)) : oldB;
            const btVector3 moveA = newA - oldA, moveB = newB - oldB;
            const btVector3 acrossB = normal * normal.dot(moveB), alongA = moveA - normal * normal.dot(moveA);
            p.m_positionWorldOnA = newA;
            p.m_positionWorldOnB = oldB + acrossB + alongA;
            p.m_localPointA = t0.invXform(p.m_positionWorldOnA);
            p.m_localPointB = t1.invXform(p.m_positionWorldOnB);
            p.m_distance1 = (p.m_positionWorldOnA - p.m_positionWorldOnB).dot(normal);
        }
    }
    for (Rigidbody* b : _resizedBodies)
        if (b) b->_resized = false;
    _resizedBodies.clear();
}

bool PhysicsWorld::StaysDetached(const Rigidbody* b) const { return b->_isKinematic && b->_members.empty(); }

void PhysicsWorld::ApplySurface(Collider* c) {
    if (c->_mode == Collider::Mode::Static || c->_mode == Collider::Mode::Trigger) {
        c->_object->setFriction(c->_friction);
        c->_object->setRestitution(c->_bounciness);
        return;
    }
    Rigidbody* b = c->_memberOf;
    if (c->_mode != Collider::Mode::Member || !b) return;
    float friction = -1, bounciness = 0;
    for (const Collider* m : b->_members) {
        if (!m) continue;
        friction = friction < 0 ? m->_friction : std::min(friction, m->_friction);
        bounciness = std::max(bounciness, m->_bounciness);
    }
    b->_body->setFriction(friction < 0 ? c->_friction : friction);
    b->_body->setRestitution(bounciness);
}

// ---- Poses ----------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    RaysChanged();
    FlushStructure();
    SyncPoses();
    if (!_dirtyColliders.empty() || !_dirtyBodies.empty()) FlushStructure();
}

void PhysicsWorld::SyncPoses() {
    for (Rigidbody* b : _worldBodies) SyncBodyPose(b);
    for (Collider* c : _colliders) SyncColliderPose(c);
}

void PhysicsWorld::PlaceStandalone(Collider* c, const glm::mat4& m) {
    const glm::vec3 centre = glm::vec3(m * glm::vec4(c->_center, 1.0f));
    const btTransform pose = ToBt(c->transform()->Rotation(), centre);
    c->_object->setWorldTransform(pose);
    c->_object->setInterpolationWorldTransform(pose);
}

void PhysicsWorld::SyncColliderPose(Collider* c) {
    using Mode = Collider::Mode;
    if (c->_mode == Mode::None || c->_dirty) return;   // rebuilt at the next flush
    if (c->_mode != Mode::Member) {
        const int layer = c->gameObject()->layer;
        if (layer != c->_layer) {
            c->_layer = layer;
            _bt->world.refreshBroadphaseProxy(c->_object.get());
            if (c->_mode == Mode::Static) StaticLeavesChanged();
        }
    }
    // Most colliders (the track) never move: their transforms' stamps say so without the matrix.
    Transform* const ct = c->transform();
    if (uint64_t newest = 0; ct->ChainStamp(newest) && newest <= c->_matrixStamp) return;
    if (c->_mode == Mode::Member && c->_memberOf && !ct->Parent() && c->gameObject() == c->_memberOf->gameObject()) {
        // A racer's own collider: it rides with its body, which moves every step, and only a new
        // scale concerns it. A root's world scale is its local scale: no matrix needed.
        c->_matrixStamp = Transform::CurrentPoseStamp();
        if (!NearlyEqual(glm::abs(ct->LocalScale()), c->_builtScale)) MarkColliderResized(c);
        return;
    }
    const glm::mat4 m = ct->LocalToWorldMatrix();
    c->_matrixStamp = Transform::CurrentPoseStamp();
    if (m == c->_lastMatrix) return;
    c->_lastMatrix = m;
    if (!NearlyEqual(ScaleOf(m), c->_builtScale)) {
        MarkColliderResized(c);
        return;
    }
    if (c->_mode != Mode::Member) {
        PlaceStandalone(c, m);
        if (c->_mode == Mode::Static) StaticLeavesChanged();
        // Bullet refreshes the bounds of awake objects (triggers riding on a body) at the start
        // of its step, and ray casts never see triggers: only sleeping ones need it done here.
        if (!c->_object->isActive()) _bt->world.updateSingleAabb(c->_object.get());
        return;
    }
    Rigidbody* b = c->_memberOf;
    if (!b || c->gameObject() == b->gameObject()) return;   // rides with its body
    const Transform* t = b->transform();
    const glm::quat inverse = glm::inverse(t->Rotation());
    const glm::vec3 offset = inverse * (glm::vec3(m * glm::vec4(c->_center, 1.0f)) - t->Position());
    const glm::quat rotation = inverse * c->transform()->Rotation();
    const bool moved = glm::length(offset - c->_memberPosition) > CHILD_OFFSET_TOLERANCE ||
                       std::abs(glm::dot(rotation, c->_memberRotation)) < 1 - 1e-6f;
    if (!moved) return;
    c->_memberPosition = offset;
    c->_memberRotation = rotation;
    b->_compound->updateChildTransform(c->_memberIndex, ToBt(rotation, offset - b->_centerOfMass), true);
}

void PhysicsWorld::Teleport(Rigidbody* b, const glm::vec3& position, const glm::quat& rotation) {
    RaysChanged();
    const btTransform pose = ToBt(rotation, position + rotation * b->_centerOfMass);
    b->_body->setWorldTransform(pose);
    b->_body->setInterpolationWorldTransform(pose);
    if (!b->_isKinematic) b->_body->activate(true);
    b->_writtenPosition = position;
    b->_writtenRotation = rotation;
    b->_hasWrittenPose = true;
}

void PhysicsWorld::SyncBodyPose(Rigidbody* b) {
    if (!b->_inWorld) return;
    btRigidBody* body = b->_body.get();
    if (const int layer = b->gameObject()->layer; layer != b->_layer) {
        b->_layer = layer;
        _bt->world.refreshBroadphaseProxy(body);
    }
    const Transform* t = b->transform();
    const glm::vec3 position = t->Position();
    const glm::quat rotation = t->Rotation();
    if (!b->_hasWrittenPose || position != b->_writtenPosition || rotation != b->_writtenRotation)
        Teleport(b, position, rotation);   // code moved the Transform
    if (b->_hasMovePosition || b->_hasMoveRotation) {
        const glm::vec3 p = b->_hasMovePosition ? b->_movePosition : position;
        const glm::quat q = b->_hasMoveRotation ? b->_moveRotation : rotation;
        b->_hasMovePosition = b->_hasMoveRotation = false;
        if (b->_isKinematic) {
            // Only the target pose: Bullet derives the sweep velocity from the previous one.
            body->setWorldTransform(ToBt(q, p + q * b->_centerOfMass));
        } else {
            Teleport(b, p, q);
        }
        b->_moved = true;
    }
}

void PhysicsWorld::ApplyBodyInputs(Rigidbody* b) {
    if (!b->_inWorld) return;
    btRigidBody* body = b->_body.get();
    if (!b->_isKinematic) {
        const glm::vec3 dv = b->_impulse / b->_mass + b->_velocityChange;
        if (dv != glm::vec3(0.0f)) {
            body->setLinearVelocity(body->getLinearVelocity() + ToBt(dv) * body->getLinearFactor());
            body->activate(true);
        }
        const glm::vec3 force = b->_force + b->_acceleration * b->_mass;
        if (force != glm::vec3(0.0f)) {
            body->applyCentralForce(ToBt(force));
            body->activate(true);
        }
    }
    b->_force = b->_acceleration = b->_impulse = b->_velocityChange = glm::vec3(0.0f);
    b->_preStepVelocity = ToGlm(body->getLinearVelocity());
}

void PhysicsWorld::MoveDetached(Rigidbody* b, double dt) {
    btRigidBody* body = b->_body.get();
    if (!b->_hasMovePosition && !b->_hasMoveRotation) {
        // Like Bullet's kinematic bodies: no move in this step, no velocity.
        if (!body->getLinearVelocity().isZero() || !body->getAngularVelocity().isZero()) {
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
        }
        return;
    }
    Transform* t = b->transform();
    const glm::vec3 position = t->Position();
    const glm::quat rotation = t->Rotation();
    const glm::vec3 p = b->_hasMovePosition ? b->_movePosition : position;
    const glm::quat q = b->_hasMoveRotation ? b->_moveRotation : rotation;
    b->_hasMovePosition = b->_hasMoveRotation = false;
    btVector3 linear, angular;
    btTransformUtil::calculateVelocity(ToBt(rotation, position), ToBt(q, p), static_cast<btScalar>(dt), linear, angular);
    body->setLinearVelocity(linear);
    body->setAngularVelocity(angular);
    t->SetPosition(p);
    t->SetRotation(q);
}

void PhysicsWorld::WriteBack(Rigidbody* b) {
    if (!b->_inWorld) return;
    const btRigidBody* body = b->_body.get();
    if (b->_isKinematic ? !b->_moved : !body->isActive()) return;
    b->_moved = false;
    const btTransform& pose = body->getWorldTransform();
    const glm::quat rotation = ToGlm(pose.getRotation());
    Transform* t = b->transform();
    t->SetPosition(ToGlm(pose.getOrigin()) - rotation * b->_centerOfMass);
    // A body whose rotation is frozen keeps the rotation its Transform has.
    if (b->_isKinematic || !b->FreezeRotation()) t->SetRotation(rotation);
    b->_writtenPosition = t->Position();
    b->_writtenRotation = t->Rotation();
    b->_hasWrittenPose = true;
}

// ---- The step -------------------------------------------------------------------------------

void PhysicsWorld::OnFixedStep(double dt) {
    RaysChanged();
    SyncTransforms();
    for (Rigidbody* b : _worldBodies) ApplyBodyInputs(b);
    // One internal step of exactly dt (maxSubSteps 0 = Bullet's variable step, no interpolation).
    _bt->world.stepSimulation(static_cast<btScalar>(dt), 0);
    for (Rigidbody* b : _worldBodies) WriteBack(b);
    // Detached bodies (an obstacle's pieces before the break, sensors' bodies) only need the step
    // when code moved them or gave them a velocity: most of the registered bodies in a level, in
    // every step, for nothing. Every registered body is built by now.
    _detachedStep.swap(_detachedQueue);
    for (Rigidbody* b : _detachedStep) b->_detachedQueued = false;
    for (Rigidbody* b : _detachedStep) {
        if (b->_world != this || b->_inWorld) continue;
        MoveDetached(b, dt);
        // A body moved in this step has the velocity of the move: it is zeroed at the next
        // step unless it moves again.
        const btRigidBody* body = b->_body.get();
        if (!body->getLinearVelocity().isZero() || !body->getAngularVelocity().isZero()) QueueDetached(b);
    }
    _detachedStep.clear();
    CollectPairs();
    BuildEvents();
    RaysChanged();   // the step moved the bodies
    DeliverEvents();
}

}  // namespace engine
