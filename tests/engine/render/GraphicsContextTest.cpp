// The offscreen and windowed contexts: creation, read-back orientation, PNG output.
#include <gtest/gtest.h>
#include <GLES3/gl3.h>
#include <stb_image.h>

#include <filesystem>

#include "RenderTestSupport.h"

using namespace engine;

namespace {

// Clears the top half red and the bottom half blue with a scissor (GL rows count from the bottom).
void PaintHalves(GraphicsContext& context) {
    // GL calls act on whichever context is current and whichever framebuffer is bound, so both are
    // set before the first scissor or clear.
    context.MakeCurrent();
    context.BindTarget();
    const glm::ivec2 size = context.DrawableSize();
    glEnable(GL_SCISSOR_TEST);
    // glClear honours the scissor box but not the viewport, which is why a scissor can split the
    // picture. The upper box takes size.y - size.y / 2 rows, so an odd height leaves no row
    // unpainted: 49 rows split into 24 blue and 25 red.
    glScissor(0, size.y / 2, size.x, size.y - size.y / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, size.x, size.y / 2);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The scissor test is context state; left on, it would clip whatever is drawn or cleared next
    // to the bottom half.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace

TEST(GraphicsContextTest, OffscreenContextReadsBackTopRowFirstAndSavesPng) {
    std::string why;
    auto context = rendertest::TryOffscreen(64, 48, why);
    if (!context) GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << why;
    EXPECT_EQ(GraphicsContext::Current(), context.get());
    EXPECT_FALSE(context->IsWindowed());
    EXPECT_FALSE(context->RendererName().empty());
    EXPECT_EQ(context->DrawableSize(), glm::ivec2(64, 48));
    // While `context` is still alive, asking for a second one has to throw.
    EXPECT_THROW(GraphicsContext::CreateOffscreen(8, 8), std::logic_error);

    PaintHalves(*context);
    const std::vector<uint8_t> pixels = context->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 48u * 4u);
    EXPECT_EQ(pixels[0], 255);                    // first row: red, the top of the picture
    EXPECT_EQ(pixels[2], 0);
    // Four bytes per pixel, rows packed without padding: 64 * 48 * 4 = 12288 bytes, so the last
    // pixel starts at 12284 and its blue byte is at 12286.
    const size_t last = pixels.size() - 4;
    EXPECT_EQ(pixels[last], 0);                   // last row: blue
    EXPECT_EQ(pixels[last + 2], 255);

    const auto dir = std::filesystem::temp_directory_path() / "wildlane-render-png";
    // Leftovers of an earlier run would already contain the "shots" folder and hide a failure to
    // create it.
    std::filesystem::remove_all(dir);
    const std::string path = (dir / "shots" / "halves.png").string();   // parent folders made on demand
    context->SavePng(path);
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand the picture to RGBA whatever the file stores, so the bytes line
    // up one to one with `pixels`.
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), read));
    stbi_image_free(read);
    std::filesystem::remove_all(dir);

    context->Resize(32, 16);
    EXPECT_EQ(context->ReadPixels().size(), 32u * 16u * 4u);
    // Destroying the context must also clear the pointer behind Current(), or later callers would
    // get a dangling one.
    context.reset();
    EXPECT_EQ(GraphicsContext::Current(), nullptr);
}

TEST(GraphicsContextTest, SavePngToAnUnwritablePathNamesThePath) {
    std::string why;
    auto context = rendertest::TryOffscreen(8, 8, why);
    if (!context) GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << why;
    try {
        // On Linux /proc is a virtual file system where no folder can be created, not even by
        // root, so saving fails whatever rights the test runs with.
        context->SavePng("/proc/wildlane/none.png");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/proc/wildlane/none.png"), std::string::npos) << e.what();
    }
}

TEST(GraphicsContextTest, WindowedContextOnTheOffscreenVideoDriver) {
    rendertest::UseHeadlessGraphics();
    std::unique_ptr<GraphicsContext> context;
    try {
        context = GraphicsContext::CreateWindowed({});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL ES 3.0 window on this machine: " << e.what();
    }
    EXPECT_TRUE(context->IsWindowed());
    EXPECT_EQ(context->DrawableSize(), glm::ivec2(540, 960));   // portrait default
    PaintHalves(*context);
    const std::vector<uint8_t> pixels = context->ReadPixels();
    EXPECT_EQ(pixels[0], 255);
    // Counting back from the end the bytes are alpha, blue, green, red, so size - 2 is the blue of
    // the last pixel in the bottom row.
    EXPECT_EQ(pixels[pixels.size() - 2], 255);
    context->Present();
}
