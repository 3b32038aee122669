// The static colliders a ray may meet, filed by the z extent of their broadphase leaves (internal
// to engine/physics). A level is a long run of pieces along z: a short ray (the race camera's
// lines, a racer's probes) reaches a handful of them, where a walk of Bullet's broadphase trees
// visits dozens of nodes. The index only narrows the candidates: the caller still tests each
// candidate's leaf as the walk does, so both find the same set of hits.
//
// It must be rebuilt whenever a static collider joins or leaves the world, or its leaf grows
// (moved or re-made by code). A leaf that only shrinks (Bullet moving a proxy from its dynamic
// to its fixed tree) stays inside the z range it was filed under.
#pragma once
#include <cstdint>
#include <vector>

class btCollisionObject;

namespace engine {

class StaticRayIndex {
public:
    // Files `objects` (each in Bullet's world, with a broadphase proxy) by their leaves as they are now.
    void Build(std::vector<const btCollisionObject*> objects);

    // Calls visit(object) once for every filed object whose leaf may reach z in [z0, z1].
    template <class Visit>
    void ForEach(float z0, float z1, Visit&& visit) {
        if (++_stamp == 0) {   // wrapped: no stale stamp may pass for this query's
            _seen.assign(_seen.size(), 0);
            _stamp = 1;
        }
        const auto once = [&](uint32_t i) {
            if (_seen[i] == _stamp) return;
            _seen[i] = _stamp;
            visit(_objects[i]);
        };
        for (uint32_t i : _wide) once(i);
        if (_bucketStart.size() < 2) return;
        const int last = static_cast<int>(_bucketStart.size()) - 2;
        const int b0 = Bucket(z0, last), b1 = Bucket(z1, last);
        for (int b = b0; b <= b1; ++b)
            for (uint32_t k = _bucketStart[b]; k < _bucketStart[b + 1]; ++k) once(_entries[k]);
    }

private:
    int Bucket(float z, int last) const {
        const float f = (z - _zMin) / _bucketSize;
        if (!(f > 0)) return 0;   // also NaN
        return f >= static_cast<float>(last) ? last : static_cast<int>(f);
    }

    std::vector<const btCollisionObject*> _objects;
    std::vector<uint32_t> _seen;          // per object: the query stamp it was last visited in
    uint32_t _stamp = 0;
    std::vector<uint32_t> _wide;          // objects spanning too many buckets: visited by every query
    std::vector<uint32_t> _bucketStart;   // bucket b holds _entries[_bucketStart[b], _bucketStart[b + 1])
    std::vector<uint32_t> _entries;
    float _zMin = 0, _bucketSize = 1;
};

}  // namespace engine
