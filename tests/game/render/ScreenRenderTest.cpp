// The game's screens rendered offscreen and checked by region (never against golden images):
// each screen is reached the way a player would, drawn, and its parts are looked for where the
// layout puts them. Also the app's --render path: a script's `screenshot` writes a real PNG.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "../GameTestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiControls.h"
#include "art/UiArt.h"
#include "controls/PlayerAutopilot.h"
#include "core/Configs.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"
#include "ui/EndView.h"
#include "ui/SplashScreen.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

namespace fs = std::filesystem;

namespace {

// A frame read back from the offscreen target, addressed in canvas units of the 1080 x 1920
// reference layout (origin at the centre, y up), whatever the frame's pixel size.
struct Frame {
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;

    glm::ivec3 Pixel(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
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

// One region of a screen: how many samples of a canvas box (every 8 units) pass a colour test.
struct RegionCheck {
    const char* what;
    glm::vec2 min, max;
    std::function<bool(glm::ivec3)> test;
    int atLeast;
    int atMost = INT_MAX;
};
void ExpectRegions(const Frame& f, const std::vector<RegionCheck>& checks) {
    for (const RegionCheck& c : checks) {
        const int n = f.Count(c.min, c.max, c.test);
        EXPECT_GE(n, c.atLeast) << c.what;
        EXPECT_LE(n, c.atMost) << c.what;
    }
}
bool Gold(glm::ivec3 c) { return c.r > 220 && c.g > 160 && c.b < 110; }
bool White(glm::ivec3 c) { return c.r > 220 && c.g > 220 && c.b > 220; }
bool Light(glm::ivec3 c) { return c.r + c.g + c.b > 600; }
bool Blue(glm::ivec3 c) { return c.b > 150 && c.b > c.r + 60; }
bool Green(glm::ivec3 c) { return c.g > c.r + 40 && c.g > c.b + 40; }
bool Warm(glm::ivec3 c) { return c.r > 200 && c.g < 230 && c.b < 110; }   // orange to yellow, not the grass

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
        PlayerAutopilot::Enabled = false;
        game.reset();
        context.reset();
    }
    Frame Shot() {
        game->engine.Frame();
        return Read();
    }
    // The same moment drawn again (scene, then UI), with no time passing in between.
    Frame Redraw() {
        game->engine.GetSubsystem<engine::Renderer>().OnRender();
        game->engine.GetSubsystem<engine::UiRenderer>().OnRender();
        return Read();
    }
    Frame Read() {
        const glm::ivec2 size = context->DrawableSize();
        return {context->ReadPixels(), size.x, size.y};
    }
    // Boots to the main scene, waits for the start button the way a player does (start screen
    // over, cover lifted) and taps it; true once level 1's race is running.
    bool StartRace() {
        if (!game->BootToMain()) return false;
        const bool startable = game->engine.RunUntil([] {
            UIManager* ui = UIManager::Instance();
            if (!ui || (ui->StartView && ui->StartView->gameObject()->activeInHierarchy())) return false;
            if (ui->SplashScreenRef() && ui->SplashScreenRef()->IsShowing()) return false;
            return engine::UiControls::Find("BtnStart") != nullptr;
        }, 40);
        if (!startable || !engine::UiControls::Tap("BtnStart")) return false;
        return game->engine.RunUntil([] { return RaceManager::Instance() && RaceManager::Instance()->IsRacing(); }, 10);
    }

    std::unique_ptr<engine::GraphicsContext> context;
    std::unique_ptr<GameTestScene> game;
};

// Screens are added here as they come: reach the screen, then check its regions.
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
    ASSERT_TRUE(game->BootToMainAndLiftSplash({.runSeconds = SplashScreen::WIPE_DURATION + 0.2}));
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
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

// Level 1 half a second after the start: the three racers side by side, each drawn where its
// body projects (found by drawing the same moment again without it), and the race HUD in place.
TEST_F(ScreenRenderTest, RaceUnderWayShowsTheRacersAndTheHud) {
    ASSERT_TRUE(StartRace());
    RaceManager* race = RaceManager::Instance();
    game->engine.RunFor(0.5);
    const Frame f = Shot();
    EXPECT_GT(f.DistinctColours(), 200u) << "the frame is blank";
    ASSERT_TRUE(race->IsRacing());

    // The racers: the pixels that change when one racer's meshes are left out are the ones inside
    // its projected bounds, and there are plenty of them.
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    for (int i = 0; i < RaceManager::RACER_COUNT; ++i) {
        PlayerController* racer = race->GetSettings()._playerController[static_cast<size_t>(i)].Get();
        ASSERT_NE(racer, nullptr);
        EXPECT_GT(racer->transform()->Position().z, 0.3f) << "racer " << i << " is running";
        glm::vec2 lo{1e9f}, hi{-1e9f};
        std::vector<engine::MeshRenderer*> meshes;
        for (engine::MeshRenderer* m : racer->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
            if (!m->visible) continue;
            meshes.push_back(m);
            const engine::Bounds b = m->WorldBounds();
            for (int corner = 0; corner < 8; ++corner) {
                const glm::vec3 p{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y, corner & 4 ? b.max.z : b.min.z};
                const glm::vec3 s = camera->WorldToScreenPoint(p, {f.width, f.height});
                ASSERT_GT(s.z, 0) << "racer " << i << " is behind the camera";
                lo = glm::min(lo, glm::vec2(s)), hi = glm::max(hi, glm::vec2(s));
            }
        }
        ASSERT_FALSE(meshes.empty()) << "racer " << i << " shows no model";
        // Inside the frame, above the animal buttons (their tops are 600 canvas units below the centre).
        EXPECT_GE(lo.x, 0) << "racer " << i;
        EXPECT_LE(hi.x, f.width) << "racer " << i;
        EXPECT_GE(lo.y, 0) << "racer " << i;
        EXPECT_LE(hi.y, f.height * (0.5f + 600.0f / 1920.0f)) << "racer " << i;
        for (engine::MeshRenderer* m : meshes) m->visible = false;
        const Frame without = Redraw();
        for (engine::MeshRenderer* m : meshes) m->visible = true;
        int inside = 0, outside = 0, area = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const bool in = x >= lo.x - 2 && x <= hi.x + 2 && y >= lo.y - 2 && y <= hi.y + 2;
                area += in;
                if (!Near(f.Pixel(x, y), without.Pixel(x, y), 24)) (in ? inside : outside) += 1;
            }
        EXPECT_GT(inside, area / 10) << "racer " << i << " drawn over " << inside << " of " << area << " pixels of its box";
        EXPECT_LE(outside, 0) << "racer " << i << " changed " << outside << " pixels away from where it stands";
    }

    // The HUD. Canvas units: 1080 x 1920, origin at the centre, y up.
    const float buttonsY = -740;   // the animal buttons' centres, 220 above the bottom edge
    ExpectRegions(f, {
        {"coin counter's coin", {-190, 810}, {-110, 870}, Gold, 20},
        {"coin counter's count", {0, 810}, {60, 870}, Gold, 5},
        {"restart button", {-500, 680}, {-380, 760}, Blue, 40},
        {"progress bar, darker than the sky", {-140, 694}, {140, 706}, [](glm::ivec3 c) { return c.r + c.g + c.b < 520; }, 30},
        {"the human's marker at the start", {-180, 692}, {-130, 708}, Gold, 2},
        // The numbers are white with a dark outline, so they read over a pale sky too.
        {"level 1 at the bar's start", {-230, 680}, {-190, 720}, White, 3},
        {"level 1's outline", {-230, 680}, {-190, 720}, [](glm::ivec3 c) { return c.r + c.g + c.b < 300; }, 3},
        {"level 2 at its end", {190, 680}, {230, 720}, White, 3},
        {"level 2's outline", {190, 680}, {230, 720}, [](glm::ivec3 c) { return c.r + c.g + c.b < 300; }, 3},
        {"no boost button below level 4", {280, -500}, {500, -200}, Gold, 0, 0},
        {"animal button 0", {-440, buttonsY - 120}, {-200, buttonsY + 120}, Light, 150},
        {"animal button 1", {-120, buttonsY - 120}, {120, buttonsY + 120}, Light, 150},
        {"animal button 2", {200, buttonsY - 120}, {440, buttonsY + 120}, Light, 150},
        // The selection frame's left edge, 150 left of a button's centre.
        {"selection frame on the animal in use", {-472, buttonsY - 100}, {-456, buttonsY + 100}, Warm, 15},
        {"no frame on the second", {-152, buttonsY - 100}, {-136, buttonsY + 100}, Warm, 0, 0},
        {"no frame on the third", {168, buttonsY - 100}, {184, buttonsY + 100}, Warm, 0, 0},
    });
    // Each button shows its own animal: the pictures' colours differ sample by sample.
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        int differing = 0;
        for (float y = buttonsY - 80; y < buttonsY + 80; y += 8)
            for (float x = -80; x < 80; x += 8) differing += !Near(f.At({(a - 1) * 320.0f + x, y}), f.At({(b - 1) * 320.0f + x, y}), 40);
        EXPECT_GT(differing, 100) << "animal buttons " << a << " and " << b << " look alike";
    }

    // The level caption "等级 1" in glyphs: two different ideographs (a missing glyph draws the
    // same box twice), then the digit.
    const float y0 = 745, y1 = 800;
    const auto first = f.Ink({-76, y0}, {-22, y1}), second = f.Ink({-18, y0}, {36, y1}), digit = f.Ink({56, y0}, {84, y1});
    EXPECT_GT(std::count(first.begin(), first.end(), true), 15);
    EXPECT_GT(std::count(second.begin(), second.end(), true), 15);
    EXPECT_GT(std::count(digit.begin(), digit.end(), true), 4);
    EXPECT_GT(Differing(first, second), 20);
}

// The end of level 1, raced by the autopilot: once the unlock progress has shown and the
// no-thanks control has faded in, the title, the reward, the ranking rows (the human as "你"
// without a flag, the rivals with theirs), the bonus wheel and button, and the no-thanks control.
TEST_F(ScreenRenderTest, EndScreenShowsRankingRewardAndChoices) {
    ASSERT_TRUE(StartRace());
    RaceManager* race = RaceManager::Instance();
    PlayerAutopilot::Enabled = true;
    context->Resize(54, 96);   // nothing is looked at until the end screen: cheap frames meanwhile
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(game->engine.RunUntil([ui] { return ui->EndView && ui->EndView->gameObject()->activeInHierarchy(); }, 120));
    EndView* end = ui->EndView.Get();
    ASSERT_TRUE(game->engine.RunUntil([end] { return end->GetSettings()._btnNoThanks && end->GetSettings()._btnNoThanks->alpha >= 0.89f; }, 30));
    context->Resize(540, 960);
    const Frame f = Shot();
    EXPECT_GT(f.DistinctColours(), 200u) << "the frame is blank";
    int humanRow = -1;
    for (size_t i = 0; i < race->ListFinished().size(); ++i)
        if (race->ListFinished()[i].Get() == race->GetSettings()._playerController[0].Get()) humanRow = static_cast<int>(i);
    ASSERT_GE(humanRow, 0) << "the human has finished";

    const auto Pale = [](glm::ivec3 c) { return c.r > 160 && c.b > 200 && c.b > c.r + 20; };   // the no-thanks lettering
    const auto Dark = [](glm::ivec3 c) { return c.r + c.g + c.b < 300; };
    ExpectRegions(f, {
        {"title", {-200, 615}, {200, 690}, Gold, 40},
        {"reward coin", {-220, 480}, {-120, 560}, Gold, 20},
        {"reward text", {-40, 480}, {160, 560}, Gold, 30},
        // The rows' right ends, past any name.
        {"first place's row, the gold one", {240, 370}, {440, 410}, Gold, 100},
        {"second place's row", {240, 230}, {440, 270}, Light, 100},
        {"third place's row", {240, 90}, {440, 130}, Light, 100},
        {"wheel: red zone", {-60, -220}, {60, -120}, [](glm::ivec3 c) { return c.r > 220 && c.g < 110 && c.b < 110; }, 10},
        {"wheel: blue zones", {-300, -260}, {300, -180}, Blue, 10},
        {"wheel: green zones", {-300, -260}, {300, -120}, Green, 10},
        {"bonus button", {-240, -470}, {240, -390}, Green, 40},
        {"no-thanks lettering", {-90, -705}, {90, -655}, Pale, 15},
        {"panel between them", {-200, -620}, {200, -560}, Dark, 200},
    });
    for (int row = 0; row < 3; ++row) {
        const float y = 390 - 140.0f * static_cast<float>(row);
        const glm::ivec3 bar = f.At({300, y});
        const auto Ink = [bar](glm::ivec3 c) { return !Near(c, bar, 24); };   // anything but the row's own colour
        const int flag = f.Count({-310, y - 28}, {-230, y + 28}, Ink);
        const int nameBesideFlag = f.Count({-60, y - 28}, {180, y + 28}, Ink);
        const int nameCentred = f.Count({-40, y - 28}, {40, y + 28}, Ink);
        if (row == humanRow) {
            EXPECT_EQ(flag, 0) << "the human's row shows no flag";
            EXPECT_GT(nameCentred, 8) << "\"你\" on the human's row";
        } else {
            EXPECT_GT(flag, 20) << "row " << row << " shows its rival's flag";
            EXPECT_GT(nameBesideFlag, 15) << "row " << row << " shows its rival's name";
        }
        // Each place has its own medal.
        const float below = 390 - 140.0f * static_cast<float>((row + 1) % 3);
        int differing = 0;
        for (float dy = -40; dy < 40; dy += 8)
            for (float x = -440; x < -360; x += 8) differing += !Near(f.At({x, y + 6 + dy}), f.At({x, below + 6 + dy}), 40);
        EXPECT_GT(differing, 20) << "medals of rows " << row << " and " << (row + 1) % 3 << " look alike";
    }
}

}  // namespace

// The settings popup drawn in Chinese, then in English after the language button: every row's
// label is dark lettering in its row either way, the lettering changes, and the English words
// (wider than their two ideographs) reach further left in their boxes, so they are drawn as
// Latin glyphs and not as boxes of a missing glyph.
TEST_F(ScreenRenderTest, TheSettingsPopupIsDrawnInChineseAndInEnglish) {
    ASSERT_TRUE(game->BootToMainAndLiftSplash({.runSeconds = SplashScreen::WIPE_DURATION + 0.2}));
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->ShowSettingView();
    game->engine.RunFor(1.0);
    const Frame zh = Shot();
    ASSERT_TRUE(engine::UiControls::Tap("BtnLanguage"));
    game->engine.RunFor(0.1);
    const Frame en = Shot();

    auto dark = [](glm::ivec3 c) { return c.r + c.g + c.b < 360; };
    const float rows[] = {270, 70, -130, -330};   // music, sound, vibration, language
    for (float y : rows) {
        const glm::vec2 min{-290, y - 36}, max{-10, y + 36};
        EXPECT_GT(zh.Count(min, max, dark), 12) << "row " << y << " in Chinese";
        EXPECT_GT(en.Count(min, max, dark), 12) << "row " << y << " in English";
        int changed = 0;
        for (float yy = min.y; yy < max.y; yy += 6)
            for (float x = min.x; x < max.x; x += 6) changed += dark(zh.At({x, yy})) != dark(en.At({x, yy}));
        EXPECT_GT(changed, 20) << "row " << y << ": the lettering changed";
    }
    // "Vibration" and "Language" reach the left quarter of their boxes; "震动" and "语言" do not.
    for (float y : {-130.0f, -330.0f}) {
        EXPECT_EQ(zh.Count({-290, y - 30}, {-230, y + 30}, dark), 0) << "row " << y;
        EXPECT_GT(en.Count({-290, y - 30}, {-230, y + 30}, dark), 3) << "row " << y;
    }
    // The title ribbon's caption is white lettering in both.
    EXPECT_GT(zh.Count({-200, 460}, {200, 520}, White), 10);
    EXPECT_GT(en.Count({-200, 460}, {200, 520}, White), 10);
}
