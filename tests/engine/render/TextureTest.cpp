// Deferred textures: the size is known at once, the pixels are made on the first read and again
// after a release, a bad maker is refused naming the texture, and the GPU cache makes a deferred
// texture on its first upload and then lets its CPU copy go. Pixels made ahead on another thread
// are taken by the first read.
#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>

#include "RenderTestSupport.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Raster2D.h"
#include "engine/render/Texture.h"

namespace {

// A 4 x 2 picture whose every byte is `value`, counting how often it is made.
std::shared_ptr<engine::Texture> Counted(int& makes, uint8_t value = 7) {
    return engine::Texture::Deferred("counted", 4, 2, [&makes, value] {
        ++makes;
        return std::vector<uint8_t>(4 * 2 * 4, value);
    });
}

}  // namespace

TEST(TextureTest, ADeferredTextureIsMadeOnItsFirstReadAndAgainAfterARelease) {
    int makes = 0;
    const long before = engine::Texture::MadeCount();
    auto t = Counted(makes);
    EXPECT_EQ(t->width, 4);
    EXPECT_EQ(t->height, 2);
    EXPECT_TRUE(t->IsDeferred());
    EXPECT_EQ(makes, 0);

    EXPECT_EQ(t->GetPixel(3, 1), glm::u8vec4(7));
    EXPECT_EQ(t->Pixels().size(), 32u);
    EXPECT_EQ(makes, 1);
    EXPECT_FALSE(t->IsDeferred());

    const uint32_t version = t->version;
    t->ReleasePixels();
    EXPECT_TRUE(t->IsDeferred());
    EXPECT_EQ(t->version, version);   // the same picture: nothing to upload again
    EXPECT_EQ(t->Pixels(), std::vector<uint8_t>(32, 7));
    EXPECT_EQ(makes, 2);
    EXPECT_EQ(engine::Texture::MadeCount() - before, 2);
}

TEST(TextureTest, EditedPixelsAreTheTexturesOwnAndSurviveARelease) {
    int makes = 0;
    auto t = Counted(makes);
    t->SetPixel(0, 0, {1, 2, 3, 4});
    ++t->version;
    EXPECT_FALSE(t->HasRecipe());
    t->ReleasePixels();   // nothing: there is no recipe to make them again
    EXPECT_EQ(t->GetPixel(0, 0), glm::u8vec4(1, 2, 3, 4));
    EXPECT_EQ(t->GetPixel(1, 0), glm::u8vec4(7));
    EXPECT_EQ(makes, 1);

    auto plain = engine::Texture::Create("plain", 2, 2, {9, 9, 9, 9});
    plain->ReleasePixels();
    EXPECT_EQ(plain->Pixels().size(), 16u);
}

TEST(TextureTest, ABadMakerIsRefusedNamingTheTexture) {
    EXPECT_THROW(engine::Texture::Deferred("none", 4, 4, nullptr), std::invalid_argument);
    EXPECT_THROW(engine::Texture::Deferred("empty", 0, 4, [] { return std::vector<uint8_t>(); }), std::invalid_argument);

    auto shortOne = engine::Texture::Deferred("short", 4, 4, [] { return std::vector<uint8_t>(10); });
    try {
        shortOne->Realize();
        FAIL() << "a maker answering 10 bytes for 4x4 was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("'short'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("10 bytes"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(shortOne->IsDeferred());

    // A drawing of another size than registered names both sizes.
    auto drawn = engine::Raster2D::Defer("wrong", 8, 8, [] { return engine::Raster2D(8, 6); });
    try {
        drawn->Realize();
        FAIL() << "an 8x6 drawing registered as 8x8 was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("drawn at 8x6, registered as 8x8"), std::string::npos) << e.what();
    }

    // A maker that throws leaves the texture deferred; the next read tries again.
    int calls = 0;
    auto flaky = engine::Texture::Deferred("flaky", 1, 1, [&calls] {
        if (++calls == 1) throw std::runtime_error("not yet");
        return std::vector<uint8_t>(4, 1);
    });
    EXPECT_THROW(flaky->Realize(), std::runtime_error);
    EXPECT_TRUE(flaky->IsDeferred());
    EXPECT_EQ(flaky->Pixels(), std::vector<uint8_t>(4, 1));
}

TEST(TextureTest, PixelsMadeAheadComeFromAnotherThreadAndTheFirstReadTakesThem) {
    std::promise<void> go;
    const std::shared_future<void> released = go.get_future().share();
    std::thread::id madeOn;
    int makes = 0;
    auto t = engine::Texture::Deferred("ahead", 4, 2, [&] {
        released.wait();   // the read below must wait for the thread, not make them itself
        madeOn = std::this_thread::get_id();
        ++makes;
        return std::vector<uint8_t>(32, 5);
    });
    if (!t->MakeAhead()) GTEST_SKIP() << "no second thread can start here";
    EXPECT_TRUE(t->IsMakingAhead());
    EXPECT_FALSE(t->MakeAhead());   // one thread per texture
    EXPECT_TRUE(t->IsDeferred());
    const long before = engine::Texture::MadeCount();
    go.set_value();
    EXPECT_EQ(t->Pixels(), std::vector<uint8_t>(32, 5));
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(makes, 1);
    EXPECT_FALSE(t->IsMakingAhead());
    EXPECT_EQ(engine::Texture::MadeCount() - before, 1);
    EXPECT_FALSE(t->MakeAhead());   // made already

    t->ReleasePixels();   // as after an upload: the next read makes them on this thread
    EXPECT_EQ(t->Pixels(), std::vector<uint8_t>(32, 5));
    EXPECT_EQ(makes, 2);
    EXPECT_EQ(madeOn, std::this_thread::get_id());
}

TEST(TextureTest, AMakerThatThrowsAheadThrowsAtTheReadAndSetPixelsWinsOverPixelsMadeAhead) {
    int calls = 0;
    auto flaky = engine::Texture::Deferred("flaky ahead", 1, 1, [&calls] {
        if (++calls == 1) throw std::runtime_error("not yet");
        return std::vector<uint8_t>(4, 1);
    });
    if (!flaky->MakeAhead()) GTEST_SKIP() << "no second thread can start here";
    EXPECT_THROW(flaky->Realize(), std::runtime_error);
    EXPECT_TRUE(flaky->IsDeferred());
    EXPECT_FALSE(flaky->IsMakingAhead());
    EXPECT_EQ(flaky->Pixels(), std::vector<uint8_t>(4, 1));   // tried again, here
    EXPECT_EQ(calls, 2);

    auto replaced = engine::Texture::Deferred("replaced", 1, 1, [] { return std::vector<uint8_t>(4, 2); });
    ASSERT_TRUE(replaced->MakeAhead());
    replaced->SetPixels(1, 1, std::vector<uint8_t>(4, 9));
    EXPECT_FALSE(replaced->IsMakingAhead());
    EXPECT_EQ(replaced->Pixels(), std::vector<uint8_t>(4, 9));
}

TEST(TextureTest, ADeferredDrawingGivesTheSameBytesAsDrawingAtOnce) {
    auto draw = [] {
        engine::Raster2D r(24, 16);
        r.FillCircle({12, 8}, 6, engine::Raster2DPaint::Solid({0.2f, 0.6f, 1.0f, 0.8f}));
        return r;
    };
    const auto now = draw().ToTexture("now");
    const auto later = engine::Raster2D::Defer("later", 24, 16, draw);
    EXPECT_EQ(later->Pixels(), now->Pixels());
}

TEST(TextureTest, TheGpuCacheMakesADeferredTextureOnUploadAndDropsItsCpuCopy) {
    std::string why;
    auto context = rendertest::TryOffscreen(16, 16, why);
    if (!context) GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << why;
    context->MakeCurrent();
    int makes = 0;
    auto t = Counted(makes);
    engine::GpuCache& gpu = context->Gpu();
    const unsigned name = gpu.UploadTexture(t);
    EXPECT_NE(name, 0u);
    EXPECT_EQ(makes, 1);
    EXPECT_TRUE(t->IsDeferred());               // the GPU holds it; the CPU copy is gone
    EXPECT_EQ(gpu.UploadTexture(t), name);      // drawn again: no new upload, nothing made
    EXPECT_EQ(makes, 1);

    // A texture without a recipe keeps its pixels.
    auto plain = engine::Texture::Create("plain", 2, 2, {5, 5, 5, 5});
    gpu.UploadTexture(plain);
    EXPECT_EQ(plain->GetPixel(1, 1), glm::u8vec4(5));
}
