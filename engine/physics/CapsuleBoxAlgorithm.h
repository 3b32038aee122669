// Narrow phase of a capsule against a box (internal to engine/physics): every racer against every
// terrain piece under it, in every step. Bullet would run its general convex GJK on the pair; the
// closest points of a segment (the capsule's core) and a box (the box's core, shrunk by its
// margin) have an exact, much cheaper answer. The contact it reports is the one GJK reports: the
// normal from the box's core toward the segment, the point on the box's rounded surface and the
// distance between the two surfaces. Only when the cores themselves overlap (a capsule sunk
// deeper than its radius) does the pair go to Bullet's GJK and EPA.
#pragma once
#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionCreateFunc.h>
#include <LinearMath/btTransform.h>

class btPersistentManifold;

namespace engine {

// Closest points of the segment a..b and the box of half extents `half` centred at the origin of
// its own frame (both in that frame). Returns false when they intersect.
bool SegmentBoxClosest(const btVector3& a, const btVector3& b, const btVector3& half, btVector3& onSegment,
                       btVector3& onBox);

class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1, bool swapped);
    ~CapsuleBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;   // no continuous collision in this world
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };

private:
    btPersistentManifold* _manifold;
    bool _ownManifold = false;
    bool _swapped;   // body0 is the box
};

}  // namespace engine
