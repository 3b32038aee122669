// PhysicsWorld: which collider pairs touch after a step, and the enter/exit callbacks.
//
// Bullet keeps one contact manifold per touching shape pair; after the step we read every
// manifold, map its points back to our colliders (a body's compound child index names the member
// collider), and sort the points by collider pair. Comparing this sorted list with the one of the
// previous step gives the enters and the exits. Enters are delivered before exits, so a body that
// walks from one piece of ground onto the next never sees an empty contact list in between.
#include <algorithm>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

bool PairLess(uint64_t a0, uint64_t b0, uint64_t a1, uint64_t b1) { return a0 < a1 || (a0 == a1 && b0 < b1); }

// Calls `hook` on every active and enabled component of `go`. Components added by a callback
// are reached too; a throwing callback is logged and the others still run.
template <class Hook>
void Notify(GameObject* go, const char* name, const Hook& hook) {
    const auto& components = go->Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        try {
            hook(c);
        } catch (const std::exception& e) {
            Log::Error("{} of a component on '{}' failed: {}", name, go->Name(), e.what());
        }
    }
}

// Whether two boxes overlap (touching counts), by the separating-axis test on their 15 axes.
// `ha`, `hb`: half extents; the transforms place the boxes' centres.
bool BoxesOverlap(const btTransform& ta, const btVector3& ha, const btTransform& tb, const btVector3& hb) {
    const btMatrix3x3& ra = ta.getBasis();
    const btMatrix3x3& rb = tb.getBasis();
    // B's axes and the centre offset in A's frame.
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btScalar r[3][3], ar[3][3], t[3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 ai = ra.getColumn(i);
        t[i] = ai.dot(d);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = ai.dot(rb.getColumn(j));
            ar[i][j] = std::abs(r[i][j]);
        }
    }
    for (int i = 0; i < 3; ++i)
        if (std::abs(t[i]) > ha[i] + hb[0] * ar[i][0] + hb[1] * ar[i][1] + hb[2] * ar[i][2]) return false;
    // Boxes turned alike (a racer's look-ahead box against the level's unturned pieces): B's
    // axes are A's, and with r exactly the identity every remaining test reduces to one of the
    // three above, in the same float operations (products by 0 and 1 are exact; the edge tests'
    // reach is at least the face test's), so none of them can separate.
    if (r[0][0] == 1 && r[1][1] == 1 && r[2][2] == 1 && r[0][1] == 0 && r[0][2] == 0 && r[1][0] == 0 && r[1][2] == 0 &&
        r[2][0] == 0 && r[2][1] == 0)
        return true;
    for (int j = 0; j < 3; ++j)
        if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) >
            ha[0] * ar[0][j] + ha[1] * ar[1][j] + ha[2] * ar[2][j] + hb[j])
            return false;
    // Edge-edge axes. Nearly parallel edges give a nearly zero axis that separates nothing; the
    // small allowance keeps rounding on such an axis from claiming a separation.
    constexpr btScalar EPS = 1e-6f;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const int i1 = (i + 1) % 3, i2 = (i + 2) % 3, j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar dist = std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]);
            const btScalar reach = ha[i1] * (ar[i2][j] + EPS) + ha[i2] * (ar[i1][j] + EPS) +
                                   hb[j1] * (ar[i][j2] + EPS) + hb[j2] * (ar[i][j1] + EPS);
            if (dist > reach) return false;
        }
    return true;
}

}  // namespace

bool PhysicsWorld::NearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const btCollisionShape* s0 = o0->getCollisionShape();
    const btCollisionShape* s1 = o1->getCollisionShape();
    if (s0->getShapeType() != BOX_SHAPE_PROXYTYPE || s1->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto isTrigger = [](const btCollisionObject* o) {
        return o->getUserIndex() == KIND_COLLIDER &&
               static_cast<const Collider*>(o->getUserPointer())->_mode == Collider::Mode::Trigger;
    };
    if (!isTrigger(o0) && !isTrigger(o1)) return false;
    if (pair.m_algorithm) {   // not expected: a pair keeps its kind while both objects stay in the world
        pair.m_algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    if (!dispatcher.needsCollision(o0, o1)) return true;   // Bullet's own test: both asleep, or excluded
    const auto* b0 = static_cast<const btBoxShape*>(s0);
    const auto* b1 = static_cast<const btBoxShape*>(s1);
    if (!BoxesOverlap(o0->getWorldTransform(), b0->getHalfExtentsWithMargin(), o1->getWorldTransform(),
                      b1->getHalfExtentsWithMargin()))
        return true;
    Collider* c0 = ResolveCollider(o0, 0);
    Collider* c1 = ResolveCollider(o1, 0);
    if (c0 && c1 && c0 != c1) _triggerOverlaps.emplace_back(c0, c1);
    return true;
}

Collider* PhysicsWorld::ResolveCollider(const btCollisionObject* object, int childIndex) const {
    if (!object) return nullptr;
    if (object->getUserIndex() == KIND_COLLIDER) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != KIND_BODY) return nullptr;
    const auto* b = static_cast<const Rigidbody*>(object->getUserPointer());
    if (b->_direct) return b->_members.empty() ? nullptr : b->_members.front();
    if (childIndex < 0 || childIndex >= static_cast<int>(b->_members.size())) return nullptr;
    return b->_members[childIndex];
}

int PhysicsWorld::LayerOf(const btCollisionObject* object) const {
    if (object->getUserIndex() == KIND_BODY) return static_cast<const Rigidbody*>(object->getUserPointer())->_layer;
    return static_cast<const Collider*>(object->getUserPointer())->_layer;
}

bool PhysicsWorld::NeedsCollision(const btCollisionObject* a, const btCollisionObject* b) const {
    struct Side {
        const Rigidbody* body;
        bool trigger;
        bool dynamic;
    };
    const auto side = [](const btCollisionObject* o) -> Side {
        if (o->getUserIndex() == KIND_BODY) {
            const auto* r = static_cast<const Rigidbody*>(o->getUserPointer());
            return {r, false, !r->_isKinematic};
        }
        const auto* c = static_cast<const Collider*>(o->getUserPointer());
        return {c->_body, c->_mode == Collider::Mode::Trigger, false};
    };
    const Side sa = side(a), sb = side(b);
    if (sa.body && sa.body == sb.body) return false;       // a body never meets its own parts
    if (sa.trigger && sb.trigger) return false;            // triggers ignore triggers
    if (!sa.body && !sb.body) return false;                // static things never meet
    if (!sa.trigger && !sb.trigger && !sa.dynamic && !sb.dynamic) return false;   // nothing to push
    return LayersCollide(LayerOf(a), LayerOf(b));
}

void PhysicsWorld::CollectPairs() {
    _raw.clear();
    btCollisionDispatcher& dispatcher = _bt->dispatcher;
    const int manifolds = dispatcher.getNumManifolds();
    uint32_t seq = 0;
    // A point of the pair ordered by instance id (the lower id is side a), numbered in collection order.
    const auto orderedPoint = [&seq](Collider* c0, Collider* c1, bool trigger) {
        const bool swap = c1->InstanceId() < c0->InstanceId();
        RawPoint r{};
        r.a = swap ? c1 : c0;
        r.b = swap ? c0 : c1;
        r.idA = r.a->InstanceId();
        r.idB = r.b->InstanceId();
        r.seq = seq++;
        r.trigger = trigger;
        return r;
    };
    const auto isTrigger = [](const btCollisionObject* o) {
        return o->getUserIndex() == KIND_COLLIDER &&
               static_cast<const Collider*>(o->getUserPointer())->_mode == Collider::Mode::Trigger;
    };
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int n = m->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const bool trigger = isTrigger(o0) || isTrigger(o1);
        const float limit = trigger ? 0.0f : CONTACT_OFFSET;
        for (int j = 0; j < n; ++j) {
            const btManifoldPoint& p = m->getContactPoint(j);
            if (p.getDistance() > limit) continue;
            Collider* c0 = ResolveCollider(o0, p.m_index0);
            Collider* c1 = ResolveCollider(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // Bullet's normal points from body1 toward body0; order the pair by instance id.
            const bool swap = c1->InstanceId() < c0->InstanceId();
            RawPoint r = orderedPoint(c0, c1, trigger);
            r.onA = ToGlm(swap ? p.getPositionWorldOnB() : p.getPositionWorldOnA());
            r.onB = ToGlm(swap ? p.getPositionWorldOnA() : p.getPositionWorldOnB());
            r.normal = ToGlm(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            r.separation = p.getDistance();
            r.impulse = trigger ? 0.0f : p.getAppliedImpulse();
            _raw.push_back(r);
        }
    }
    // Trigger overlaps settled without a manifold: one point each, which only marks the pair.
    for (const auto& [c0, c1] : _triggerOverlaps) _raw.push_back(orderedPoint(c0, c1, true));
    _triggerOverlaps.clear();
    std::sort(_raw.begin(), _raw.end(), [](const RawPoint& x, const RawPoint& y) {
        if (x.idA != y.idA) return x.idA < y.idA;
        if (x.idB != y.idB) return x.idB < y.idB;
        return x.seq < y.seq;
    });
    _current.clear();
    for (uint32_t i = 0; i < _raw.size();) {
        uint32_t j = i + 1;
        while (j < _raw.size() && _raw[j].idA == _raw[i].idA && _raw[j].idB == _raw[i].idB) ++j;
        const RawPoint& r = _raw[i];
        _current.push_back({r.idA, r.idB, r.a, r.b, r.trigger, i, j - i});
        i = j;
    }
}

void PhysicsWorld::BuildEvents() {
    _events.clear();
    // Enters: pairs touching now that did not touch before. Both lists are sorted by pair.
    for (size_t i = 0, j = 0; i < _current.size(); ++i) {
        const Pair& p = _current[i];
        while (j < _previous.size() && PairLess(_previous[j].idA, _previous[j].idB, p.idA, p.idB)) ++j;
        const bool known = j < _previous.size() && _previous[j].idA == p.idA && _previous[j].idB == p.idB;
        if (!known) _events.push_back({true, p.trigger, p.a, p.b, p.first, p.count});
    }
    // Exits: pairs that touched before and do not now.
    for (size_t i = 0, j = 0; i < _previous.size(); ++i) {
        const Pair& p = _previous[i];
        while (j < _current.size() && PairLess(_current[j].idA, _current[j].idB, p.idA, p.idB)) ++j;
        const bool still = j < _current.size() && _current[j].idA == p.idA && _current[j].idB == p.idB;
        if (!still) _events.push_back({false, p.trigger, p.a, p.b, 0, 0});
    }
    std::swap(_previous, _current);
}

void PhysicsWorld::PurgePairs(const Collider* c) {
    std::erase_if(_previous, [c](const Pair& p) { return p.a == c || p.b == c; });
}

void PhysicsWorld::DeliverEvents() {
    // Callbacks may disable or destroy colliders (removed from the world at once, so their later
    // events are dropped), create new ones (they join at the next step) or run ray casts.
    for (size_t i = 0; i < _events.size(); ++i) {
        const Event& e = _events[i];
        Collider* a = e.a.Get();
        Collider* b = e.b.Get();
        if (!a || !b || a->_world != this || b->_world != this) continue;
        DeliverSide(e, a, b, true);
        if (a->_world != this || b->_world != this) continue;
        DeliverSide(e, b, a, false);
    }
    _events.clear();
}

void PhysicsWorld::FillCollision(const Event& e, Collider* self, Collider* other, bool selfIsA) {
    Collision& c = _scratch;
    c.collider = other;
    c.gameObject = other->gameObject();
    c.rigidbody = other->_body;
    c.contacts.clear();
    c.impulse = glm::vec3(0.0f);
    const auto velocity = [enter = e.enter](const Collider* x) {
        if (!x->_body) return glm::vec3(0.0f);
        return enter ? x->_body->_preStepVelocity : x->_body->Velocity();
    };
    c.relativeVelocity = velocity(self) - velocity(other);
    for (uint32_t k = e.first; k < e.first + e.count; ++k) {
        const RawPoint& r = _raw[k];
        const glm::vec3 normal = selfIsA ? r.normal : -r.normal;
        c.contacts.push_back({selfIsA ? r.onB : r.onA, normal, r.separation, self, other});
        c.impulse += normal * r.impulse;
    }
}

void PhysicsWorld::DeliverSide(const Event& e, Collider* self, Collider* other, bool selfIsA) {
    GameObject* own = self->gameObject();
    GameObject* bodyObject = self->_body ? self->_body->gameObject() : nullptr;
    if (bodyObject == own) bodyObject = nullptr;
    if (e.trigger) {
        const auto hook = [enter = e.enter, other](Component* c) {
            if (enter) c->OnTriggerEnter(other);
            else c->OnTriggerExit(other);
        };
        const char* name = e.enter ? "OnTriggerEnter" : "OnTriggerExit";
        Notify(own, name, hook);
        if (bodyObject && self->_world == this) Notify(bodyObject, name, hook);
        return;
    }
    FillCollision(e, self, other, selfIsA);
    const auto hook = [enter = e.enter, this](Component* c) {
        if (enter) c->OnCollisionEnter(_scratch);
        else c->OnCollisionExit(_scratch);
    };
    const char* name = e.enter ? "OnCollisionEnter" : "OnCollisionExit";
    Notify(own, name, hook);
    if (bodyObject && self->_world == this) Notify(bodyObject, name, hook);
}

}  // namespace engine
