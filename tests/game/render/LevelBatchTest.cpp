// A real level drawn offscreen: its track, finish and backdrop pieces go to the GPU in a few
// static batches instead of a call each, with the same picture; an engine that never draws
// builds none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "scenes/LevelBuilder.h"

namespace {

bool IsBatch(const engine::GameObject* go) { return go->Name().rfind("StaticBatch_", 0) == 0; }

std::vector<engine::MeshRenderer*> Batches(engine::GameObject* level) {
    std::vector<engine::MeshRenderer*> found;
    for (engine::MeshRenderer* r : level->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (IsBatch(r->gameObject())) found.push_back(r);
    return found;
}

}  // namespace

TEST(LevelBatch, ALateLevelDrawsItsSceneryInFewCallsAndLooksTheSame) {
    setenv("EGL_PLATFORM", "surfaceless", 1);
    std::unique_ptr<engine::GraphicsContext> context;
    try {
        context = engine::GraphicsContext::CreateOffscreen(180, 320);
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no GL ES 3.0 offscreen context on this machine: " << e.what();
    }
    engine::Engine engine;
    LevelBuilder::Register();
    engine::GameObject* level = engine::Resources::Instantiate("Prefabs/Levels/Level60");
    ASSERT_NE(level, nullptr);
    // The race camera's view from behind the start, down the whole track.
    auto* eye = engine::GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 6, -8});
    eye->transform()->SetLocalEulerAngles({18, 0, 0});
    eye->AddComponent<engine::Camera>();  // the renderer draws through the tagged main camera
    auto& renderer = engine.GetSubsystem<engine::Renderer>();

    const std::vector<engine::MeshRenderer*> batches = Batches(level);
    ASSERT_GE(batches.size(), 4u);
    // Every piece switched off is in a batch, and the batches hold their triangles, no more.
    size_t pieceTriangles = 0, batchTriangles = 0, pieces = 0;
    std::vector<engine::MeshRenderer*> off;
    for (engine::MeshRenderer* r : level->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (IsBatch(r->gameObject()) || r->Enabled()) continue;
        off.push_back(r);
        ++pieces;
        pieceTriangles += r->GetComponent<engine::MeshFilter>()->mesh->TriangleCount();
    }
    for (engine::MeshRenderer* b : batches) batchTriangles += b->GetComponent<engine::MeshFilter>()->mesh->TriangleCount();
    EXPECT_GT(pieces, 3 * batches.size());
    EXPECT_EQ(batchTriangles, pieceTriangles);

    engine.Frame();
    const int batchedDraws = renderer.DrawCalls();
    const std::vector<uint8_t> batched = context->ReadPixels();
    // The same frame with the pieces drawn one by one.
    for (engine::MeshRenderer* b : batches) b->SetEnabled(false);
    for (engine::MeshRenderer* r : off) r->SetEnabled(true);
    renderer.OnRender();
    const int apartDraws = renderer.DrawCalls();
    const std::vector<uint8_t> apart = context->ReadPixels();
    EXPECT_LT(batchedDraws * 2, apartDraws) << batchedDraws << " batched, " << apartDraws << " apart";
    // Baked vertices round a hair differently along the edges of turned pieces: a few pixels at
    // most may differ, never a stretch of the picture.
    ASSERT_EQ(batched.size(), apart.size());
    size_t differing = 0;
    for (size_t i = 0; i < batched.size(); i += 4)
        if (batched[i] != apart[i] || batched[i + 1] != apart[i + 1] || batched[i + 2] != apart[i + 2]) ++differing;
    EXPECT_LT(differing, batched.size() / 4 / 500) << differing << " pixels differ";
}

TEST(LevelBatch, AnUnseenEngineBuildsNoBatches) {
    engine::EngineConfig config;
    config.presented = false;
    engine::Engine engine(std::move(config));
    LevelBuilder::Register();
    engine::GameObject* level = engine::Resources::Instantiate("Prefabs/Levels/Level60");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(Batches(level).empty());
    for (engine::MeshRenderer* r : level->GetComponentsInChildren<engine::MeshRenderer>(true)) {
        EXPECT_TRUE(r->Enabled()) << r->gameObject()->Name();
        EXPECT_TRUE(r->GetComponent<engine::MeshFilter>()->mesh->IsDeferred()) << r->gameObject()->Name();
    }
}
