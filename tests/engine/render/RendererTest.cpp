// The scene pass through the real engine and an offscreen context: where meshes land on screen,
// the sky, fog, transparent ordering, the effect shaders' end states, screenshots, and that
// headless runs without a context draw nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/SkyGrid.h"
#include "engine/render/Texture.h"

using namespace engine;
using rendertest::OffscreenTest;

namespace {
const glm::vec4 RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1}, BLUE{0, 0, 1, 1}, WHITE{1, 1, 1, 1};
}

class RendererTest : public OffscreenTest {};

TEST_F(RendererTest, BoxLandsWhereTheCameraSeesIt) {
    MakeCamera();
    auto* box = MakeMesh("Crate", MeshBuilder::Box({1, 1, 1}), MakeMaterial("Unlit", RED));
    auto px = RenderFrame();
    EXPECT_EQ(At(px, width / 2, height / 2), glm::ivec4(255, 0, 0, 255));
    EXPECT_EQ(At(px, 2, 2), glm::ivec4(0, 0, 0, 255));
    EXPECT_EQ(engine->GetSubsystem<Renderer>().DrawCalls(), 1);

    // +x is to the right on screen for a camera looking along +z.
    box->transform()->SetPosition({1.5f, 0, 0});
    px = RenderFrame();
    EXPECT_GT(Average(px, {0.7f, 0.45f, 0.82f, 0.55f}).r, 250);
    EXPECT_LT(Average(px, {0.1f, 0.3f, 0.45f, 0.7f}).r, 1);

    // Up is up: a box above the view centre lands in the top half.
    box->transform()->SetPosition({0, 1.2f, 0});
    px = RenderFrame();
    EXPECT_GT(Average(px, {0.45f, 0.2f, 0.55f, 0.3f}).r, 200);
    EXPECT_LT(Average(px, {0.3f, 0.6f, 0.7f, 0.9f}).r, 1);

    // Hidden, disabled or deactivated renderers draw nothing; a box behind the camera is culled.
    box->transform()->SetPosition({0, 0, 0});
    box->visible = false;
    EXPECT_EQ(At(RenderFrame(), width / 2, height / 2), glm::ivec4(0, 0, 0, 255));
    box->visible = true;
    box->gameObject()->SetActive(false);
    EXPECT_EQ(At(RenderFrame(), width / 2, height / 2), glm::ivec4(0, 0, 0, 255));
    box->gameObject()->SetActive(true);
    box->transform()->SetPosition({0, 0, -20});
    RenderFrame();
    EXPECT_EQ(engine->GetSubsystem<Renderer>().DrawCalls(), 0);
    EXPECT_EQ(engine->GetSubsystem<Renderer>().Culled(), 1);
}

TEST_F(RendererTest, ADeferredMeshIsMadeOnceWhenFirstDrawn) {
    MakeCamera();
    int made = 0;
    auto mesh = Mesh::Deferred("Later", [&made] {
        ++made;
        return MeshBuilder::Box({1, 1, 1});
    });
    auto* box = MakeMesh("Crate", Mesh{}, MakeMaterial("Unlit", RED));
    box->GetComponent<MeshFilter>()->mesh = mesh;
    box->gameObject()->SetActive(false);
    RenderFrame();
    EXPECT_EQ(made, 0);   // nothing drew it yet
    box->gameObject()->SetActive(true);
    auto px = RenderFrame();
    EXPECT_EQ(At(px, width / 2, height / 2), glm::ivec4(255, 0, 0, 255));
    px = RenderFrame();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(At(px, width / 2, height / 2), glm::ivec4(255, 0, 0, 255));
    EXPECT_TRUE(mesh->IsDeferred());   // drawn from the GPU's copy; the CPU copy was dropped
    EXPECT_EQ(mesh->name, "Later");
    EXPECT_EQ(mesh->TriangleCount(), 12u);
    EXPECT_EQ(made, 1);
}

TEST_F(RendererTest, LitFacesTowardsTheLightAreBrighterThanFacesAway) {
    MakeCamera({0, 0, -5});
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetForward(glm::normalize(glm::vec3(-1, 0, 0)));   // light travels towards -x: lights the +x faces
    auto* box = MakeMesh("Crate", MeshBuilder::Box({1, 1, 1}), MakeMaterial("Lit", WHITE));
    // Turned 45 degrees: the camera sees a face turned left (-x) and one turned right (+x).
    box->transform()->SetEulerAngles({0, 45, 0});
    const auto px = RenderFrame();
    const float left = Average(px, {0.38f, 0.45f, 0.46f, 0.55f}).r;
    const float right = Average(px, {0.54f, 0.45f, 0.62f, 0.55f}).r;
    EXPECT_GT(right, left + 40) << "left " << left << " right " << right;
    EXPECT_GT(std::min(left, right), 20);   // ambient keeps the unlit face visible
}

// Detail with a draw distance is left out once the nearest point of its bounds is farther away.
TEST_F(RendererTest, DetailBeyondItsDrawDistanceIsLeftOut) {
    Camera* camera = MakeCamera({0, 0, 0});
    camera->farClip = 500;
    auto* detail = MakeMesh("Tuft", MeshBuilder::Box({1, 1, 1}), MakeMaterial("Unlit", RED));
    detail->drawDistance = 10;
    struct Row {
        float z, length;
        bool drawn;
    };
    const Row rows[] = {{8, 1, true},      // inside the distance
                        {15, 1, false},    // beyond it
                        {40, 62, true}};   // centre far away, but its near end is 9 m off
    for (const Row& row : rows) {
        detail->transform()->SetPosition({0, 0, row.z});
        detail->transform()->SetLocalScale({1, 1, row.length});
        RenderFrame();
        const Renderer& renderer = engine->GetSubsystem<Renderer>();
        EXPECT_EQ(renderer.DrawCalls(), row.drawn ? 1 : 0) << "at z " << row.z;
        EXPECT_EQ(renderer.Culled(), row.drawn ? 0 : 1) << "at z " << row.z;
    }
}

// A material without a texture or with back faces culled is drawn by a program trimmed for it;
// what it draws must be what the whole program (texture read, both faces lit) draws.
TEST_F(RendererTest, TrimmedSceneProgramsDrawWhatTheWholeProgramDraws) {
    MakeCamera({0, 0, -5});
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetForward(glm::normalize(glm::vec3(-1, -0.5f, 0.3f)));
    const auto white = Texture::Create("white", 1, 1, {255, 255, 255, 255});
    auto* box = MakeMesh("Crate", MeshBuilder::Box({1, 1, 1}), nullptr);
    box->transform()->SetEulerAngles({20, 45, 0});
    auto* card = MakeMesh("Card", MeshBuilder::Plane(1.2f, 1.2f, 1, 1, {}, glm::vec4(1)), nullptr, {0, 0, -3.5f});
    card->transform()->SetEulerAngles({90, 0, 0});   // its front looks away: the camera sees its back
    card->transform()->SetLocalScale(glm::vec3(0.4f));
    for (const char* shader : {"Lit", "Unlit", "Water"}) {
        auto whole = MakeMaterial(shader, {0.9f, 0.6f, 0.3f, 1});
        whole->texture = white;
        whole->SetInt("_Cull", 0);
        auto trimmed = MakeMaterial(shader, {0.9f, 0.6f, 0.3f, 1});
        auto untexturedTwoSided = MakeMaterial(shader, {0.9f, 0.6f, 0.3f, 1});
        untexturedTwoSided->SetInt("_Cull", 0);
        box->material = whole;
        card->material = whole;
        const auto expected = RenderFrame();
        box->material = trimmed;   // untextured, one-sided: the card's back is culled
        card->gameObject()->SetActive(false);
        const auto boxOnly = RenderFrame();
        card->gameObject()->SetActive(true);
        card->material = trimmed;
        EXPECT_EQ(RenderFrame(), boxOnly) << shader << ": a one-sided card seen from behind is culled";
        card->material = untexturedTwoSided;
        const auto got = RenderFrame();
        int worst = 0, cardPixels = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const glm::ivec4 d = glm::abs(At(got, x, y) - At(expected, x, y));
                worst = std::max({worst, d.r, d.g, d.b});
                if (At(got, x, y) != At(boxOnly, x, y)) ++cardPixels;
            }
        EXPECT_LE(worst, 2) << shader;
        EXPECT_GT(cardPixels, 50) << shader << ": the two-sided card's back face is drawn";
        EXPECT_GT(Average(expected, {0.4f, 0.4f, 0.6f, 0.6f}).r, 30) << shader;
    }
}

TEST_F(RendererTest, SkyGradientAndFog) {
    Camera* camera = MakeCamera({0, 0, 0});
    camera->skyGradient = true;
    camera->skyTop = {0, 0, 1, 1};
    camera->skyBottom = {1, 1, 1, 1};
    camera->clearColor = RED;   // the sky's own clear leaves no trace of it
    auto px = RenderFrame();
    const glm::vec4 top = Average(px, {0, 0, 1, 0.05f}), bottom = Average(px, {0, 0.95f, 1, 1});
    EXPECT_EQ(bottom, glm::vec4(255));   // looking below the horizon: the bottom colour
    EXPECT_LT(top.r, bottom.r - 60);
    EXPECT_GT(top.b, 240);
    // Down the middle of the screen the colour only ever moves towards the bottom colour, in small
    // steps: no seam where the rows of the grid that are left to the clear begin.
    for (int y = 1; y < height; ++y) {
        const glm::ivec4 above = At(px, width / 2, y - 1), here = At(px, width / 2, y);
        ASSERT_GE(here.r, above.r) << "row " << y;
        ASSERT_LE(here.r - above.r, 8) << "row " << y;
    }

    struct Row {
        float distance;
        bool fog;
        glm::ivec4 expected;
    };
    const Row rows[] = {{5, true, {255, 0, 0, 255}},     // nearer than fogStart: untouched
                        {80, true, {0, 255, 0, 255}},    // beyond fogEnd: the fog colour
                        {80, false, {255, 0, 0, 255}}};  // fog off
    camera->skyGradient = false;
    camera->fogStart = 10;
    camera->fogEnd = 50;
    camera->fogColor = GREEN;
    auto* box = MakeMesh("Far", MeshBuilder::Box({1, 1, 1}), MakeMaterial("Unlit", RED));
    for (const Row& row : rows) {
        camera->fog = row.fog;
        box->transform()->SetPosition({0, 0, row.distance});
        box->transform()->SetLocalScale(glm::vec3(row.distance / 5));
        px = RenderFrame();
        EXPECT_EQ(At(px, width / 2, height / 2), row.expected) << "distance " << row.distance << " fog " << row.fog;
    }
}

// Which rows of the sky a view has to draw, by where it looks (a 60-degree view, pitched down by
// `pitch` degrees): the rows wholly at or below the gradient's start are left to the clear.
TEST(SkyRowsTest, OnlyRowsThatShowMoreThanTheBottomColourAreDrawn) {
    struct Case {
        float pitch;
        int firstAtLeast, firstAtMost;
        bool reachesTop;
    };
    const Case cases[] = {{0, 12, 16, true},          // level: the lower half and a little more is plain
                          {25, 23, 28, true},         // a race camera looking down: the top rows only
                          {80, SKY_ROWS, SKY_ROWS, false},   // straight down: none
                          {-40, 0, 0, true}};        // looking up: all of them
    for (const Case& c : cases) {
        const glm::mat4 view = glm::rotate(glm::mat4(1.0f), glm::radians(c.pitch), glm::vec3(1, 0, 0));
        const glm::mat4 projection = glm::perspective(glm::radians(60.0f), 720.0f / 1280.0f, 0.3f, 1000.0f);
        const SkyRows rows = SkyRowsToDraw(glm::inverse(projection * view));
        if (!c.reachesTop) {
            EXPECT_EQ(rows.count, 0) << "pitch " << c.pitch;
            continue;
        }
        EXPECT_GE(rows.first, c.firstAtLeast) << "pitch " << c.pitch;
        EXPECT_LE(rows.first, c.firstAtMost) << "pitch " << c.pitch;
        EXPECT_EQ(rows.first + rows.count, SKY_ROWS) << "pitch " << c.pitch;
    }
    EXPECT_EQ(SkyRowsToDraw(glm::mat4(0.0f)).count, SKY_ROWS);   // a degenerate view draws it all
}

// The water's bed shows where a trough sinks more than _BedDepth under the resting surface, in
// the bed's colour (a vector property), and nowhere without a bed.
TEST_F(RendererTest, WaterShowsItsBedInTheDeepTroughsOnly) {
    MakeCamera({0, 0, -5});
    auto water = MakeMaterial("Water", WHITE);
    water->SetFloat("_WaveAmplitude", 0.5f);
    water->SetFloat("_WaveLength", 2.0f);
    water->SetVector("_BedColor", RED);
    auto* surface = MakeMesh("Water", MeshBuilder::Plane(8, 8, 32, 32, {}, BLUE), water);
    surface->transform()->SetEulerAngles({-90, 0, 0});   // facing the camera
    for (float depth : {0.0f, 0.3f}) {
        water->SetFloat("_BedDepth", depth);
        const auto px = RenderFrame();
        int bed = 0, open = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const glm::ivec4 c = At(px, x, y);
                bed += c.r > 100 && c.b < 60;
                open += c.b > 100 && c.r < 100;
            }
        const int all = width * height;
        if (depth == 0) {
            EXPECT_EQ(bed, 0);
            EXPECT_GT(open, all * 8 / 10);
        } else {
            EXPECT_GT(bed, all / 20) << "the deep troughs";
            EXPECT_GT(open, all / 3) << "the rest of the surface";
        }
    }
}

TEST_F(RendererTest, TransparentQueueBlendsBackToFront) {
    MakeCamera();
    auto nearMat = MakeMaterial("Unlit", {0, 0, 1, 0.5f});
    auto farMat = MakeMaterial("Unlit", {1, 0, 0, 0.5f});
    nearMat->renderQueue = farMat->renderQueue = Material::TRANSPARENT_QUEUE;
    // Registered near first: drawing in list order would put the far one on top.
    MakeMesh("Near", MeshBuilder::Quad({2, 2}), nearMat, {0, 0, -1});
    MakeMesh("Far", MeshBuilder::Quad({2, 2}), farMat, {0, 0, 1});
    const glm::ivec4 c = At(RenderFrame(), width / 2, height / 2);
    // Far over black, then near over that: blue 0.5, red 0.25.
    EXPECT_NEAR(c.b, 128, 3);
    EXPECT_NEAR(c.r, 64, 3);
}

TEST_F(RendererTest, SubmittedMeshesDrawForOneFrame) {
    MakeCamera();
    auto mesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    auto& renderer = engine->GetSubsystem<Renderer>();
    renderer.Submit(mesh, MakeMaterial("Unlit", GREEN), glm::mat4(1.0f));
    EXPECT_EQ(At(RenderFrame(), width / 2, height / 2), glm::ivec4(0, 255, 0, 255));
    EXPECT_EQ(At(RenderFrame(), width / 2, height / 2), glm::ivec4(0, 0, 0, 255));
}

TEST_F(RendererTest, UnknownShaderIsReportedAndDrawnLit) {
    MakeCamera();
    MakeMesh("Odd", MeshBuilder::Box({1, 1, 1}), MakeMaterial("NoSuchShader", RED));
    Log::StartCapture();
    const glm::ivec4 c = At(RenderFrame(), width / 2, height / 2);
    RenderFrame();
    const auto lines = Log::StopCapture();
    EXPECT_GT(c.r, 20);
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find("NoSuchShader") != std::string::npos; }), 1);
}

TEST_F(RendererTest, ScreenshotIsWrittenAtTheEndOfTheFrame) {
    MakeCamera();
    MakeMesh("Crate", MeshBuilder::Box({1, 1, 1}), MakeMaterial("Unlit", RED));
    const auto path = std::filesystem::temp_directory_path() / "wildlane-render-shot.png";
    std::filesystem::remove(path);
    engine->GetSubsystem<Renderer>().RequestScreenshot(path.string());
    engine->Frame();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 50u);
    std::filesystem::remove(path);
    EXPECT_EQ(engine->GetSubsystem<Renderer>().Timings().Count(), 1u);
}

TEST_F(RendererTest, AScaledViewIsDrawnSmallerAndStretchedOverTheWholeFrame) {
    MakeCamera();
    // Left half of the view red: a vertical edge through the middle column of the frame.
    MakeMesh("Wall", MeshBuilder::Box({4, 8, 0.1f}), MakeMaterial("Unlit", RED), {-2, 0, 0});
    auto& renderer = engine->GetSubsystem<Renderer>();
    // Pixels along one row that are neither the red box nor the black background.
    const auto blended = [&](const std::vector<uint8_t>& px) {
        int n = 0;
        for (int x = 0; x < width; ++x)
            if (const int r = At(px, x, height / 2).r; r > 0 && r < 255) ++n;
        return n;
    };
    const auto full = RenderFrame();
    EXPECT_EQ(renderer.SceneSize(), glm::ivec2(width, height));
    EXPECT_EQ(blended(full), 0);

    renderer.Scaling().SetFixed(0.25f);
    const auto quarter = RenderFrame();
    EXPECT_EQ(renderer.SceneSize(), glm::ivec2(width / 4, height / 4));
    // Same picture, stretched: the far columns match the full-size frame, the edge is soft.
    EXPECT_EQ(At(quarter, 2, height / 2), At(full, 2, height / 2));
    EXPECT_EQ(At(quarter, width - 3, height / 2), At(full, width - 3, height / 2));
    EXPECT_EQ(At(quarter, width / 2 - 8, 2), glm::ivec4(255, 0, 0, 255));
    EXPECT_GT(blended(quarter), 1);

    renderer.Scaling().SetFixed(1.0f);
    EXPECT_EQ(blended(RenderFrame()), 0);
}

// Effect shaders drawn on a quad that exactly fills an 96x96 view (fov 90 at 1 m): screen
// fractions equal the quad's uvs. White quad over black: alpha shows as brightness.
class EffectShaderTest : public OffscreenTest {
protected:
    std::shared_ptr<Material> material;
    void Place(const std::string& shader, glm::vec4 color = WHITE) {
        MakeCamera({0, 0, -1}, 90);
        material = MakeMaterial(shader, color);
        material->renderQueue = Material::TRANSPARENT_QUEUE;
        MakeMesh("Quad", MeshBuilder::Quad({2, 2}), material);
    }
    // Brightness (red channel) at uv (u, v).
    int Sample(const std::vector<uint8_t>& px, float u, float v) const {
        return At(px, static_cast<int>(u * (width - 1)), static_cast<int>(v * (height - 1))).r;
    }
};

TEST_F(EffectShaderTest, SplashWipeCoversAndUncoversDifferently) {
    Place("SplashWipe");
    struct Row {
        float percent;
        int inverse;
        int topLeft, centre, bottomRight;   // expected: 255 covered, 0 clear
    };
    const Row rows[] = {
        {1, 0, 255, 255, 255}, {1, 1, 255, 255, 255},   // fully covered either way
        {0, 0, 0, 0, 0},       {0, 1, 0, 0, 0},         // clear either way
        {0.3f, 0, 255, 0, 0},                           // covering: sweeps in from the top-left
        {0.7f, 1, 255, 0, 255},                         // uncovering: a hole opens in the centre
    };
    for (const Row& row : rows) {
        material->SetFloat("_Percent", row.percent);
        material->SetInt("_IsInverse", row.inverse);
        const auto px = RenderFrame();
        const std::string where = "percent " + std::to_string(row.percent) + " inverse " + std::to_string(row.inverse);
        EXPECT_NEAR(Sample(px, 0.02f, 0.02f), row.topLeft, 8) << where;
        EXPECT_NEAR(Sample(px, 0.5f, 0.5f), row.centre, 8) << where;
        EXPECT_NEAR(Sample(px, 0.98f, 0.98f), row.bottomRight, 8) << where;
    }
}

TEST_F(EffectShaderTest, UnlockRevealFillsFromTheBottom) {
    Place("UnlockReveal");
    struct Row {
        float fill;
        int top, bottom;
    };
    const Row rows[] = {{0, 0, 0}, {0.5f, 0, 255}, {1, 255, 255}};
    for (const Row& row : rows) {
        material->SetFloat("_FillAmount", row.fill);
        const auto px = RenderFrame();
        EXPECT_NEAR(Sample(px, 0.5f, 0.1f), row.top, 8) << "fill " << row.fill;
        EXPECT_NEAR(Sample(px, 0.5f, 0.9f), row.bottom, 8) << "fill " << row.fill;
    }
}

TEST_F(EffectShaderTest, FeedButtonGreysOutWhenFeedingIsUnavailable) {
    Place("FeedButton", RED);
    material->SetInt("_IsEnable", 0);
    EXPECT_EQ(At(RenderFrame(), 48, 48), glm::ivec4(255, 0, 0, 255));
    material->SetInt("_IsEnable", 1);
    const glm::ivec4 grey = At(RenderFrame(), 48, 48);
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
}

TEST_F(EffectShaderTest, FlashShowsOnlyBetweenItsEnds) {
    Place("S_UIFlash", {0.2f, 0.2f, 0.6f, 1});
    auto brightest = [&](float percent) {
        material->SetFloat("_Percent", percent);
        const auto px = RenderFrame();
        int best = 0;
        for (size_t i = 0; i < px.size(); i += 4) best = std::max(best, static_cast<int>(px[i]));
        return best;
    };
    EXPECT_NEAR(brightest(0), 51, 2);
    EXPECT_NEAR(brightest(1), 51, 2);
    EXPECT_GT(brightest(0.5f), 180);
}

TEST(RendererHeadlessTest, WithoutAContextNothingIsDrawnOrSaved) {
    Engine engine;
    auto* go = GameObject::Create("Main Camera");
    go->AddComponent<Camera>();
    auto* box = GameObject::Create("Crate");
    box->AddComponent<MeshFilter>()->SetMesh(MeshBuilder::Box({1, 1, 1}));
    box->AddComponent<MeshRenderer>()->material = std::make_shared<Material>("Lit");
    Log::StartCapture();
    engine.GetSubsystem<Renderer>().RequestScreenshot("/tmp/wildlane-never.png");
    engine.RunFor(0.1);
    const auto lines = Log::StopCapture();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("no graphics context") != std::string::npos; }));
    EXPECT_EQ(engine.GetSubsystem<Renderer>().FramesRendered(), 0);
    EXPECT_EQ(engine.GetSubsystem<Renderer>().MainCamera(), go->GetComponent<Camera>());

    // A deferred mesh is never made when nothing draws; asking for its bounds makes it, and a
    // maker that throws leaves it deferred for the next try.
    int made = 0;
    bool fail = true;
    auto later = Mesh::Deferred("Later", [&] {
        ++made;
        if (fail) throw std::runtime_error("not yet");
        return MeshBuilder::Box({2, 2, 2});
    });
    box->GetComponent<MeshFilter>()->mesh = later;
    engine.RunFor(0.1);
    EXPECT_EQ(made, 0);
    EXPECT_THROW(later->Realize(), std::runtime_error);
    EXPECT_TRUE(later->IsDeferred());
    fail = false;
    EXPECT_EQ(box->GetComponent<MeshRenderer>()->WorldBounds().Size(), glm::vec3(2));
    EXPECT_EQ(made, 2);
    EXPECT_THROW(Mesh::Deferred("Nothing", nullptr), std::invalid_argument);
}
