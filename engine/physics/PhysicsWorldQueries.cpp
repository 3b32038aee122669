// PhysicsWorld: ray casts. Bullet's broadphase tree finds the candidate objects; our callback
// skips triggers and layers outside the mask, per member collider of a compound (a body's
// colliders may sit on children with layers of their own), and settles each candidate with an
// exact ray-box (slab) or ray-capsule test: game code compares ray distances with thresholds, and
// Bullet's convex ray cast is only good to about 1e-4 m (and costs more).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldBullet.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/StaticRayIndex.h"

namespace engine {

namespace {

struct Ray {
    btVector3 from, to;
    glm::vec3 origin, direction;   // direction unit length
    float length;
};

bool MakeRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, Ray& ray) {
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !(maxDistance > 0) || !std::isfinite(origin.x + origin.y + origin.z)) return false;
    ray.origin = origin;
    ray.direction = direction / len;
    ray.length = std::min(maxDistance, PhysicsWorld::MAX_RAY_DISTANCE);
    ray.from = ToBt(origin);
    ray.to = ToBt(origin + ray.direction * ray.length);
    return true;
}

// Exact first hit of a ray (unit direction `d`) on a box centred at the origin; no hit when the
// ray starts inside, like Bullet.
bool HitBox(const btVector3& half, const btVector3& o, const btVector3& d, btScalar maxT, btScalar& t, btVector3& n) {
    btScalar enter = -BT_LARGE_FLOAT, leave = BT_LARGE_FLOAT;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - o[i]) / d[i], t1 = (half[i] - o[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0 || enter < 0 || enter > maxT) return false;
    t = enter;
    n.setZero();
    n[axis] = d[axis] > 0 ? -1 : 1;
    return true;
}

// Exact first hit on a capsule: the segment from -h to +h along `up`, swept by radius r.
bool HitCapsule(int up, btScalar h, btScalar r, const btVector3& o, const btVector3& d, btScalar maxT, btScalar& t,
                btVector3& n) {
    btVector3 a(0, 0, 0), b(0, 0, 0);
    a[up] = -h;
    b[up] = h;
    const btVector3 ba = b - a, oa = o - a;
    const btScalar baba = ba.dot(ba), bard = ba.dot(d), baoa = ba.dot(oa);
    // Inside (or on) the capsule: no hit.
    const btScalar along = baba > 0 ? btClamped(baoa / baba, btScalar(0), btScalar(1)) : 0;
    if ((oa - ba * along).length2() <= r * r) return false;
    // The cylinder between the caps.
    const btScalar k2 = baba - bard * bard, k1 = baba * d.dot(oa) - baoa * bard,
                   k0 = baba * oa.dot(oa) - baoa * baoa - r * r * baba;
    const btScalar disc = k1 * k1 - k2 * k0;
    if (k2 > 1e-12f && disc >= 0) {
        const btScalar tc = (-k1 - std::sqrt(disc)) / k2;
        const btScalar y = baoa + tc * bard;
        if (y > 0 && y < baba && tc >= 0) {
            if (tc > maxT) return false;
            t = tc;
            n = (oa + d * tc - ba * (y / baba)) / r;
            return true;
        }
    }
    // The nearer cap sphere.
    btScalar best = BT_LARGE_FLOAT;
    for (const btVector3& centre : {a, b}) {
        const btVector3 oc = o - centre;
        const btScalar q = d.dot(oc), c = oc.dot(oc) - r * r, e = q * q - c;
        if (e < 0) continue;
        const btScalar ts = -q - std::sqrt(e);
        if (ts >= 0 && ts < best) {
            best = ts;
            n = (oc + d * ts) / r;
        }
    }
    if (best > maxT) return false;
    t = best;
    return true;
}

// The exact hit on one of our shapes (boxes and capsules), in world space.
bool ExactHit(const btCollisionShape* shape, const btTransform& pose, const Ray& ray, btScalar& fraction,
              btVector3& normal) {
    const btVector3 o = pose.invXform(ray.from);
    const btVector3 d = pose.getBasis().transpose() * ToBt(ray.direction);
    btScalar t = 0;
    btVector3 n;
    bool hit = false;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        hit = HitBox(static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), o, d, ray.length, t, n);
    } else if (shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        hit = HitCapsule(capsule->getUpAxis(), capsule->getHalfHeight(), capsule->getRadius(), o, d, ray.length, t, n);
    } else {
        return false;
    }
    if (!hit) return false;
    fraction = t / ray.length;
    normal = pose.getBasis() * n;
    return true;
}

template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

// Walks Bullet's broadphase tree along the ray (the leaves' bounds, Bullet's own traversal) and
// settles every candidate collider with the exact test above. Bullet's own ray test ran its
// general convex cast (subsimplex) on each candidate first, only to have the hit recomputed here;
// that cast was most of a ray's cost. Accepts solid colliders whose layer is in the mask; keeps
// the nearest hit, or all of them.
struct RayFilter : btBroadphaseRayCallback {
    RayFilter(const PhysicsWorld& world, const Ray& ray, uint32_t mask, std::vector<RaycastHit>* all)
        : world(world), ray(ray), mask(mask), all(all) {
        // As Bullet's ray test sets up its walk of the tree.
        const btVector3 direction = (ray.to - ray.from).normalized();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = direction.dot(ray.to - ray.from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (!all && !findTies && closest == 0) return false;   // nothing can be nearer
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const btCollisionShape* shape = o->getCollisionShape();
        if (o->getUserIndex() == KIND_COLLIDER) {
            Consider(world.ResolveCollider(o, -1), shape, o->getWorldTransform());
        } else if (o->getUserIndex() == KIND_BODY) {
            // A body's members are judged one by one: their own layers.
            if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
                const auto* compound = static_cast<const btCompoundShape*>(shape);
                for (int i = 0; i < compound->getNumChildShapes(); ++i)
                    Consider(world.ResolveCollider(o, i), compound->getChildShape(i),
                             o->getWorldTransform() * compound->getChildTransform(i));
            } else {
                Consider(world.ResolveCollider(o, -1), shape, o->getWorldTransform());
            }
        }
        return true;
    }

    void Consider(Collider* c, const btCollisionShape* shape, const btTransform& pose) {
        if (!c || c->IsTrigger() || (mask & Layers::Mask(c->gameObject()->layer)) == 0) return;
        btScalar fraction = 0;
        btVector3 normal;
        if (!ExactHit(shape, pose, ray, fraction, normal)) return;
        if (!all && fraction >= closest) {
            // A second candidate as near as the nearest: the walk's order would pick one.
            if (findTies && found && fraction == closest) tied = true;
            return;
        }
        RaycastHit hit;
        hit.distance = fraction * ray.length;
        hit.point = ray.origin + ray.direction * hit.distance;
        hit.normal = glm::normalize(ToGlm(normal));
        hit.collider = c;
        hit.gameObject = c->gameObject();
        hit.rigidbody = c->AttachedRigidbody();
        if (all) {
            all->push_back(hit);
            return;
        }
        nearest = hit;
        closest = fraction;
        found = true;
        tied = false;
    }

    void Restart() {
        closest = 1;
        found = findTies = tied = false;
        nearest = RaycastHit{};
    }

    // The walk's own test of a broadphase leaf against the ray.
    bool Reaches(const btDbvtNode* leaf) const {
        const btVector3 bounds[2] = {leaf->volume.Mins(), leaf->volume.Maxs()};
        btScalar tmin = 1;
        return btRayAabb2(ray.from, m_rayDirectionInverse, m_signs, bounds, tmin, 0, m_lambda_max);
    }

    const PhysicsWorld& world;
    const Ray& ray;
    uint32_t mask;
    std::vector<RaycastHit>* all;
    btScalar closest = 1;   // fraction of the ray to the nearest hit so far
    bool found = false;
    bool findTies = false;   // note a tie for nearest instead of keeping the first one met
    bool tied = false;
    RaycastHit nearest;
};

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit* hit,
                           uint32_t layerMask) {
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return false;
    FlushStructure();
    RayMemo& memo = _rayMemo;
    if (memo.revision == _rayRevision && memo.mask == layerMask && SameBits(memo.origin, origin) &&
        SameBits(memo.direction, direction) && SameBits(memo.maxDistance, maxDistance)) {
        if (memo.found && hit) *hit = memo.hit;
        return memo.found;
    }
    RayFilter filter(*this, ray, layerMask, nullptr);
    if (!IndexedNearest(filter)) {
        filter.Restart();
        _bt->broadphase.rayTest(ray.from, ray.to, filter);
    }
    memo = {origin, direction, maxDistance, layerMask, _rayRevision, filter.found, filter.nearest};
    if (!filter.found) return false;
    if (hit) *hit = filter.nearest;
    return true;
}

bool PhysicsWorld::IndexedNearest(RayFilter& filter) {
    if (_rayIndexDirty) {
        _rayIndexDirty = false;
        std::vector<const btCollisionObject*> statics;
        for (const Collider* c : _colliders)
            if (c->_mode == Collider::Mode::Static) statics.push_back(c->_object.get());
        _rayIndex.Build(std::move(statics));
    }
    filter.findTies = true;
    // Exactly the candidates of Bullet's walk: every object whose leaf the ray reaches, with
    // the walk's own test. Triggers are never hit, so they need no visit.
    const auto visit = [&filter](const btCollisionObject* o) {
        const auto* proxy = static_cast<const btDbvtProxy*>(o->getBroadphaseHandle());
        if (proxy && filter.Reaches(proxy->leaf)) filter.process(proxy);
    };
    const Ray& ray = filter.ray;
    _rayIndex.ForEach(std::min(ray.from.z(), ray.to.z()), std::max(ray.from.z(), ray.to.z()), visit);
    for (const Rigidbody* b : _worldBodies) visit(b->_body.get());
    return !filter.tied;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance, uint32_t layerMask) {
    std::vector<RaycastHit> hits;
    Ray ray;
    if (!MakeRay(origin, direction, maxDistance, ray)) return hits;
    FlushStructure();
    RayFilter filter(*this, ray, layerMask, &hits);
    _bt->broadphase.rayTest(ray.from, ray.to, filter);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
