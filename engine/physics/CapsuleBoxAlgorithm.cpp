/*
 * Turns a capsule and box pair into contact points in a Bullet manifold. CreateFunc constructs the
 * algorithm in dispatcher memory; processCollision moves the capsule's core segment into the box's
 * frame and asks SegmentBoxClosest for the closest pair. Separated cores give at most one contact
 * per call, while touching cores go through Bullet's GJK detector. The manifold is either passed
 * in or created on first use, and only a created one is released, listed and refreshed here.
 */
#include "engine/physics/CapsuleBoxAlgorithm.h"

#include <cmath>
#include <utility>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#pragma GCC diagnostic pop
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

namespace engine {

namespace {

// Squared distance from a + t d to the box, the sum over the axes of the overshoot squared.
btScalar BoxDistance2(const btVector3& a, const btVector3& d, const btVector3& half, btScalar t) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
        const btScalar x = a[i] + t * d[i];
        const btScalar over = x > half[i] ? x - half[i] : (x < -half[i] ? -half[i] - x : btScalar(0));
        sum += over * over;
    }
    return sum;
}

}  // namespace

bool SegmentBoxClosest(const btVector3& a, const btVector3& b, const btVector3& half, btVector3& onSegment,
                       btVector3& onBox) {
    // The squared distance along the segment is convex and, between the parameters where the
    // segment crosses a face plane, a plain quadratic: minimise it on each such piece.
    const btVector3 d = b - a;
    // Room for 0, 1 and two face crossings on each of three axes.
    btScalar cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        // An axis the segment barely moves along has no usable crossing, and dividing by its
        // component would blow up.
        if (std::abs(d[i]) < btScalar(1e-12)) continue;
        for (const btScalar side : {-half[i], half[i]}) {
            const btScalar t = (side - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    for (int i = 1; i < n; ++i)   // at most eight values: insertion sort
        for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    btScalar bestT = 0, best = BoxDistance2(a, d, half, 0);
    for (int k = 0; k + 1 < n; ++k) {
        const btScalar t0 = cuts[k], t1 = cuts[k + 1];
        // No face plane is crossed inside a piece, so its midpoint tells which side of the box
        // each axis is on for the whole piece.
        const btScalar mid = (t0 + t1) / 2;
        btScalar slope = 0, curve = 0;   // of the piece's quadratic: curve t + slope = 0 at its minimum
        for (int i = 0; i < 3; ++i) {
            const btScalar x = a[i] + mid * d[i];
            // Half the derivative of the squared overshoots is slope + curve t. For half extents
            // 1, a = (3, 0, 0) and b = (0, 3, 0), the cuts are 0, 1/3, 2/3, 1. The middle piece
            // has slope -6 - 3 = -9 and curve 18, so t = 0.5: segment point (1.5, 1.5, 0), box
            // point (1, 1, 0).
            if (x > half[i]) slope += d[i] * (a[i] - half[i]);
            else if (x < -half[i]) slope += d[i] * (a[i] + half[i]);
            else continue;
            curve += d[i] * d[i];
        }
        // The quadratic holds only within its piece, hence the clamp. With curve 0 the distance is
        // constant there, so either end will do.
        const btScalar t = curve > 0 ? btClamped(-slope / curve, t0, t1) : t1;
        const btScalar g = BoxDistance2(a, d, half, t);
        if (g < best) {
            best = g;
            bestT = t;
        }
    }
    onSegment = a + d * bestT;
    for (int i = 0; i < 3; ++i) onBox[i] = btClamped(onSegment[i], -half[i], half[i]);
    // The loop writes three of btVector3's four floats, and the caller passes onBox uninitialised.
    onBox[3] = 0;
    // Squared, so cores within 1e-6 count as touching; the caller divides by this distance to get
    // the normal.
    return best > btScalar(1e-12);
}

CapsuleBoxAlgorithm::CapsuleBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                         bool swapped)
    : btActivatingCollisionAlgorithm(ci, body0, body1), _manifold(manifold), _swapped(swapped) {}

CapsuleBoxAlgorithm::~CapsuleBoxAlgorithm() {
    if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void CapsuleBoxAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
    // A manifold that was passed in is not listed, as this object does not own it.
    if (_manifold && _ownManifold) manifolds.push_back(_manifold);
}

void CapsuleBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                                           const btDispatcherInfo& info, btManifoldResult* result) {
    if (!_manifold) {
        _manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        _ownManifold = true;
    }
    result->setPersistentManifold(_manifold);
    const btCollisionObjectWrapper* capsuleWrap = _swapped ? body1 : body0;
    const btCollisionObjectWrapper* boxWrap = _swapped ? body0 : body1;
    const auto* capsule = static_cast<const btCapsuleShape*>(capsuleWrap->getCollisionShape());
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    // Points are kept up to this distance, like Bullet's convex algorithm asks of GJK.
    const btScalar reach = capsule->getMargin() + box->getMargin() + _manifold->getContactBreakingThreshold() +
                           result->m_closestPointDistanceThreshold;

    const btTransform& tc = capsuleWrap->getWorldTransform();
    const btTransform& tb = boxWrap->getWorldTransform();
    // Runs from the capsule's centre to one cap centre, so adding and subtracting it gives the
    // segment's ends.
    const btVector3 axis = tc.getBasis().getColumn(capsule->getUpAxis()) * capsule->getHalfHeight();
    const btTransform toBox = tb.inverse();
    btVector3 onSegment, onBox;
    if (SegmentBoxClosest(toBox(tc.getOrigin() + axis), toBox(tc.getOrigin() - axis), box->getHalfExtentsWithoutMargin(),
                          onSegment, onBox)) {
        const btVector3 gap = onSegment - onBox;
        const btScalar length = gap.length();
        const btVector3 normal = tb.getBasis() * (gap / length);   // from the box toward the capsule
        // Bullet's capsule keeps its radius as its margin. A core gap of 0.50 with radius 0.30 and
        // box margin 0.04 leaves 0.16; a gap of 0.25 gives -0.09, a penetration.
        const btScalar distance = length - capsule->getMargin() - box->getMargin();
        if (distance < reach) {
            // Bullet wants the normal pointing from body1 to body0 and the point on body1.
            // Swapped, body1 is the capsule, so the normal flips and the point moves to the
            // capsule's surface.
            if (!_swapped) result->addContactPoint(normal, tb(onBox) + normal * box->getMargin(), distance);
            else result->addContactPoint(-normal, tb(onSegment) - normal * capsule->getMargin(), distance);
        }
    } else {
        // The cores overlap: Bullet's GJK with its penetration solver, as its convex algorithm does.
        const auto* shape0 = static_cast<const btConvexShape*>(body0->getCollisionShape());
        const auto* shape1 = static_cast<const btConvexShape*>(body1->getCollisionShape());
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver depthSolver;
        btGjkPairDetector gjk(shape0, shape1, &simplex, &depthSolver);
        btGjkPairDetector::ClosestPointInput input;
        input.m_maximumDistanceSquared = reach * reach;
        // Shapes and transforms both stay in body0, body1 order, so this path needs no swapped
        // case.
        input.m_transformA = body0->getWorldTransform();
        input.m_transformB = body1->getWorldTransform();
        gjk.getClosestPoints(input, *result, info.m_debugDraw);
    }
    // Drops kept points that have drifted apart since earlier steps; this has to follow the new
    // contacts.
    if (_ownManifold) result->refreshContactPoints();
}

btCollisionAlgorithm* CapsuleBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                                const btCollisionObjectWrapper* body0,
                                                                                const btCollisionObjectWrapper* body1) {
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    // Placement new, because the dispatcher owns the memory. A null ci.m_manifold makes
    // processCollision create one.
    return new (memory) CapsuleBoxAlgorithm(ci.m_manifold, ci, body0, body1, m_swapped);
}

}  // namespace engine
