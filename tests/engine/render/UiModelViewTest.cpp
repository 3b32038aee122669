// A UI model view draws its target's meshes inside its rectangle, in draw order with the canvas,
// and keeps them out of the scene pass while it is enabled.
#include <functional>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiModelView.h"

namespace {

using rendertest::UseHeadlessGraphics;

// A 270 x 480 frame holding a 1080 x 1920 canvas (a quarter scale), black where nothing draws.
class UiModelViewTest : public ::testing::Test {
protected:
    static constexpr int W = 270, H = 480;

    void SetUp() override {
        UseHeadlessGraphics();
        engine::EngineConfig config;
        auto platform = std::make_unique<engine::HeadlessPlatform>();
        platform->screenSize = {W, H};
        config.platform = std::move(platform);
        engine = std::make_unique<engine::Engine>(std::move(config));
        try {
            context = engine::GraphicsContext::CreateOffscreen(W, H);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << e.what();
        }
        engine->GetSubsystem<engine::UiRenderer>();
        canvas = engine::GameObject::Create("Canvas", nullptr, true)->AddComponent<engine::Canvas>();
        // A scene camera that would see the model where it stands in the world (0, 0, 0).
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -4});
        auto* camera = cam->AddComponent<engine::Camera>();
        camera->skyGradient = false;
        camera->clearColor = {0, 0, 0, 1};
        camera->fog = false;
    }
    void TearDown() override {
        engine.reset();
        context.reset();
    }

    engine::RectTransform* Rect(const std::string& name, glm::vec2 size, glm::vec2 position) {
        auto* rt = static_cast<engine::RectTransform*>(engine::GameObject::Create(name, canvas->transform(), true)->transform());
        rt->sizeDelta = size;
        rt->anchoredPosition = position;
        return rt;
    }
    // A red unit cube under a plain anchor object.
    engine::Transform* Model() {
        auto* anchor = engine::GameObject::Create("Anchor");
        auto* cube = engine::GameObject::Create("Cube", anchor->transform());
        cube->AddComponent<engine::MeshFilter>()->SetMesh(engine::MeshBuilder::Box({1, 1, 1}));
        auto material = std::make_shared<engine::Material>("Unlit");
        material->color = {1, 0, 0, 1};
        cube->AddComponent<engine::MeshRenderer>()->material = material;
        return anchor->transform();
    }
    std::vector<uint8_t> Render() {
        engine->Frame();
        return context->ReadPixels();
    }
    // Colour at a canvas point (canvas units, origin at the centre, y up).
    glm::ivec4 At(const std::vector<uint8_t>& px, glm::vec2 p) const {
        const int x = std::clamp(static_cast<int>(W * 0.5f + p.x * 0.25f), 0, W - 1);
        const int y = std::clamp(static_cast<int>(H * 0.5f - p.y * 0.25f), 0, H - 1);
        const size_t i = (static_cast<size_t>(y) * W + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    static bool IsRed(glm::ivec4 c) { return c.r > 200 && c.g < 40 && c.b < 40; }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GraphicsContext> context;
    engine::Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UiModelViewTest, DrawsTheModelInsideItsRectangleOnlyAndNotInTheScene) {
    engine::Transform* model = Model();
    // The view sits in the upper half of the screen; the scene camera would show the cube in the middle.
    auto* view = Rect("View", {600, 600}, {0, 500})->gameObject()->AddComponent<engine::UiModelView>();
    view->target = model;
    view->cameraPosition = {0, 0, -3};
    const auto px = Render();
    EXPECT_TRUE(IsRed(At(px, {0, 500}))) << "the cube in the view's centre";
    EXPECT_FALSE(IsRed(At(px, {0, 500 + 320}))) << "nothing above the rectangle";
    EXPECT_FALSE(IsRed(At(px, {0, 0}))) << "the scene pass leaves the cube to the view";

    view->SetEnabled(false);
    const auto scene = Render();
    EXPECT_TRUE(IsRed(At(scene, {0, 0}))) << "a disabled view gives the cube back to the scene";
    EXPECT_FALSE(IsRed(At(scene, {0, 500})));
}

TEST_F(UiModelViewTest, KeepsCanvasDrawOrderAndFollowsTheTargetsChildrenNotItsPose) {
    engine::Transform* model = Model();
    model->SetPosition({40, -7, 13});   // far from the scene camera's view; the view ignores it
    auto* view = Rect("View", {600, 600}, {0, 0})->gameObject()->AddComponent<engine::UiModelView>();
    view->target = model;
    // A later sibling covers the view's left half.
    auto* cover = Rect("Cover", {300, 600}, {-150, 0})->gameObject()->AddComponent<engine::Image>();
    cover->color = {0, 0, 1, 1};
    auto px = Render();
    EXPECT_TRUE(IsRed(At(px, {60, 0})));
    EXPECT_EQ(At(px, {-60, 0}).b, 255) << "drawn after the view, the cover is on top";

    // Moving the cube (a child) sideways in the target's space moves it in the view.
    model->Children()[0]->SetLocalPosition({3, 0, 0});
    px = Render();
    EXPECT_FALSE(IsRed(At(px, {60, 0})));
}

TEST_F(UiModelViewTest, DrawsItsPictureAgainOnlyWhenWhatItShowsChanged) {
    engine::Transform* model = Model();
    auto* view = Rect("View", {600, 600}, {0, 0})->gameObject()->AddComponent<engine::UiModelView>();
    view->target = model;
    auto& ui = engine->GetSubsystem<engine::UiRenderer>();
    auto px = Render();
    EXPECT_EQ(ui.ModelViewRedraws(), 1);
    px = Render();
    EXPECT_EQ(ui.ModelViewRedraws(), 0) << "nothing changed: the last picture is shown";
    EXPECT_TRUE(IsRed(At(px, {0, 0}))) << "and it still holds the cube";

    // Each thing the picture shows: a child's pose, its material's colour, the camera, the size.
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    auto* cube = model->Children()[0];
    auto* material = cube->gameObject()->GetComponent<engine::MeshRenderer>()->material.get();
    const Case cases[] = {
        {"a child moved", [&] { cube->SetLocalPosition({0.3f, 0, 0}); }},
        {"a material's colour", [&] { material->color = {0, 1, 0, 1}; }},
        {"the camera", [&] { view->cameraPosition = {0, 0.5f, -3}; }},
        {"the rectangle's size", [&] { static_cast<engine::RectTransform*>(view->transform())->sizeDelta = {500, 500}; }},
    };
    for (const Case& c : cases) {
        c.change();
        Render();
        EXPECT_EQ(ui.ModelViewRedraws(), 1) << c.what;
        Render();
        EXPECT_EQ(ui.ModelViewRedraws(), 0) << c.what << ", then nothing";
    }
    px = Render();
    EXPECT_GT(At(px, {0, 0}).g, 200) << "the green cube is what shows";
}

TEST_F(UiModelViewTest, ARedrawLimitSkipsFramesButNeverLeavesAChangeUndrawn) {
    engine::Transform* model = Model();
    auto* view = Rect("View", {600, 600}, {0, 0})->gameObject()->AddComponent<engine::UiModelView>();
    view->target = model;
    view->maxRedrawsPerSecond = 20;   // the fixed clock steps 1/60 s: every third frame at most
    auto& ui = engine->GetSubsystem<engine::UiRenderer>();
    auto* cube = model->Children()[0];
    int redraws = 0;
    for (int frame = 0; frame < 30; ++frame) {
        cube->SetLocalPosition({0.01f * static_cast<float>(frame), 0, 0});   // moves every frame
        Render();
        redraws += ui.ModelViewRedraws();
    }
    EXPECT_GE(redraws, 9);
    EXPECT_LE(redraws, 11);
    // The last move is drawn once the wait is over, and then nothing more.
    cube->SetLocalPosition({2.0f, 0, 0});
    int after = 0;
    for (int frame = 0; frame < 6; ++frame) {
        Render();
        after += ui.ModelViewRedraws();
    }
    EXPECT_EQ(after, 1);
}

TEST_F(UiModelViewTest, CanvasGroupAlphaFadesTheModel) {
    engine::Transform* model = Model();
    auto* rect = Rect("View", {600, 600}, {0, 0});
    auto* view = rect->gameObject()->AddComponent<engine::UiModelView>();
    view->target = model;
    rect->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    const glm::ivec4 c = At(Render(), {0, 0});
    EXPECT_NEAR(c.r, 128, 8) << "half the red over the black behind it";
    EXPECT_LT(c.g, 20);
}
