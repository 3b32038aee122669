// A deferred mesh drops its arrays on release and makes the same ones again on the next read,
// answering its counts, bounds and version meanwhile without remaking; edited arrays are the
// mesh's own and survive a release.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/GpuCache.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"
#include "RenderTestSupport.h"

using namespace engine;

namespace {

std::shared_ptr<Mesh> CountedBox(int& makes, glm::vec3 size = {1, 2, 3}) {
    return Mesh::Deferred("Box", [&makes, size] {
        ++makes;
        return MeshBuilder::Box(size);
    });
}

void ExpectSameArrays(const Mesh& a, const Mesh& b) {
    EXPECT_EQ(a.positions, b.positions);
    EXPECT_EQ(a.normals, b.normals);
    EXPECT_EQ(a.colors, b.colors);
    EXPECT_EQ(a.uvs, b.uvs);
    EXPECT_EQ(a.indices, b.indices);
}

}  // namespace

TEST(MeshReleaseTest, AReleasedMeshKnowsItsShapeAndIsMadeAgainOnTheNextRead) {
    int makes = 0;
    auto mesh = CountedBox(makes);
    mesh->ReleaseGeometry();   // never made: nothing to drop, still deferred
    EXPECT_TRUE(mesh->IsDeferred());
    EXPECT_FALSE(mesh->WasMade());
    EXPECT_EQ(makes, 0);

    mesh->Realize();
    const Mesh first = *mesh;
    const uint32_t version = mesh->Version();
    ASSERT_EQ(makes, 1);
    ASSERT_GT(first.positions.size(), 0u);

    mesh->ReleaseGeometry();
    EXPECT_TRUE(mesh->IsDeferred());
    EXPECT_TRUE(mesh->HasRecipe() && mesh->WasMade());
    EXPECT_TRUE(mesh->positions.empty() && mesh->normals.empty() && mesh->colors.empty() && mesh->uvs.empty() &&
                mesh->indices.empty());
    EXPECT_EQ(mesh->positions.capacity(), 0u);   // the memory is given back
    // What the renderer asks every frame is answered without remaking.
    EXPECT_EQ(mesh->VertexCount(), first.positions.size());
    EXPECT_EQ(mesh->TriangleCount(), first.indices.size() / 3);
    EXPECT_EQ(mesh->GetBounds().Size(), glm::vec3(1, 2, 3));
    EXPECT_EQ(mesh->Version(), version);
    EXPECT_EQ(makes, 1);

    mesh->Realize();
    EXPECT_EQ(makes, 2);
    EXPECT_FALSE(mesh->IsDeferred());
    ExpectSameArrays(*mesh, first);
    EXPECT_EQ(mesh->name, "Box");
    EXPECT_EQ(mesh->Version(), version);   // the same geometry: a GPU copy of it stays good
}

TEST(MeshReleaseTest, EditedArraysAreTheMeshsOwnAndSurviveARelease) {
    int makes = 0;
    auto mesh = CountedBox(makes);
    mesh->Realize();
    const uint32_t version = mesh->Version();
    mesh->positions[0] = glm::vec3(9.0f);
    mesh->MarkChanged();
    EXPECT_FALSE(mesh->HasRecipe());
    EXPECT_GT(mesh->Version(), version);
    mesh->ReleaseGeometry();
    EXPECT_FALSE(mesh->IsDeferred());
    EXPECT_EQ(mesh->positions[0], glm::vec3(9.0f));
    EXPECT_EQ(mesh->GetBounds().max, glm::vec3(9.0f));
    EXPECT_EQ(makes, 1);

    // A mesh that was never deferred has nothing to release.
    Mesh plain = MeshBuilder::Box({1, 1, 1});
    plain.ReleaseGeometry();
    EXPECT_EQ(plain.VertexCount(), 24u);
}

TEST(MeshReleaseTest, ARemakeOfAnotherShapeIsRefusedNamingTheMesh) {
    int makes = 0;
    auto mesh = Mesh::Deferred("Drifting", [&makes] {
        ++makes;
        return makes == 1 ? MeshBuilder::Box({1, 1, 1}) : MeshBuilder::IcoSphere(1.0f, 1, glm::vec4(1.0f));
    });
    mesh->Realize();
    const size_t vertices = mesh->VertexCount();
    mesh->ReleaseGeometry();
    try {
        mesh->Realize();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("mesh 'Drifting': made again with"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(mesh->IsDeferred());   // left as it was: released, its shape still known
    EXPECT_EQ(mesh->VertexCount(), vertices);
}

TEST(MeshReleaseTest, TheGpuCacheDropsTheCpuCopyOfAMeshThatCanBeMadeAgain) {
    std::string why;
    auto context = rendertest::TryOffscreen(16, 16, why);
    if (!context) GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << why;
    context->MakeCurrent();
    GpuCache& gpu = context->Gpu();
    int makes = 0;
    auto look = CountedBox(makes);
    const GpuCache::MeshBuffers first = gpu.UploadMesh(look);
    EXPECT_EQ(makes, 1);
    EXPECT_TRUE(look->IsDeferred());           // the GPU holds it; the CPU copy is gone
    EXPECT_EQ(first.indexCount, 36);
    const long uploads = gpu.Uploads();
    EXPECT_EQ(gpu.UploadMesh(look).vao, first.vao);   // drawn again: no new upload, nothing made
    EXPECT_EQ(gpu.Uploads(), uploads);
    EXPECT_EQ(makes, 1);
    look->Realize();                            // a CPU read after the drop: made again, not re-uploaded
    EXPECT_EQ(gpu.UploadMesh(look).vao, first.vao);
    EXPECT_EQ(gpu.Uploads(), uploads);
    EXPECT_EQ(makes, 2);

    // A mesh edited in place (a skinned body) keeps its arrays after every upload.
    auto skinned = CountedBox(makes);
    skinned->Realize();
    skinned->positions[0] += glm::vec3(0.1f);
    skinned->MarkChanged();
    gpu.UploadMesh(skinned);
    EXPECT_FALSE(skinned->IsDeferred());
    EXPECT_EQ(skinned->positions.size(), 24u);
}

TEST(MeshReleaseTest, TheGpuCacheLetsGoOfWhatCanBeMadeAgainOnceLongUndrawn) {
    std::string why;
    auto context = rendertest::TryOffscreen(16, 16, why);
    if (!context) GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << why;
    context->MakeCurrent();
    GpuCache& gpu = context->Gpu();
    gpu.idleFramesBeforeEvict = 3;
    int meshMakes = 0, textureMakes = 0;
    auto splash = Texture::Deferred("splash", 4, 4, [&textureMakes] {
        ++textureMakes;
        return std::vector<uint8_t>(4 * 4 * 4, 200);
    });
    auto behind = CountedBox(meshMakes);                        // scenery the camera has passed
    auto shown = CountedBox(meshMakes, {2, 2, 2});              // drawn every frame
    auto own = Texture::Create("own", 2, 2, {1, 2, 3, 4});      // cannot be made again
    auto ownMesh = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
    gpu.UploadTexture(splash);
    gpu.UploadTexture(own);
    gpu.UploadMesh(behind);
    gpu.UploadMesh(ownMesh);
    for (int frame = 0; frame < 3; ++frame) {
        gpu.UploadMesh(shown);
        gpu.Sweep();   // not idle long enough yet
        EXPECT_EQ(gpu.TextureCount(), 2u);
        EXPECT_EQ(gpu.MeshCount(), 3u);
        gpu.EndFrame();
    }
    gpu.Sweep();
    EXPECT_EQ(gpu.TextureCount(), 1u);   // "own" stays: its pixels live only on the GPU now
    EXPECT_EQ(gpu.MeshCount(), 2u);      // "shown" and the mesh without a maker stay
    EXPECT_EQ(meshMakes, 2);
    EXPECT_EQ(textureMakes, 1);

    // Drawn again: made again, uploaded again, the same data.
    const long uploads = gpu.Uploads();
    EXPECT_NE(gpu.UploadTexture(splash), 0u);
    EXPECT_EQ(gpu.UploadMesh(behind).indexCount, 36);
    EXPECT_EQ(gpu.Uploads(), uploads + 2);
    EXPECT_EQ(textureMakes, 2);
    EXPECT_EQ(meshMakes, 3);
    EXPECT_TRUE(splash->IsDeferred() && behind->IsDeferred());   // and the CPU copies dropped again
    EXPECT_EQ(own->GetPixel(1, 1), glm::u8vec4(1, 2, 3, 4));
}

// The bench reports the GPU memory in use from these counts: they follow every upload, re-upload,
// eviction and free, and come back to where they began.
TEST(MeshReleaseTest, TheGpuCacheCountsTheBytesItHoldsThroughUploadsAndReleases) {
    std::string why;
    auto context = rendertest::TryOffscreen(16, 16, why);
    if (!context) GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << why;
    context->MakeCurrent();
    GpuCache& gpu = context->Gpu();
    gpu.idleFramesBeforeEvict = 1;
    const size_t before = gpu.Bytes(), meshesBefore = gpu.MeshBytes(), texturesBefore = gpu.TextureBytes();
    int makes = 0;
    constexpr size_t BOX_BYTES = 24 * 12 * sizeof(float) + 36 * sizeof(uint32_t);   // 24 vertices of 12 floats, 36 indices
    {
        auto box = CountedBox(makes);
        auto picture = Texture::Create("picture", 8, 4, {9, 9, 9, 9});
        gpu.UploadMesh(box);
        gpu.UploadTexture(picture);
        EXPECT_EQ(gpu.MeshBytes() - meshesBefore, BOX_BYTES);
        EXPECT_EQ(gpu.TextureBytes() - texturesBefore, 8u * 4u * 4u);
        // A new size replaces the old picture; a mesh edited to more vertices replaces its buffers.
        picture->SetPixels(16, 16, std::vector<uint8_t>(16 * 16 * 4, 7));
        gpu.UploadTexture(picture);
        EXPECT_EQ(gpu.TextureBytes() - texturesBefore, 16u * 16u * 4u);
        auto edited = std::make_shared<Mesh>(MeshBuilder::Box({1, 1, 1}));
        gpu.UploadMesh(edited);
        edited->positions.push_back({0, 0, 0});
        edited->normals.push_back({0, 1, 0});
        edited->colors.push_back({1, 1, 1, 1});
        edited->uvs.push_back({0, 0});
        edited->MarkChanged();
        gpu.UploadMesh(edited);
        EXPECT_EQ(gpu.MeshBytes() - meshesBefore, 2 * BOX_BYTES + 12 * sizeof(float));
        // Render targets: colour and depth-stencil, 8 bytes a pixel.
        const size_t targetsBefore = gpu.TargetBytes();
        gpu.ViewTargetFor(&makes, 10, 5);
        EXPECT_EQ(gpu.TargetBytes() - targetsBefore, 10u * 5u * 8u);
        gpu.ReleaseViewTarget(&makes);
        EXPECT_EQ(gpu.TargetBytes(), targetsBefore);
    }
    gpu.EndFrame();
    gpu.Sweep();   // the mesh and textures are freed: their GPU copies go
    EXPECT_EQ(gpu.Bytes(), before);
}
