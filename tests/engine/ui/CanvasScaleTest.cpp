// Screen-canvas scaling: the log-space blend of the width and height ratios, the root sized to
// screen / scale, and the conversions between screen pixels and canvas units that follow it.
#include "UiTestScene.h"

using namespace uitest;

namespace {
class CanvasScaleTest : public UiTest {};
}

TEST_F(CanvasScaleTest, ScaleFactorAndRootSizeFollowTheScreenAndTheMatch) {
    struct Row {
        glm::ivec2 screen;
        float match;
        float scale;
        glm::vec2 root;
    };
    const Row rows[] = {
        {{1080, 1920}, 0, 1.0f, {1080, 1920}},
        {{1080, 1920}, 1, 1.0f, {1080, 1920}},
        {{1536, 2048}, 0, 1536.0f / 1080.0f, {1080, 1440}},   // keeps the reference width
        {{1536, 2048}, 1, 2048.0f / 1920.0f, {1440, 1920}},   // keeps the reference height
        {{720, 1280}, 0.5f, 2.0f / 3.0f, {1080, 1920}},       // same aspect: any match agrees
        {{1536, 2048}, 0.5f, 1.2316806f, {1247.077f, 1662.769f}}, // geometric mean of the ratios
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.screen.x << "x" << row.screen.y << " match " << row.match);
        Platform().screenSize = row.screen;
        canvas->matchWidthOrHeight = row.match;
        engine.Frame();   // the event system lays canvases out every frame
        EXPECT_NEAR(canvas->ScaleFactor(), row.scale, 1e-4f);
        const glm::vec2 root = canvas->rectTransform()->Size();
        EXPECT_NEAR(root.x, row.root.x, 0.1f);
        EXPECT_NEAR(root.y, row.root.y, 0.1f);
    }
}

TEST_F(CanvasScaleTest, ScreenAndCanvasPointsConvertBothWaysAtAnyScale) {
    Platform().screenSize = {1536, 2048};
    canvas->matchWidthOrHeight = 0;
    canvas->Refresh();
    const float s = 1536.0f / 1080.0f;
    // Screen top-left is the canvas's top-left corner; the screen centre is the canvas origin.
    EXPECT_NEAR(canvas->ScreenToCanvas({0, 0}).x, -540.0f, 1e-3f);
    EXPECT_NEAR(canvas->ScreenToCanvas({0, 0}).y, 720.0f, 1e-3f);
    EXPECT_EQ(canvas->ScreenToCanvas({768, 1024}), glm::vec2(0, 0));
    const glm::vec2 back = UiControls::CanvasToScreen(canvas, UiControls::ScreenToCanvas(canvas, {100, 300}));
    EXPECT_NEAR(back.x, 100, 1e-3f);
    EXPECT_NEAR(back.y, 300, 1e-3f);

    // A 100-unit square in the top-right corner appears s times larger in the screen's corner.
    Image* corner = MakeImage(nullptr, "Corner", {0, 0}, {100, 100});
    Rect(corner)->anchorMin = Rect(corner)->anchorMax = Rect(corner)->pivot = {1, 1};
    const glm::vec2 p = UiControls::ScreenPointOf(Rect(corner));
    EXPECT_NEAR(p.x, 1536 - 50 * s, 1e-2f);
    EXPECT_NEAR(p.y, 50 * s, 1e-2f);
}

TEST_F(CanvasScaleTest, AScreenWithNoAreaKeepsTheLastLayout) {
    Platform().screenSize = {0, 0};   // a minimised window
    engine.Frame();
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_EQ(canvas->rectTransform()->Size(), glm::vec2(1080, 1920));
    EXPECT_EQ(Canvas::ComputeScaleFactor({0, 1920}, {1080, 1920}, 0), 1.0f);
}

TEST_F(CanvasScaleTest, EachFrameRestoresTheRootLayoutWhateverChangedIt) {
    // A frame that finds the layout's inputs and the root unchanged skips the work: any edit of
    // either must still show (or be undone) on the next frame.
    Platform().screenSize = {1536, 2048};
    canvas->matchWidthOrHeight = 0;
    engine.Frame();
    RectTransform* root = canvas->rectTransform();
    const auto expectLayout = [&](float scale, glm::vec2 size) {
        EXPECT_NEAR(canvas->ScaleFactor(), scale, 1e-4f);
        EXPECT_NEAR(root->Size().x, size.x, 0.1f);
        EXPECT_NEAR(root->Size().y, size.y, 0.1f);
        EXPECT_EQ(root->LocalScale(), glm::vec3(scale, scale, 1.0f));
        EXPECT_EQ(root->LocalRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(root->anchorMin, glm::vec2(0.5f));
        EXPECT_EQ(root->pivot, glm::vec2(0.5f));
        const glm::vec2 centre = glm::vec2(Platform().screenSize) * 0.5f;
        EXPECT_EQ(root->Position(), glm::vec3(centre, 0));
    };
    const float s = 1536.0f / 1080.0f;
    struct Edit {
        const char* name;
        std::function<void()> apply;
        float scale;
        glm::vec2 size;
    };
    const Edit edits[] = {
        {"nothing", [] {}, s, {1080, 1440}},
        {"root resized", [&] { root->sizeDelta = {10, 10}; }, s, {1080, 1440}},
        {"root scaled", [&] { root->SetLocalScale(glm::vec3(3)); }, s, {1080, 1440}},
        {"root turned", [&] { root->SetLocalEulerAngles({0, 0, 30}); }, s, {1080, 1440}},
        {"root moved", [&] { root->anchoredPosition = {5, 5}; }, s, {1080, 1440}},
        {"root moved in depth", [&] { root->SetLocalPosition({768, 1024, 2}); }, s, {1080, 1440}},
        {"root pivot", [&] { root->pivot = {0, 0}; }, s, {1080, 1440}},
        {"root anchors", [&] { root->anchorMin = {0, 0}; }, s, {1080, 1440}},
        {"reference resolution", [&] { canvas->referenceResolution = {540, 960}; }, 1536.0f / 540.0f, {540, 720}},
        {"match", [&] { canvas->matchWidthOrHeight = 1; }, 2048.0f / 960.0f, {720, 960}},
        {"screen", [&] { Platform().screenSize = {960, 960}; }, 1.0f, {960, 960}},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.apply();
        engine.Frame();
        expectLayout(edit.scale, edit.size);
    }
}
