// Trees that hide the keeper from the follow camera fade, and come back once they no longer do:
// in the real zoo scene with the park's and the pens' own trees, the keeper standing behind one.
#include <gtest/gtest.h>

#include "ZooTestScene.h"
#include "core/UserData.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SeeThrough.h"

namespace {

using engine::SeeThroughOccluder;

// The park's tree whose foot is nearest `p` (ground plane).
SeeThroughOccluder* TreeNearest(glm::vec3 p) {
    SeeThroughOccluder* best = nullptr;
    float bestDistance = 1e9f;
    for (SeeThroughOccluder* o : SeeThroughOccluder::All()) {
        const glm::vec3 c = o->WorldBounds().Center();
        const float d = glm::length(glm::vec2(c.x - p.x, c.z - p.z));
        if (d < bestDistance) bestDistance = d, best = o;
    }
    return best;
}

glm::vec3 Foot(const SeeThroughOccluder* tree) {
    const engine::Bounds b = tree->WorldBounds();
    return {b.Center().x, 0, b.Center().z};
}

}  // namespace

TEST(ZooTreeFadeTest, ATreeBetweenTheCameraAndTheKeeperFadesAndComesBackWhenTheKeeperMovesOn) {
    // A tree of the park's right-hand strip, and one in a pen (the wolf's, turned to face the
    // path, so its box turns with it).
    struct Row { const char* what; glm::vec3 near; };
    const Row rows[] = {{"park tree", {3.3f, 0, 2.0f}}, {"pen tree", {2.0f, 0, 6.5f}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ZooTestScene zoo([] { UserData::SetCurrentLevel(5); });
        ASSERT_GT(SeeThroughOccluder::All().size(), 20u) << "the park's trees can fade";
        SeeThroughOccluder* tree = TreeNearest(r.near);
        ASSERT_NE(tree, nullptr);
        const glm::vec3 foot = Foot(tree);
        ASSERT_LT(glm::distance(foot, r.near), 0.3f) << "a tree stands there";
        engine::MeshRenderer* renderer = tree->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        const std::shared_ptr<engine::Material> shared = renderer->material;

        // The keeper just behind the tree as the camera sees it (the camera follows from -z).
        zoo.Teleport(foot + glm::vec3(0, 0, 0.3f));
        zoo.game.engine.RunFor(2.0);   // the camera has caught up
        const glm::vec3 eye = engine::Camera::Main()->transform()->Position();
        const glm::vec3 keeper = zoo.Walker()->transform()->Position() + glm::vec3(0, 0.16f, 0);   // mid-body
        ASSERT_TRUE(engine::SegmentHitsBox(eye, keeper, tree->WorldBounds())) << "the tree stands in the line of sight";
        EXPECT_TRUE(tree->IsBlocking());
        EXPECT_FLOAT_EQ(tree->Alpha(), SeeThroughOccluder::FADED_ALPHA);
        EXPECT_NE(renderer->material, shared) << "a see-through copy, not the shared material";
        EXPECT_FLOAT_EQ(renderer->material->color.a, SeeThroughOccluder::FADED_ALPHA);
        EXPECT_GE(renderer->EffectiveQueue(), engine::Material::TRANSPARENT_QUEUE);
        EXPECT_FLOAT_EQ(shared->color.a, 1.0f) << "the other trees keep their look";
        int faded = 0;
        for (SeeThroughOccluder* o : SeeThroughOccluder::All()) faded += o->Alpha() < 1;
        EXPECT_LE(faded, 3) << "only what is in the way fades";

        // Half a fade time in, the tree is on its way back; after the fade time it is solid again.
        zoo.Teleport({0, 0, foot.z});   // out on the path, the tree off to the side
        zoo.game.engine.RunFor(SeeThroughOccluder::FADE_SECONDS * 0.5);
        EXPECT_FALSE(tree->IsBlocking());
        EXPECT_GT(tree->Alpha(), SeeThroughOccluder::FADED_ALPHA);
        EXPECT_LT(tree->Alpha(), 1.0f) << "it comes back smoothly";
        zoo.game.engine.RunFor(SeeThroughOccluder::FADE_SECONDS);
        EXPECT_FLOAT_EQ(tree->Alpha(), 1.0f);
        EXPECT_EQ(renderer->material, shared) << "back on the shared opaque material";
        EXPECT_LT(renderer->EffectiveQueue(), engine::Material::TRANSPARENT_QUEUE);
    }
}
