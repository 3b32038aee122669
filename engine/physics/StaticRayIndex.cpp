/*
 * Files colliders into equal z buckets by counting sort. One pass counts entries per bucket, a
 * running sum turns the counts into offsets, and a second pass writes object indices there.
 * Objects spanning too many buckets go to a separate list.
 */
#include "engine/physics/StaticRayIndex.h"

#include <algorithm>
#include <cmath>

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

constexpr float MIN_BUCKET = 2.0f;   // m of z per bucket, at least
constexpr int MAX_BUCKETS = 1024;
constexpr int WIDE_SPAN = 32;        // buckets; an object spanning more is visited by every query

// The cast holds only under Bullet's dbvt broadphase, and the object needs a live proxy.
const btDbvtVolume& LeafOf(const btCollisionObject* o) {
    return static_cast<const btDbvtProxy*>(o->getBroadphaseHandle())->leaf->volume;
}

}  // namespace

void StaticRayIndex::Build(std::vector<const btCollisionObject*> objects) {
    _objects = std::move(objects);
    _seen.assign(_objects.size(), 0);
    _stamp = 0;
    _wide.clear();
    _entries.clear();
    _bucketStart.clear();
    if (_objects.empty()) return;
    float zMin = INFINITY, zMax = -INFINITY;
    for (const btCollisionObject* o : _objects) {
        const btDbvtVolume& v = LeafOf(o);
        zMin = std::min(zMin, v.Mins().z());
        zMax = std::max(zMax, v.Maxs().z());
    }
    // Bucket() reads _zMin and _bucketSize, so both are set before span runs.
    _zMin = zMin;
    _bucketSize = std::max(MIN_BUCKET, (zMax - zMin) / MAX_BUCKETS);
    // A 4096 m range gives 4 m buckets and 4096 / 4 = 1024, clamped to 1023.
    const int last = std::clamp(static_cast<int>((zMax - zMin) / _bucketSize), 0, MAX_BUCKETS - 1);
    std::vector<uint32_t> counts(last + 2, 0);
    const auto span = [&](const btCollisionObject* o, int& b0, int& b1) {
        const btDbvtVolume& v = LeafOf(o);
        b0 = Bucket(v.Mins().z(), last);
        b1 = Bucket(v.Maxs().z(), last);
        return b1 - b0 < WIDE_SPAN;
    };
    for (uint32_t i = 0; i < _objects.size(); ++i) {
        int b0, b1;
        if (!span(_objects[i], b0, b1)) {
            _wide.push_back(i);
            continue;
        }
        // Counted one slot up, so the sum leaves each bucket's start at its own index.
        for (int b = b0; b <= b1; ++b) ++counts[b + 1];
    }
    for (size_t b = 1; b < counts.size(); ++b) counts[b] += counts[b - 1];
    // Copied before the fill below, which advances counts as write cursors.
    _bucketStart = counts;
    _entries.resize(counts.back());
    for (uint32_t i = 0; i < _objects.size(); ++i) {
        int b0, b1;
        if (!span(_objects[i], b0, b1)) continue;
        for (int b = b0; b <= b1; ++b) _entries[counts[b]++] = i;
    }
}

}  // namespace engine
