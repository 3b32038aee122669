// Static batches through the real engine and an offscreen context: pieces of one material in one
// cell draw as one call and look as they did one by one; what may not be joined stays apart; the
// joined mesh is made only when drawn, from pieces that are let go again.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestSupport.h"
#include "engine/render/StaticBatch.h"

using namespace engine;
using rendertest::OffscreenTest;

class StaticBatchTest : public OffscreenTest {
protected:
    // A lit box, deferred like a level's looks, counting how often it is made.
    MeshRenderer* Piece(const std::string& name, std::shared_ptr<Material> material, glm::vec3 position, int* made = nullptr) {
        auto* r = MakeMesh(name, Mesh{}, std::move(material), position);
        r->GetComponent<MeshFilter>()->mesh = Mesh::Deferred(name, [made] {
            if (made) ++*made;
            return MeshBuilder::Box({0.8f, 0.8f, 0.8f}, {0.9f, 0.6f, 0.3f, 1});
        });
        return r;
    }
    Renderer& Scene() { return engine->GetSubsystem<Renderer>(); }
};

// Five boxes in a row in view: four of one material (one of them turned and stretched, one far
// off in its own cell), one of another material, one with a draw distance. Only the three of
// one material in the near cell join; the frame is the same pixel for pixel.
TEST_F(StaticBatchTest, PiecesOfOneMaterialInOneCellDrawOnceAndLookTheSame) {
    MakeCamera({0, 1.5f, -6}, 70);
    auto lit = MakeMaterial("Lit", {1, 1, 1, 1});
    auto other = MakeMaterial("Lit", {0.3f, 0.8f, 1, 1});
    std::vector<StaticPiece> pieces;
    struct Row {
        const char* name;
        std::shared_ptr<Material> material;
        glm::vec3 position;
        float drawDistance;
        bool joins;
    };
    const Row rows[] = {
        {"Left", lit, {-2.0f, 0, 0}, 0, true},
        {"Middle", lit, {0, 0, 0.5f}, 0, true},
        {"Turned", lit, {2.0f, 0, 0}, 0, true},
        {"OtherMaterial", other, {-1.0f, 1.2f, 1}, 0, false},
        {"Detail", lit, {1.0f, 1.2f, 1}, 30, false},
        {"FarCell", lit, {0, 0, 40}, 0, false},   // alone in its cell
    };
    std::vector<MeshRenderer*> renderers;
    for (const Row& row : rows) {
        MeshRenderer* r = Piece(row.name, row.material, row.position);
        r->drawDistance = row.drawDistance;
        renderers.push_back(r);
        pieces.push_back({r, row.position});
    }
    renderers[2]->transform()->SetLocalEulerAngles({0, 35, 0});
    renderers[2]->transform()->SetLocalScale({1.3f, 1, 0.7f});
    const std::vector<uint8_t> apart = RenderFrame();
    EXPECT_EQ(Scene().DrawCalls(), 6);

    auto* parent = GameObject::Create("Level");
    parent->transform()->SetPosition({0.5f, 0, 0});   // the batch's frame is its parent's, not the world's
    for (auto& p : pieces) p.where -= glm::vec3(0.5f, 0, 0);
    const std::vector<GameObject*> batches = StaticBatch::Combine(pieces, parent->transform(), 20.0f);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0]->transform()->Parent(), parent->transform());
    for (size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->Enabled(), !rows[i].joins) << rows[i].name;
    const std::vector<uint8_t> joined = RenderFrame();
    EXPECT_EQ(Scene().DrawCalls(), 4);
    // Baked vertices land where the GPU put them: the same frame, but for the rounding along the
    // edges of the turned and stretched box (right of the frame).
    int differing = 0, elsewhere = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (At(joined, x, y) != At(apart, x, y)) {
                ++differing;
                if (x < width * 0.6f) ++elsewhere;
            }
    EXPECT_EQ(elsewhere, 0);
    EXPECT_LT(differing, width * height / 50);
    const glm::vec4 right{0.6f, 0.0f, 1.0f, 1.0f};
    EXPECT_NEAR(Average(joined, right).r, Average(apart, right).r, 2.0f);
    EXPECT_GT(Average(joined, right).r, 5.0f);    // the turned box is there, lit
    EXPECT_EQ(batches[0]->GetComponent<MeshFilter>()->mesh->TriangleCount(), 3u * 12u);
}

TEST_F(StaticBatchTest, TheJoinedMeshIsMadeWhenDrawnAndItsPiecesAreLetGo) {
    MakeCamera();
    auto lit = MakeMaterial("Lit", {1, 1, 1, 1});
    int made = 0;
    MeshRenderer* a = Piece("A", lit, {-1, 0, 0}, &made);
    MeshRenderer* b = Piece("B", lit, {1, 0, 0}, &made);
    const auto batches = StaticBatch::Combine({{a, {-1, 0, 0}}, {b, {1, 0, 0}}}, nullptr, 10.0f);
    ASSERT_EQ(batches.size(), 1u);
    const std::shared_ptr<Mesh> mesh = batches[0]->GetComponent<MeshFilter>()->mesh;
    EXPECT_TRUE(mesh->IsDeferred());
    EXPECT_EQ(made, 0);   // building the batch made nothing

    // Hidden, nothing is made: an engine that never draws the level never pays for it.
    batches[0]->SetActive(false);
    RenderFrame();
    EXPECT_EQ(made, 0);
    batches[0]->SetActive(true);
    const auto px = RenderFrame();
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Scene().DrawCalls(), 1);
    EXPECT_GT(Average(px, {0.2f, 0.45f, 0.4f, 0.55f}).r, 100);   // both boxes on screen
    EXPECT_GT(Average(px, {0.6f, 0.45f, 0.8f, 0.55f}).r, 100);
    for (MeshRenderer* piece : {a, b}) EXPECT_TRUE(piece->GetComponent<MeshFilter>()->mesh->IsDeferred());
    EXPECT_TRUE(mesh->IsDeferred());   // drawn from the GPU's copy
    EXPECT_EQ(mesh->TriangleCount(), 24u);
    // The joined vertices are the pieces' in the batch's frame.
    mesh->Realize();
    EXPECT_NEAR(mesh->GetBounds().min.x, -1.4f, 1e-5f);
    EXPECT_NEAR(mesh->GetBounds().max.x, 1.4f, 1e-5f);
}

TEST_F(StaticBatchTest, RefusesACellThatIsNotAPositiveSize) {
    for (float cell : {0.0f, -5.0f, std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(StaticBatch::Combine({}, nullptr, cell), std::invalid_argument) << cell;
}
