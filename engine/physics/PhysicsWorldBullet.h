// The Bullet objects behind PhysicsWorld (internal to engine/physics). Collision objects carry
// their owner in the user pointer and its kind in the user index, so that the pair filter, the
// contact collection and ray casts can map Bullet's objects back to our components.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "engine/physics/CapsuleBoxAlgorithm.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

enum ObjectKind : int {
    KIND_COLLIDER = 1,   // user pointer: Collider* (a static or trigger collider's own object)
    KIND_BODY = 2,       // user pointer: Rigidbody* (its compound holds the solid member colliders)
};

struct PhysicsWorld::Bullet {
    struct DynamicsWorld : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        // Bullet predicts every awake body's motion here to look for continuous-collision
        // candidates, then throws the prediction away unless the body has a CCD motion threshold.
        // None of ours has one, so only the hit fractions are reset, as Bullet does for each body.
        void createPredictiveContacts(btScalar timeStep) override {
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
                if (m_nonStaticRigidBodies[i]->getCcdSquareMotionThreshold() > 0) {
                    btDiscreteDynamicsWorld::createPredictiveContacts(timeStep);
                    return;
                }
            releasePredictiveContacts();
            for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) m_nonStaticRigidBodies[i]->setHitFraction(1);
        }
    };

    // Decides which broadphase pairs reach the narrow phase: the rules of docs/physics.md.
    struct PairFilter : btOverlapFilterCallback {
        explicit PairFilter(const PhysicsWorld* owner) : owner(owner) {}
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            return owner->NeedsCollision(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                         static_cast<const btCollisionObject*>(p1->m_clientObject));
        }
        const PhysicsWorld* owner;
    };

    // Hands the narrow phase of each pair to PhysicsWorld::NearPair first: trigger pairs of two
    // boxes are settled there without Bullet's contact manifold.
    struct Dispatcher : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, PhysicsWorld* owner) : btCollisionDispatcher(config), owner(owner) {
            setNearCallback(&Near);
        }
        static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
            if (!static_cast<Dispatcher&>(dispatcher).owner->NearPair(pair, dispatcher))
                btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        }
        PhysicsWorld* owner;
    };

    // A race keeps a few dozen manifolds and pair algorithms alive; Bullet's default pools hold
    // 4096 of each (3.6 MB made up front). Past a pool's end Bullet allocates from the heap.
    static btDefaultCollisionConstructionInfo Pools() {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 256;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
        return info;
    }

    explicit Bullet(PhysicsWorld* owner)
        : config(Pools()), dispatcher(&config, owner), world(&dispatcher, &broadphase, &solver, &config), filter(owner) {
        boxCapsule.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(CAPSULE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &capsuleBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE, &boxCapsule);
        // The pairs and contact manifolds are sorted before they are solved: their stored order
        // follows what was added and removed before (an earlier level's objects), and solving in
        // another order moves the results in the last bits, which a race then grows into a
        // different finish.
        world.getDispatchInfo().m_deterministicOverlappingPairs = true;
    }

    btDefaultCollisionConfiguration config;
    CapsuleBoxAlgorithm::CreateFunc capsuleBox, boxCapsule;   // exact capsule-box contacts instead of GJK
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld world;
    PairFilter filter;
};

}  // namespace engine
