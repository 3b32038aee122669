// The game's screens rendered offscreen and checked by region (never against golden images):
// each screen is reached the way a player would, drawn, and its parts are looked for where the
// layout puts them. Also the app's --render path: a script's `screenshot` writes a real PNG.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "../GameTestScene.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/UiRenderer.h"
#include "art/UiArt.h"
#include "core/Configs.h"
#include "ui/SplashScreen.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// A frame read back from the offscreen target, addressed in canvas units of the 1080 x 1920
// reference layout (origin at the centre, y up), whatever the frame's pixel size.
struct Frame {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    glm::ivec3 At(glm::vec2 canvas) const {
        const int x = std::clamp(static_cast<int>((0.5f + canvas.x / 1080.0f) * width), 0, width - 1);
        const int y = std::clamp(static_cast<int>((0.5f - canvas.y / 1920.0f) * height), 0, height - 1);
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Samples of a canvas box (every 8 units) that pass `test`.
    int Count(glm::vec2 min, glm::vec2 max, const std::function<bool(glm::ivec3)>& test) const {
        int n = 0;
        for (float y = min.y; y < max.y; y += 8)
            for (float x = min.x; x < max.x; x += 8) n += test(At({x, y}));
        return n;
    }
    // Ink pattern of a box: which samples are near white.
    std::vector<bool> Ink(glm::vec2 min, glm::vec2 max) const {
        std::vector<bool> ink;
        for (float y = min.y; y < max.y; y += 6)
            for (float x = min.x; x < max.x; x += 6) {
                const glm::ivec3 c = At({x, y});
                ink.push_back(c.r > 220 && c.g > 220 && c.b > 220);
            }
        return ink;
    }
    size_t DistinctColours() const {
        std::set<uint32_t> colours;
        for (size_t i = 0; i < pixels.size(); i += 4) colours.insert(pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2]);
        return colours.size();
    }
};

bool Near(glm::ivec3 c, glm::ivec3 expected, int tolerance = 16) {
    return std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance && std::abs(c.b - expected.b) <= tolerance;
}
int Differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    int n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

const glm::ivec3 SPLASH_BLUE{92, 199, 250};

// The launch cover shows the first splash look: this is its background at a canvas point
// (the picture is stretched over the whole 1080 x 1920 canvas).
glm::ivec3 SplashBgAt(glm::vec2 canvas) {
    const engine::Texture& bg = *UiArt::Get("splash_bg_1")->texture;
    const int x = std::clamp(static_cast<int>((0.5f + canvas.x / 1080.0f) * bg.width), 0, bg.width - 1);
    const int y = std::clamp(static_cast<int>((0.5f - canvas.y / 1920.0f) * bg.height), 0, bg.height - 1);
    const glm::u8vec4 c = bg.GetPixel(x, y);
    return {c.r, c.g, c.b};
}
// The logo badge's warm yellow-to-orange face.
bool LogoOrange(glm::ivec3 c) { return c.r > 230 && c.g > 110 && c.g < 235 && c.b < 130; }

// The real game booted with an offscreen target of the phone's portrait shape (540 x 960).
class ScreenRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("EGL_PLATFORM", "surfaceless", 1);
        try {
            context = engine::GraphicsContext::CreateOffscreen(540, 960);
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << e.what();
        }
        game = std::make_unique<GameTestScene>();
        game->engine.GetSubsystem<engine::UiRenderer>();
    }
    void TearDown() override {
        game.reset();
        context.reset();
    }
    Frame Shot() {
        game->engine.Frame();
        const glm::ivec2 size = context->DrawableSize();
        return {context->ReadPixels(), size.x, size.y};
    }

    std::unique_ptr<engine::GraphicsContext> context;
    std::unique_ptr<GameTestScene> game;
};

// Screens are added here as they come: reach the screen, then check its regions. A race under way
// (with its level caption "等级 1") and the end screen join once the race runs in the main scene.
TEST_F(ScreenRenderTest, SplashCoversTheLaunchWithLogoAndLoadingText) {
    game->engine.RunFor(0.5);
    const Frame f = Shot();
    EXPECT_GT(f.DistinctColours(), 8u) << "the frame is blank";
    // The cover's background picture fills the screen edge to edge.
    for (glm::vec2 corner : {glm::vec2{-520, 940}, glm::vec2{520, 940}, glm::vec2{-520, -940}, glm::vec2{520, -940}})
        EXPECT_TRUE(Near(f.At(corner), SplashBgAt(corner), 24)) << "corner " << corner.x << "," << corner.y;
    // The logo badge at the top, with its light lettering on it.
    EXPECT_GT(f.Count({-300, 480}, {300, 720}, LogoOrange), 200);
    EXPECT_GT(f.Count({-300, 500}, {300, 700}, [](glm::ivec3 c) { return c.r > 240 && c.g > 240 && c.b > 200; }), 30);
    EXPECT_EQ(f.Count({-540, 480}, {-460, 720}, LogoOrange), 0) << "logo is centred";
    // "加载中" near the bottom: three different glyphs side by side (a missing glyph draws the
    // same box three times), nothing of it above its line.
    const float y0 = -660, y1 = -580;
    const auto first = f.Ink({-110, y0}, {-50, y1}), second = f.Ink({-30, y0}, {30, y1}), third = f.Ink({50, y0}, {110, y1});
    EXPECT_GT(std::count(first.begin(), first.end(), true), 15);
    EXPECT_GT(Differing(first, second), 20);
    EXPECT_GT(Differing(second, third), 20);
    EXPECT_EQ(f.Count({-300, -540}, {300, -460}, [](glm::ivec3 c) { return c.r > 220 && c.g > 220 && c.b > 220; }), 0);
}

TEST_F(ScreenRenderTest, SplashWipeOpensFromTheCentre) {
    ASSERT_TRUE(game->BootToMain());   // no scene change may cover it again meanwhile
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    bool opened = false;
    ui->ShowSplash(false, [&] { opened = true; });
    game->engine.RunFor(SplashScreen::WIPE_DURATION * 0.5);
    const Frame half = Shot();
    // Just below the look's animal picture, which stays up until the wipe ends.
    EXPECT_FALSE(Near(half.At({0, -300}), SplashBgAt({0, -300}), 24)) << "the hole opens at the centre first";
    EXPECT_FALSE(Near(half.At({0, -300}), SPLASH_BLUE)) << "the hole opens at the centre first";
    EXPECT_TRUE(Near(half.At({-520, 940}), SplashBgAt({-520, 940}), 24)) << "the corners go last";
    ASSERT_TRUE(game->engine.RunUntil([&] { return opened; }, 5));
    const Frame open = Shot();
    // Gone: the cover (a HUD icon may share its blue, so allow a sliver) and the logo.
    EXPECT_LT(open.Count({-540, -960}, {540, 960}, [](glm::ivec3 c) { return Near(c, SPLASH_BLUE); }), 135 * 240 / 100);
    EXPECT_EQ(open.Count({-300, 480}, {300, 720}, LogoOrange), 0);
}

// The app end to end: `play --headless --render --script` writes the PNG a script asks for, and
// without --render the same script fails saying why.
TEST(RenderScriptTest, ScreenshotCommandWritesAPngOnlyWhenRendering) {
    const fs::path dir = fs::temp_directory_path() / ("wildlane-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path png = dir / "shots" / "splash.png";
    const fs::path script = dir / "shot.txt";
    std::ofstream(script) << "wait 0.3\nscreenshot " << png.string() << "\nquit\n";
    const std::string base = std::string("EGL_PLATFORM=surfaceless SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY +
                             " play --headless --data-dir " + (dir / "data").string() + " --script " + script.string();
    ASSERT_EQ(std::system((base + " --render --width 270 --height 480 >/dev/null 2>&1").c_str()), 0);
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &channels, 3);
    ASSERT_NE(data, nullptr) << "no PNG at " << png;
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    const glm::ivec3 corner{data[0], data[1], data[2]};
    EXPECT_TRUE(Near(corner, SplashBgAt({-540, 960}), 24)) << corner.r << "," << corner.g << "," << corner.b;
    stbi_image_free(data);

    fs::remove(png);
    const std::string log = (dir / "out.txt").string();
    EXPECT_NE(std::system((base + " >" + log + " 2>&1").c_str()), 0);
    std::ifstream in(log);
    const std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(output.find("--render"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(png));
    fs::remove_all(dir);
}

TEST_F(ScreenRenderTest, StartScreenShowsItsTitleAndMasksTheReels) {
    // Opened the way the level load opens it, once the main scene is up and its cover lifted.
    ASSERT_TRUE(game->BootToMain());
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->ShowSplash(false, nullptr);
    game->engine.RunFor(SplashScreen::WIPE_DURATION + 0.2);
    ui->ShowStartView({Configs::ANIMAL_TYPE::MONKEY, Configs::ANIMAL_TYPE::HORSE, Configs::ANIMAL_TYPE::FISH});
    game->engine.RunFor(1.0);
    const Frame f = Shot();
    // The panel (980 x 660 at the centre) is light; its title "准备比赛" is outlined lettering
    // on the ribbon across its top.
    const glm::ivec3 panel = f.At({-440, 250});
    EXPECT_GT(panel.r + panel.g + panel.b, 600);
    EXPECT_GT(f.Count({-220, 270}, {220, 350}, [](glm::ivec3 c) { return c.r + c.g + c.b < 360; }), 20);
    EXPECT_GT(f.Count({-220, 270}, {220, 350}, [](glm::ivec3 c) { return c.r > 240 && c.g > 240 && c.b > 240; }), 20);
    // Each reel window masks its slots: the slot resting below the window (centre 300 units
    // lower) is clipped, so the panel shows there.
    const glm::ivec3 panelLow = f.At({-147, -260});   // the gap between the first two reels
    EXPECT_GT(panelLow.r + panelLow.g + panelLow.b, 600);
    for (float x : {-295.0f, 0.0f, 295.0f}) {
        const glm::ivec3 below = f.At({x, -260});
        EXPECT_TRUE(Near(below, panelLow, 4)) << "reel at x " << x << ": " << below.r << "," << below.g << "," << below.b;
    }
}

}  // namespace
