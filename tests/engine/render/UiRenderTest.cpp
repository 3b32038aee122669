// The canvas pass, drawn offscreen and read back: placement and draw order, canvas-group alpha,
// masks, fills, sprite orientation and slicing, the effect shaders, world-space labels and text.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace {

using rendertest::UseHeadlessGraphics;

// A 270 x 480 frame holding a 1080 x 1920 canvas (a quarter scale), no camera: black background.
class UiRenderTest : public ::testing::Test {
protected:
    // Both sides are a quarter of the 1080 x 1920 canvas, and At and Lit have that factor written
    // out as 0.25 and as a step of 4. A different frame size needs those numbers changed with it.
    static constexpr int W = 270, H = 480;

    // Builds a headless engine first and the GL context second, then looks up the UI renderer and
    // creates the canvas. The screen size goes into the platform before the config is moved into
    // the engine, and it matches the size of the offscreen context, so canvas points map onto the
    // pixels that are read back.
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
            // The skip returns from SetUp at once, so ui and canvas stay null. GoogleTest then
            // leaves out the test body but still calls TearDown, which has to cope with an empty
            // context.
            GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << e.what();
        }
        ui = &engine->GetSubsystem<engine::UiRenderer>();
        auto* go = engine::GameObject::Create("Canvas", nullptr, true);
        canvas = go->AddComponent<engine::Canvas>();
    }
    // The engine goes first, while the GL context still exists for whatever its destructor
    // releases. Leaving this to the members would reverse it: context is declared after engine and
    // would be destroyed before it.
    void TearDown() override {
        engine.reset();
        context.reset();
    }

    // A null parent means the canvas itself. The cast to RectTransform is unchecked and relies on
    // the object being created with true as the third argument, so that argument must stay.
    engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, glm::vec2 size, glm::vec2 position = {0, 0}) {
        auto* go = engine::GameObject::Create(name, parent ? parent : canvas->transform(), true);
        auto* rt = static_cast<engine::RectTransform*>(go->transform());
        rt->sizeDelta = size;
        rt->anchoredPosition = position;
        return rt;
    }
    engine::Image* Box(const std::string& name, glm::vec4 color, glm::vec2 size, glm::vec2 position = {0, 0},
                       engine::Transform* parent = nullptr) {
        auto* img = Rect(name, parent, size, position)->gameObject()->AddComponent<engine::Image>();
        img->color = color;
        return img;
    }

    // Runs one whole engine frame and then copies out the picture, so changes made before the call
    // show in the result. An earlier returned buffer keeps its old pixels, which lets a test
    // compare two frames.
    std::vector<uint8_t> Render() {
        engine->Frame();
        return context->ReadPixels();
    }
    // Colour at a canvas point (canvas units, origin at the centre, y up).
    glm::ivec4 At(const std::vector<uint8_t>& px, glm::vec2 canvasPoint) const {
        // The canvas point (-320, 700) gives x = 135 - 80 = 55 and y = 240 - 175 = 65; y is
        // subtracted because row 0 is the top of the picture. A point outside the frame is clamped
        // to the nearest edge pixel, so it reads that pixel instead of running past the buffer.
        const int x = std::clamp(static_cast<int>(W * 0.5f + canvasPoint.x * 0.25f), 0, W - 1);
        const int y = std::clamp(static_cast<int>(H * 0.5f - canvasPoint.y * 0.25f), 0, H - 1);
        const size_t i = (static_cast<size_t>(y) * W + x) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }
    // Pixels in a canvas-unit box whose colour is not the black background.
    int Lit(const std::vector<uint8_t>& px, glm::vec2 min, glm::vec2 max) const {
        int n = 0;
        // Four canvas units are one pixel, so the loops visit each pixel of the box once. The
        // upper bounds are left out, so two boxes that share an edge do not count the same pixels.
        for (float y = min.y; y < max.y; y += 4)
            for (float x = min.x; x < max.x; x += 4) {
                const glm::ivec4 c = At(px, {x, y});
                // The sum can reach 765, so 90 lets the soft edges of glyphs count as lit while
                // near-black pixels do not. Alpha is left out because the background itself is
                // opaque.
                if (c.r + c.g + c.b > 90) ++n;
            }
        return n;
    }

    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::GraphicsContext> context;
    // Both pointers are borrowed from the engine and must not be used after TearDown has reset it.
    engine::UiRenderer* ui = nullptr;
    engine::Canvas* canvas = nullptr;
};

std::shared_ptr<engine::Sprite> TwoRowSprite() {
    // Top row red, bottom row blue: a flipped upload or uv shows up as blue on top.
    auto texture = engine::Texture::Create("rows", 2, 2, {0, 0, 255, 255});
    texture->SetPixel(0, 0, {255, 0, 0, 255});
    texture->SetPixel(1, 0, {255, 0, 0, 255});
    // Without linear filtering the two rows meet in a hard edge, so probes well inside either half
    // can expect pure red or pure blue.
    texture->filterLinear = false;
    return engine::Sprite::FromTexture(texture);
}

// The red box spans x -400 to 0 and the green one -300 to -100, so the probe at x = -320 sees red
// beside the green, while (-200, 600) lies in both and shows which was drawn last. The two draw
// call checks together demand exactly one call.
TEST_F(UiRenderTest, ImagesDrawWhereTheirRectsAreInSiblingOrder) {
    Box("Top", {1, 0, 0, 1}, {400, 400}, {-200, 600});
    Box("Bottom", {0, 0, 1, 1}, {1080, 300}, {0, -800});
    Box("Over", {0, 1, 0, 1}, {200, 200}, {-200, 600});   // later sibling covers the red one
    const auto px = Render();
    EXPECT_EQ(At(px, {-320, 700}), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(px, {-200, 600}), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(At(px, {300, -850}), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(At(px, {300, 300}), glm::ivec4(0, 0, 0, 255));
    EXPECT_GT(ui->DrawCalls(), 0);
    EXPECT_LE(ui->DrawCalls(), 1) << "plain rectangles share one draw call";
}

TEST_F(UiRenderTest, TheUiStaysSharpOverAScaledView) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -5});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->skyGradient = false;
    camera->fog = false;
    camera->clearColor = {0, 0, 1, 1};
    // A quarter of 270 x 480 is 67.5 x 120, and the width is rounded up to 68. The scene is thus
    // much coarser than the frame, which would blur the panel's edges if the UI were drawn at the
    // scene's size.
    engine->GetSubsystem<engine::Renderer>().Scaling().SetFixed(0.25f);
    // 400 canvas units = 100 pixels wide, its edges on whole pixels: no pixel is half covered.
    Box("Panel", {1, 0, 0, 1}, {400, 400});
    const auto px = Render();
    EXPECT_EQ(engine->GetSubsystem<engine::Renderer>().SceneSize(), glm::ivec2(68, 120));   // rounded to whole pixels
    EXPECT_EQ(At(px, {0, 0}), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(px, {300, 300}), glm::ivec4(0, 0, 255, 255)) << "the scaled view covers the frame";
    // Walks the middle row, where the panel covers the 100 columns from 135 - 50 = 85 up to 184. A
    // blend of red and blue in any column would mean that the panel was enlarged together with the
    // scene.
    for (int x = 0; x < W; ++x) {
        const size_t i = (static_cast<size_t>(H / 2) * W + x) * 4;
        const glm::ivec4 c{px[i], px[i + 1], px[i + 2], px[i + 3]};
        EXPECT_TRUE(c == glm::ivec4(255, 0, 0, 255) || c == glm::ivec4(0, 0, 255, 255)) << "column " << x;
    }
}

TEST_F(UiRenderTest, CanvasGroupsFadeInactiveHidesMaskClips) {
    auto* faded = Rect("Faded", nullptr, {400, 400}, {-250, 500});
    // The group sits on the parent and the white box is its child, so the alpha has to be
    // inherited: half of 255 over black is about 128.
    faded->gameObject()->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
    Box("Half", {1, 1, 1, 1}, {400, 400}, {0, 0}, faded);
    Box("Hidden", {1, 1, 1, 1}, {400, 400}, {250, 500})->gameObject()->SetActive(false);
    auto* mask = Rect("Mask", nullptr, {200, 200}, {0, -500});
    mask->gameObject()->AddComponent<engine::RectMask>();
    // The child reaches 400 units from the mask's centre and the mask only 100. The probes at (0,
    // -700) and (300, -500) are both inside the child but outside the mask, one testing the
    // vertical clip and the other the horizontal one.
    Box("Clipped", {1, 1, 0, 1}, {800, 800}, {0, 0}, mask);
    const auto px = Render();
    EXPECT_NEAR(At(px, {-250, 500}).r, 128, 3);
    EXPECT_EQ(At(px, {250, 500}), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(At(px, {0, -500}), glm::ivec4(255, 255, 0, 255));
    EXPECT_EQ(At(px, {0, -700}), glm::ivec4(0, 0, 0, 255)) << "outside the mask";
    EXPECT_EQ(At(px, {300, -500}), glm::ivec4(0, 0, 0, 255)) << "outside the mask";
}

TEST_F(UiRenderTest, FilledImagesRevealTheirFraction) {
    struct Row {
        engine::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        glm::vec2 shown, hidden;   // offsets from the image centre (image is 400 x 400)
    };
    // For a 400 unit image, a quarter from the right shows x from 100 to 200, so 170 is lit and 50
    // is not. A quarter turn clockwise from the top fills the upper right, and anticlockwise the
    // upper left. In the last row 0.6 is 216 degrees clockwise from the bottom: the upper left
    // corner lies at 135 degrees and is shown, the lower right at 315 and is hidden.
    const Row rows[] = {
        {engine::FillMethod::Horizontal, engine::Image::ORIGIN_LEFT, true, 0.5f, {-100, 0}, {100, 0}},
        {engine::FillMethod::Horizontal, engine::Image::ORIGIN_RIGHT, true, 0.25f, {170, 0}, {50, 0}},
        {engine::FillMethod::Vertical, engine::Image::ORIGIN_TOP, true, 0.5f, {0, 100}, {0, -100}},
        {engine::FillMethod::Radial360, engine::Image::RADIAL_TOP, true, 0.25f, {100, 100}, {-100, 100}},
        {engine::FillMethod::Radial360, engine::Image::RADIAL_TOP, false, 0.25f, {-100, 100}, {100, 100}},
        {engine::FillMethod::Radial360, engine::Image::RADIAL_BOTTOM, true, 0.6f, {-100, 100}, {100, -100}},
    };
    for (const Row& r : rows) {
        engine::Image* img = Box("Fill", {1, 1, 1, 1}, {400, 400});
        img->type = engine::ImageType::Filled;
        img->fillMethod = r.method;
        img->fillOrigin = r.origin;
        img->fillClockwise = r.clockwise;
        img->SetFillAmount(r.amount);
        const auto px = Render();
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(r.method) << " origin " << r.origin << " amount " << r.amount);
        // The image is white on black, so one channel is enough to tell filled from empty. The
        // probes keep well away from the fill's edge, which allows exact values.
        EXPECT_EQ(At(px, r.shown).r, 255);
        EXPECT_EQ(At(px, r.hidden).r, 0);
        img->gameObject()->SetActive(false);   // destruction waits for the end of the next frame
        engine::Destroy(img->gameObject());
    }
}

TEST_F(UiRenderTest, SpritesKeepTheirTopRowOnTopAndSliceBorders) {
    engine::Image* simple = Box("Simple", {1, 1, 1, 1}, {400, 400}, {-250, 500});
    simple->sprite = TwoRowSprite();
    auto* raw = Rect("Raw", nullptr, {400, 400}, {250, 500})->gameObject()->AddComponent<engine::RawImage>();
    // The raw image takes the texture directly, without the sprite, so the row order is checked on
    // both ways of drawing a picture.
    raw->texture = TwoRowSprite()->texture;
    // A 12 x 12 sprite: a 4 px green frame round a red centre; sliced over 800 x 400 the frame
    // stays 4 canvas units wide while the centre stretches.
    auto frame = engine::Texture::Create("frame", 12, 12, {0, 255, 0, 255});
    // Pixels 4 to 7 on both axes are the middle cell, which leaves four pixels of green on each
    // side to match the border of 4 set below.
    for (int y = 4; y < 8; ++y)
        for (int x = 4; x < 8; ++x) frame->SetPixel(x, y, {255, 0, 0, 255});
    frame->filterLinear = false;
    auto sliced = engine::Sprite::FromTexture(frame);
    sliced->border = {4, 4, 4, 4};
    engine::Image* panel = Box("Sliced", {1, 1, 1, 1}, {800, 400}, {0, -400});
    panel->sprite = sliced;
    panel->type = engine::ImageType::Sliced;
    // The same frame without its middle cell: what lies under it shows through.
    engine::Image* hollow = Box("Hollow", {1, 1, 1, 1}, {400, 300}, {0, 50});
    hollow->sprite = sliced;
    hollow->type = engine::ImageType::Sliced;
    // The hollow image spans y from -100 to 200, so its middle at (0, 50) must look the same as
    // (0, 250), which lies above it on the bare background.
    hollow->fillCenter = false;
    const auto px = Render();
    EXPECT_EQ(At(px, {0, 50}), At(px, {0, 250})) << "the middle shows the background";
    // The image's left edge is at -200 and the border is 4 units, or one pixel, wide. The probe at
    // -198 falls into that single column, pixel 85, so moving it by a few units would miss the
    // frame.
    EXPECT_EQ(At(px, {-198, 50}), glm::ivec4(0, 255, 0, 255)) << "the frame is drawn";
    EXPECT_EQ(At(px, {-250, 620}), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(px, {-250, 380}), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(At(px, {250, 620}), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(px, {250, 380}), glm::ivec4(0, 0, 255, 255));
    EXPECT_EQ(At(px, {0, -400}), glm::ivec4(255, 0, 0, 255));
    // Scaled without slicing, 12 pixels over 800 units would make the green border about 267 units
    // wide, reaching to x = -133. Red at -340 therefore shows that the border kept its size and
    // the centre took up the rest.
    EXPECT_EQ(At(px, {-340, -400}), glm::ivec4(255, 0, 0, 255)) << "centre stretches to near the frame";
    EXPECT_EQ(At(px, {-398, -400}).g, 255) << "left border";
}

TEST_F(UiRenderTest, EffectShadersFollowTheirMaterialProperties) {
    struct Row {
        const char* shader;
        const char* property;
        float value;
        bool isInt;
        glm::vec2 probe;         // offset from the image centre (image 800 x 800, white)
        glm::ivec3 expected;     // approximate colour at the probe
    };
    // The probes of UnlockReveal lie 200 units below and above the centre, so a fill of one half
    // must show the lower and hide the upper. Where an effect hides the white image, the black
    // background is expected.
    const Row rows[] = {
        {"SplashWipe", "_Percent", 1.0f, false, {0, 0}, {255, 255, 255}},
        {"SplashWipe", "_Percent", 0.0f, false, {0, 0}, {0, 0, 0}},
        {"UnlockReveal", "_FillAmount", 0.5f, false, {0, -200}, {255, 255, 255}},
        {"UnlockReveal", "_FillAmount", 0.5f, false, {0, 200}, {0, 0, 0}},
        {"FeedButton", "_IsEnable", 1, true, {0, 0}, {79, 79, 79}},
        {"FeedButton", "_IsEnable", 0, true, {0, 0}, {255, 0, 0}},
    };
    for (const Row& r : rows) {
        engine::Image* img = Box("Effect", {1, 1, 1, 1}, {800, 800});
        if (std::string(r.shader) == "FeedButton") img->color = {1, 0, 0, 1};   // greyed: 0.299 * 0.7 + 0.1
        img->material = std::make_shared<engine::Material>(r.shader);
        // The property's kind picks the setter, since value is stored as a float for both kinds.
        // The cast is exact here because the integer rows hold just 0 and 1.
        if (r.isInt) img->material->SetInt(r.property, static_cast<int>(r.value));
        else img->material->SetFloat(r.property, r.value);
        const auto px = Render();
        SCOPED_TRACE(testing::Message() << r.shader << " " << r.property << " = " << r.value);
        const glm::ivec4 c = At(px, r.probe);
        EXPECT_NEAR(c.r, r.expected.r, 12);
        EXPECT_NEAR(c.g, r.expected.g, 12);
        EXPECT_NEAR(c.b, r.expected.b, 12);
        img->gameObject()->SetActive(false);   // destruction waits for the end of the next frame
        engine::Destroy(img->gameObject());
    }
    // The flash band brightens a dark button mid-way and leaves it alone at the ends.
    engine::Image* button = Box("Flash", {0.2f, 0.2f, 0.6f, 1}, {800, 800});
    button->material = std::make_shared<engine::Material>("S_UIFlash");
    button->material->SetFloat("_Percent", 0.5f);
    const auto mid = Render();
    // The same material is changed between two frames, so this also checks that a new property
    // value reaches the next picture. The red channel of the plain button is 0.2 * 255 = 51, which
    // the end position must give back.
    button->material->SetFloat("_Percent", 1.0f);
    const auto end = Render();
    EXPECT_GT(At(mid, {0, 0}).r, At(end, {0, 0}).r + 60);
    EXPECT_NEAR(At(end, {0, 0}).r, 51, 3);
}

TEST_F(UiRenderTest, WorldCanvasLabelsFollowTheCamera) {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->skyGradient = false;
    camera->clearColor = {0, 0, 0, 1};
    auto* labelGo = engine::GameObject::Create("NameLabel", nullptr, true);
    auto* label = labelGo->AddComponent<engine::Canvas>();
    label->renderMode = engine::CanvasRenderMode::WorldSpace;
    auto* rt = static_cast<engine::RectTransform*>(labelGo->transform());
    // At a scale of 0.01 the label is 2 x 1 world units. Placed at x = 2 it covers x from 1 to 3
    // and y from -0.5 to 0.5, so the corner probe at (1.1, -0.45) lies just inside it.
    rt->sizeDelta = {200, 100};
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    rt->SetPosition({2, 0, 0});   // right of the view's centre
    auto* bg = engine::GameObject::Create("Bg", rt, true);
    static_cast<engine::RectTransform*>(bg->transform())->Stretch();
    bg->AddComponent<engine::Image>()->color = {1, 0.5f, 0, 1};
    auto* name = engine::GameObject::Create("Name", rt, true);
    static_cast<engine::RectTransform*>(name->transform())->Stretch();
    auto* text = name->AddComponent<engine::Text>();
    text->text = "玩家";
    text->fontSize = 80;
    const auto px = Render();
    const glm::vec3 screen = camera->WorldToScreenPoint({2, 0, 0}, {W, H});
    const glm::vec3 corner = camera->WorldToScreenPoint({1.1f, -0.45f, 0}, {W, H});   // inside the label, off the text
    const size_t i = (static_cast<size_t>(corner.y) * W + static_cast<size_t>(corner.x)) * 4;
    EXPECT_EQ(px[i], 255);
    EXPECT_NEAR(px[i + 1], 128, 3);
    // Counts white pixels in a 32 x 16 window round the label's centre. All three channels must be
    // bright, so the orange background, which has no blue, cannot be taken for text.
    int white = 0;
    for (int y = static_cast<int>(screen.y) - 8; y < static_cast<int>(screen.y) + 8; ++y)
        for (int x = static_cast<int>(screen.x) - 16; x < static_cast<int>(screen.x) + 16; ++x) {
            const size_t k = (static_cast<size_t>(y) * W + static_cast<size_t>(x)) * 4;
            white += px[k] > 230 && px[k + 1] > 230 && px[k + 2] > 230;
        }
    EXPECT_GT(white, 10) << "the name is drawn on the label";
    EXPECT_EQ(At(px, {-300, 0}), glm::ivec4(0, 0, 0, 255)) << "left of the view stays clear";
}

TEST_F(UiRenderTest, ChineseCaptionRendersAsDistinctGlyphsInItsRect) {
    // A missing glyph would be the same box for every character: the two characters of the
    // caption must both be present in the font and draw differently.
    auto caption = [&](const std::string& text, glm::vec2 position) {
        auto* t = Rect(text, nullptr, {600, 200}, position)->gameObject()->AddComponent<engine::Text>();
        t->text = text;
        t->fontSize = 160;
        t->bold = true;
        return t;
    };
    caption("等", {0, 600});
    caption("级", {0, 200});
    engine::Text* label = caption("等级 1", {0, -400});
    label->alignment = engine::TextAlignment::MiddleLeft;
    const auto px = Render();
    EXPECT_TRUE(ui->Texts().HasGlyph(U'等'));
    EXPECT_TRUE(ui->Texts().HasGlyph(U'级'));
    // Compares the two captions at the same offsets from their own centres, on a 40 x 40 grid with
    // one sample per pixel. The ink counts are needed beside the difference, because one blank
    // caption next to a drawn one would differ as well.
    int differing = 0, inkA = 0, inkB = 0;
    for (float y = -80; y < 80; y += 4)
        for (float x = -80; x < 80; x += 4) {
            const bool a = At(px, {x, 600 + y}).r > 128, b = At(px, {x, 200 + y}).r > 128;
            inkA += a;
            inkB += b;
            differing += a != b;
        }
    EXPECT_GT(inkA, 40);
    EXPECT_GT(inkB, 40);
    EXPECT_GT(differing, 60);
    // Left-aligned: ink starts at the rect's left edge and stops well before its right edge.
    EXPECT_GT(Lit(px, {-300, -480}, {-100, -320}), 20);
    // The rect runs from x = -300 to 300, and this box is its last 100 units, which centred or
    // right-aligned text could reach. The check after it covers the space left of the rect, with
    // 10 units spared at the edge.
    EXPECT_EQ(Lit(px, {200, -480}, {300, -320}), 0);
    EXPECT_EQ(Lit(px, {-540, -480}, {-310, -320}), 0);
}

TEST_F(UiRenderTest, OutlinedTextAndMissingFontSetting) {
    auto* t = Rect("Caption", nullptr, {800, 200})->gameObject()->AddComponent<engine::Text>();
    t->text = "1";
    t->fontSize = 160;
    t->color = {0, 0, 1, 1};
    t->outline = true;
    t->outlineColor = {1, 1, 0, 1};
    t->outlineWidth = 8;
    const auto px = Render();
    int yellow = 0, blue = 0;
    for (float y = -100; y < 100; y += 4)
        for (float x = -100; x < 100; x += 4) {
            const glm::ivec4 c = At(px, {x, y});
            // The outline and the fill are told apart by the blue channel, below 60 for yellow and
            // above 200 for blue. Blended pixels between the two count for neither.
            yellow += c.r > 200 && c.g > 200 && c.b < 60;
            blue += c.b > 200 && c.r < 60;
        }
    EXPECT_GT(yellow, 5);
    EXPECT_GT(blue, 5);

    const std::string missing = "/nonexistent/fonts/NoSuchFont.ttf";
    try {
        // The call has to throw, and the message has to name the path that was asked for. The last
        // check compares the font path with the default lookup, so a setter that stored the new
        // path before failing would be caught.
        ui->SetFontPath(missing);
        FAIL() << "a font setting naming a missing file must fail";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    EXPECT_EQ(ui->Texts().FontPath(), engine::TextRenderer::LocateFont("")) << "the working font stays in use";
}

}  // namespace
