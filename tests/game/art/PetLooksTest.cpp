// The spirit animals' looks: every companion is a template and a portrait under the paths the
// catalogue names, small enough to float beside a racer, with no physics, and its idle motion
// moves its parts but never the root the hover owns, without making any geometry while nothing
// draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "art/PetLooks.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Raster2D.h"

namespace {

// World box of every renderer under `root` but the glow around it (the halo, the circling motes).
engine::Bounds CreatureBounds(engine::GameObject* root) {
    engine::Bounds box{glm::vec3(1e9f), glm::vec3(-1e9f)};
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (r->gameObject()->Name() == "Halo" || r->gameObject()->Name() == "Motes") continue;
        const engine::Bounds b = r->WorldBounds();
        box.min = glm::min(box.min, b.min);
        box.max = glm::max(box.max, b.max);
    }
    return box;
}

}  // namespace

TEST(PetLooks, EveryLookIsATemplateAndAPortraitOfTheRightSize) {
    engine::Engine engine;
    engine::Resources::Clear();
    PetLooks::RegisterAll();
    const std::vector<std::string> expected = {"Firefly", "Butterfly", "Owl", "Fox", "Jellyfish", "Phoenix", "Dragon", "Unicorn"};
    ASSERT_EQ(PetLooks::Names(), expected);
    for (const std::string& look : PetLooks::Names()) {
        SCOPED_TRACE(look);
        const std::string path = "Prefabs/PetLooks/" + look;
        ASSERT_TRUE(engine::Resources::HasTemplate(path));
        engine::GameObject* pet = engine::Resources::Instantiate(path);
        ASSERT_NE(pet, nullptr);
        EXPECT_NE(pet->GetComponent<PetMotion>(), nullptr);
        EXPECT_TRUE(pet->GetComponentsInChildren<engine::Collider>().empty());
        EXPECT_TRUE(pet->GetComponentsInChildren<engine::Rigidbody>().empty());
        EXPECT_NE(pet->transform()->FindDeep("Halo"), nullptr);

        // About 0.35 m across, centred on the origin so the hover places it where it means to.
        const engine::Bounds box = CreatureBounds(pet);
        const glm::vec3 size = box.Size();
        const float across = std::max({size.x, size.y, size.z});
        EXPECT_GE(across, 0.28f);
        EXPECT_LE(across, 0.45f);
        EXPECT_LT(glm::length(box.Center()), 0.08f);
        // Facing +z: the head end lies ahead of the middle for every creature with a head.
        if (engine::Transform* head = pet->transform()->FindDeep("Head")) {
            EXPECT_GT(head->Position().z, -0.01f);
        }

        const auto sprite = engine::Resources::Load<engine::Sprite>("PetPreview/" + look);
        ASSERT_NE(sprite, nullptr);
        ASSERT_EQ(sprite->texture->width, PetLooks::PREVIEW_SIZE);
        ASSERT_EQ(sprite->texture->height, PetLooks::PREVIEW_SIZE);
        const engine::Raster2D canvas(*sprite->texture);
        const int n = PetLooks::PREVIEW_SIZE - 1;
        for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(n, 0), glm::ivec2(0, n), glm::ivec2(n, n)})
            EXPECT_EQ(canvas.Pixel(corner.x, corner.y).a, 0.0f);
        EXPECT_GT(canvas.Pixel(n / 2, n / 2).a, 0.95f);
        engine::Destroy(pet);
    }
    EXPECT_EQ(PetLooks::Preview("Nessie"), nullptr);
    EXPECT_THROW(PetLooks::Create("Nessie"), std::invalid_argument);
    engine::Resources::Clear();
}

TEST(PetLooks, MotionMovesThePartsButNeverTheRoot) {
    engine::Engine engine;
    for (const std::string& look : PetLooks::Names()) {
        SCOPED_TRACE(look);
        engine::GameObject* holder = engine::GameObject::Create("Racer");
        engine::GameObject* pet = PetLooks::Create(look, holder->transform());
        pet->transform()->SetLocalPosition({0.4f, 0.9f, -0.2f});
        // Every part's pose at the start, then again a while later.
        auto poses = [pet] {
            std::vector<glm::mat4> out;
            for (engine::Transform* t : pet->GetComponentsInChildren<engine::Transform>()) out.push_back(t->LocalMatrix());
            return out;
        };
        // Nothing draws here, so nothing should make geometry: meshes still deferred stay so.
        std::vector<std::pair<const engine::Mesh*, bool>> deferred;
        for (engine::MeshFilter* f : pet->GetComponentsInChildren<engine::MeshFilter>())
            deferred.emplace_back(f->mesh.get(), f->mesh->IsDeferred());
        engine.RunFor(0.05);
        const auto before = poses();
        engine.RunFor(0.4);
        for (const auto& [mesh, was] : deferred) EXPECT_EQ(mesh->IsDeferred(), was) << mesh->name;
        EXPECT_EQ(pet->transform()->LocalPosition(), glm::vec3(0.4f, 0.9f, -0.2f));
        EXPECT_EQ(pet->transform()->LocalRotation(), glm::quat(1, 0, 0, 0));
        EXPECT_EQ(pet->transform()->LocalScale(), glm::vec3(1));
        const auto after = poses();
        int moved = 0;
        for (size_t i = 1; i < before.size(); ++i) moved += before[i] != after[i];
        EXPECT_GE(moved, 2) << "wings, tails or a bell should be moving";
        // Every move names one of the look's parts, and each part takes at most one move of a kind.
        std::set<std::pair<std::string, int>> seen;
        for (const PetMotion::Channel& c : pet->GetComponent<PetMotion>()->Channels())
            EXPECT_TRUE(seen.insert({c.move.part, static_cast<int>(c.move.motion)}).second) << c.move.part;
        engine::Destroy(holder);
    }
}
