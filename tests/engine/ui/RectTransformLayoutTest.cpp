// Rectangle layout: anchors, pivot, anchored position, size delta, offsets and stretching,
// measured in the parent's space.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Places a child rectangle inside a 400 x 200 parent and checks where its corners land. SetUp
// builds the pair afresh for each test, the tests write layout fields or call setters, and
// InParent turns the result into the parent's space for ExpectRect to compare. No frame is run in
// between, so the layout has to be right as soon as it is read.
class RectTransformLayoutTest : public ::testing::Test {
protected:
    Engine engine;
    RectTransform* parent = nullptr;
    RectTransform* child = nullptr;

    void SetUp() override {
        auto* p = GameObject::Create("Parent", nullptr, true);
        parent = dynamic_cast<RectTransform*>(p->transform());
        parent->sizeDelta = {400, 200};   // spans -200..200 x -100..100 around its centre pivot
        child = dynamic_cast<RectTransform*>(GameObject::Create("Child", parent, true)->transform());
    }

    // The child's rectangle in the parent's local space.
    Rect InParent() const {
        // GetRect is measured from the child's own pivot, so adding the local position gives
        // parent coordinates. This holds while the child is neither scaled nor rotated, as here.
        const Rect r = child->GetRect();
        const glm::vec2 at(child->LocalPosition());
        return {r.min + at, r.max + at};
    }
};

void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-4f);
    EXPECT_NEAR(r.min.y, min.y, 1e-4f);
    EXPECT_NEAR(r.max.x, max.x, 1e-4f);
    EXPECT_NEAR(r.max.y, max.y, 1e-4f);
}

}  // namespace

TEST_F(RectTransformLayoutTest, AnchorsPivotPositionAndSizePlaceTheRectangle) {
    struct Row {
        const char* name;
        glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        glm::vec2 min, max;
    };
    // With coinciding anchors sizeDelta is the size itself; with spread anchors it is added to the
    // anchor span. The bottom-left row starts at (-200, -100), moves by (10, 20) to (-190, -80)
    // and ends 100 x 50 further on. The inset row is 400 - 20 = 380 wide.
    const Row rows[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25}, {50, 25}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {-90, -30}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {140, 40}, {190, 90}},
        {"top-left pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {0, -100}, {100, 0}},
        {"stretched, inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80}, {190, 80}},
        {"stretched, moved", {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, -10}, {0, 0}, {-170, -110}, {230, 90}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {-200, 40}, {200, 100}},
        {"left column, half height", {0, 0.25f}, {0, 0.75f}, {0, 0.5f}, {5, 0}, {80, 0}, {-195, -50}, {-115, 50}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        child->anchorMin = row.anchorMin;
        child->anchorMax = row.anchorMax;
        child->pivot = row.pivot;
        child->anchoredPosition = row.position;
        child->sizeDelta = row.sizeDelta;
        ExpectRect(InParent(), row.min, row.max);
    }
}

TEST_F(RectTransformLayoutTest, OffsetsMoveOneCornerAndKeepTheOther) {
    child->anchorMin = {0, 0};
    child->anchorMax = {1, 1};
    child->pivot = {0.25f, 0.75f};   // an off-centre pivot must not change where the corners go
    // Offsets count from the anchor corners: the lower left lands at -200 + 10 and -100 + 20, the
    // upper right at 200 - 30 and 100 - 40.
    child->SetOffsetMin({10, 20});
    child->SetOffsetMax({-30, -40});
    ExpectRect(InParent(), {-190, -80}, {170, 60});
    EXPECT_EQ(child->OffsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(child->OffsetMax(), glm::vec2(-30, -40));

    child->SetOffsetMin({0, 0});   // only the lower-left corner moves
    ExpectRect(InParent(), {-200, -100}, {170, 60});

    child->Stretch();
    ExpectRect(InParent(), {-200, -100}, {200, 100});
}

TEST_F(RectTransformLayoutTest, StretchedChildrenFollowTheirParentAndSetSizeWorksForAnyAnchors) {
    child->Stretch();
    parent->sizeDelta = {600, 300};
    EXPECT_EQ(child->Size(), glm::vec2(600, 300));

    child->anchorMin = {0, 0};
    child->anchorMax = {0.5f, 1};
    child->SetSize({120, 90});
    EXPECT_EQ(child->Size(), glm::vec2(120, 90));
    // The anchors span 300 x 300 of the 600 x 300 parent, so SetSize has to store the difference,
    // (-180, -210).
    EXPECT_EQ(child->sizeDelta, glm::vec2(120 - 300, 90 - 300));

    // Setting a world position goes through the anchors: the rectangle lands where asked.
    child->anchorMin = child->anchorMax = {1, 0};
    child->SetLocalPosition({-50, 20, 0});
    EXPECT_EQ(glm::vec2(child->LocalPosition()), glm::vec2(-50, 20));
    // Both anchors sit at the bottom-right corner, (300, -150) from the parent's centre, which
    // makes the anchored position (-350, 170).
    EXPECT_EQ(child->anchoredPosition, glm::vec2(-50 - 300, 20 + 150));
}
