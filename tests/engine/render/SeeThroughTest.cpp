// The line-of-sight test behind the see-through fade: a segment against a box, where the cases
// that matter are a view stopping short of the box, ending inside it, and running along a face.
#include <gtest/gtest.h>

#include "engine/render/SeeThrough.h"

TEST(SeeThroughTest, ASegmentHitsABoxOnlyWhereItReallyCrossesIt) {
    const engine::Bounds box{{-1, 0, -1}, {1, 2, 1}};
    struct Row {
        const char* what;
        glm::vec3 a, b;
        bool hits;
    };
    const Row rows[] = {
        {"straight through", {0, 1, -5}, {0, 1, 5}, true},
        {"ends inside (the subject in the crown)", {0, 5, -5}, {0, 1, 0}, true},
        {"stops short of the box", {0, 1, -5}, {0, 1, -1.5f}, false},
        {"starts beyond it", {0, 1, 1.5f}, {0, 1, 5}, false},
        {"passes above", {0, 3, -5}, {0, 2.5f, 5}, false},
        {"passes beside, parallel to a face", {1.2f, 1, -5}, {1.2f, 1, 5}, false},
        {"grazes an edge", {1, 1, -5}, {1, 1, 5}, true},
        {"diagonal over a corner", {2, 1, -0.5f}, {-0.5f, 1, 2}, true},
        {"diagonal missing the corner", {3, 1, 0.5f}, {0.5f, 1, 3}, false},
        {"a point inside", {0, 1, 0}, {0, 1, 0}, true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(engine::SegmentHitsBox(r.a, r.b, box), r.hits) << r.what;
        EXPECT_EQ(engine::SegmentHitsBox(r.b, r.a, box), r.hits) << r.what << ", reversed";
    }
}
