// Hit-testing: what lies under a screen point, topmost first, across canvases, siblings,
// raycast targets, canvas groups, masks and scaled-away panels; and IsPointerOverUI.
#include "UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

class RaycastTest : public UiTest {
protected:
    std::vector<std::string> NamesAt(glm::vec2 canvasPoint) {
        std::vector<std::string> names;
        for (auto& hit : EventSystem::Current().RaycastAll(Screen(canvasPoint))) names.push_back(hit.gameObject->Name());
        return names;
    }
    using Names = std::vector<std::string>;
};

}  // namespace

TEST_F(RaycastTest, LaterSiblingsAndChildrenAreHitBeforeWhatTheyCover) {
    Image* a = MakeImage(nullptr, "A", {0, 0}, {200, 200});
    MakeImage(a->transform(), "AChild", {0, 0}, {50, 50});
    MakeImage(nullptr, "B", {80, 0}, {200, 200});

    EXPECT_EQ(NamesAt({0, 0}), (Names{"B", "AChild", "A"}));
    EXPECT_EQ(NamesAt({-90, 0}), (Names{"A"}));
    EXPECT_EQ(NamesAt({170, 0}), (Names{"B"}));
    EXPECT_EQ(NamesAt({400, 0}), Names{});

    a->transform()->SetAsLastSibling();   // a popup brought to the front
    EXPECT_EQ(NamesAt({0, 0}), (Names{"AChild", "A", "B"}));
}

TEST_F(RaycastTest, HigherSortOrderCanvasesAreHitFirstWhateverTheirCreationOrder) {
    Canvas* overlay = MakeCanvas("Overlay", 5);
    MakeImage(overlay->transform(), "Cover", {0, 0}, {100, 100});
    Canvas* late = MakeCanvas("Late", 0);   // same order as the first canvas, created later: on top of it
    MakeImage(late->transform(), "LateImage", {0, 0}, {100, 100});
    MakeImage(nullptr, "Base", {0, 0}, {100, 100});

    EXPECT_EQ(NamesAt({0, 0}), (Names{"Cover", "LateImage", "Base"}));
    overlay->gameObject()->SetActive(false);
    EXPECT_EQ(NamesAt({0, 0}), (Names{"LateImage", "Base"}));
    late->renderMode = CanvasRenderMode::WorldSpace;   // labels in the world take no taps
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Base"}));
}

TEST_F(RaycastTest, OnlyActiveEnabledRaycastTargetsCatchHits) {
    MakeImage(nullptr, "Under", {0, 0}, {300, 300});
    Image* off = MakeImage(nullptr, "NotTarget", {0, 0}, {300, 300});
    off->raycastTarget = false;
    Image* disabled = MakeImage(nullptr, "Disabled", {0, 0}, {300, 300});
    disabled->SetEnabled(false);
    Image* hidden = MakeImage(nullptr, "Hidden", {0, 0}, {300, 300});
    hidden->gameObject()->SetActive(false);
    auto* label = GameObject::Create("Label", canvas->transform(), true)->AddComponent<Text>();
    Rect(label)->sizeDelta = {300, 300};
    Image* invisible = MakeImage(nullptr, "Transparent", {100, 100}, {50, 50});
    invisible->color.a = 0;   // transparent images still catch hits (hit areas are made so)

    EXPECT_EQ(NamesAt({0, 0}), (Names{"Under"}));
    EXPECT_EQ(NamesAt({100, 100}), (Names{"Transparent", "Under"}));
    label->raycastTarget = true;
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Label", "Under"}));
}

TEST_F(RaycastTest, CanvasGroupsThatDoNotBlockRaycastsLetHitsThroughTheirSubtree) {
    MakeImage(nullptr, "Under", {0, 0}, {300, 300});
    Image* panel = MakeImage(nullptr, "Panel", {0, 0}, {300, 300});
    MakeImage(panel->transform(), "PanelButton", {0, 0}, {100, 100});
    Image* island = MakeImage(panel->transform(), "Island", {100, 0}, {50, 50});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();

    group->alpha = 0;   // a faded-out group still blocks: only blocksRaycasts lets hits through
    EXPECT_EQ(NamesAt({0, 0}), (Names{"PanelButton", "Panel", "Under"}));

    group->blocksRaycasts = false;
    EXPECT_EQ(NamesAt({0, 0}), (Names{"Under"}));
    auto* own = island->gameObject()->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    EXPECT_EQ(NamesAt({100, 0}), (Names{"Island", "Under"}));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(Rect(panel)));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(Rect(island)));

    group->SetEnabled(false);   // a disabled group counts as absent
    EXPECT_EQ(NamesAt({0, 0}), (Names{"PanelButton", "Panel", "Under"}));
}

TEST_F(RaycastTest, ScaledRotatedMaskedAndCollapsedRectanglesAreHitWhereTheyAreDrawn) {
    Image* panel = MakeImage(nullptr, "Panel", {0, 0}, {100, 100});
    Image* child = MakeImage(panel->transform(), "Child", {0, 0}, {100, 100});
    panel->raycastTarget = false;

    Rect(panel)->SetLocalScale({2, 2, 1});   // a popup mid pop-in: drawn twice as large
    EXPECT_EQ(NamesAt({90, 90}), (Names{"Child"}));
    Rect(panel)->SetLocalScale({0, 0, 1});   // reset popup: scale 0, nothing of it can be hit
    EXPECT_EQ(NamesAt({0, 0}), Names{});
    Rect(panel)->SetLocalScale({1, 1, 1});
    Rect(child)->SetLocalEulerAngles({0, 0, 45});   // a diamond: its corners' directions are outside
    EXPECT_EQ(NamesAt({0, 65}), (Names{"Child"}));
    EXPECT_EQ(NamesAt({45, 45}), Names{});

    Rect(child)->SetLocalEulerAngles({0, 0, 0});
    Rect(child)->anchoredPosition = {80, 0};   // scrolled half out of a masked viewport
    panel->gameObject()->AddComponent<RectMask>();
    EXPECT_EQ(NamesAt({40, 0}), (Names{"Child"}));
    EXPECT_EQ(NamesAt({100, 0}), Names{});
}

TEST_F(RaycastTest, IsPointerOverUIFollowsThePointer) {
    Image* button = MakeImage(nullptr, "Button", {0, 0}, {100, 100});
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI());   // no pointer seen yet
    MoveTo(Screen({10, 10}));
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI());
    MoveTo(Screen({300, 300}));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI());
    Down(Screen({0, 0}));
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI());
    button->raycastTarget = false;
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI());
}
