// Renders the looks offscreen into contact sheets (the figures, the zoo skins, every terrain kind,
// a short stretch of track with obstacles, the finish and the backdrop) and checks that every
// cell shows its subject over the sky. The pictures go to $WILDLANE_LOOKS_DIR (default /tmp) as
// looks-*.png for a person to look at. Skipped when the machine has no GL ES offscreen context.
#include "LooksSheetFixture.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "art/AnimalMeshes.h"
#include "art/PetLooks.h"
#include "art/SceneryLooks.h"
#include "art/TerrainLooks.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace {

void Place(const std::vector<LookPart>& parts, const glm::vec3& at, const glm::vec3& euler = {0, 0, 0}) {
    auto* owner = engine::GameObject::Create("Look");
    owner->transform()->SetPosition(at);
    owner->transform()->SetEulerAngles(euler);
    TerrainLooks::AttachParts(owner, parts);
}

}  // namespace

TEST_F(LooksSheet, EveryFigureShowsInItsCell) {
    // Each figure scaled to the same height and turned three-quarters towards the camera.
    MakeCamera({0, 0.5f, -12}, {0, 0.0f, 0}, 30);
    std::vector<std::string> names = AnimalMeshes::ModelNames();
    names.emplace_back("Mascot");
    for (size_t i = 0; i < names.size(); ++i) {
        const int c = static_cast<int>(i % 4), r = static_cast<int>(i / 4);
        auto* go = Figure(names[i], 0, {(c - 1.5f) * 1.75f, (1 - r) * 2.0f - 0.75f, 0}, "Idle");
        const float h = AnimalMeshes::DefaultFit(names[i]).height;
        go->transform()->SetLocalScale(glm::vec3(1.3f / h));
        go->transform()->SetEulerAngles({0, 145, 0});
    }
    engine->RunFor(0.2);
    EXPECT_EQ(RenderAndCount("looks-animals.png", 4, 3), 12);
}

TEST_F(LooksSheet, SkinsShowTheirTrim) {
    MakeCamera({0, 0.8f, -10}, {0, 0.2f, 0}, 30);
    const char* names[] = {"Horse", "Elephant", "Monkey"};
    for (int r = 0; r < 3; ++r)
        for (int level = 0; level < 3; ++level) {
            auto* go = Figure(names[r], level, {(level - 1) * 1.9f, (1 - r) * 1.75f - 0.6f, 0}, "Idle");
            go->transform()->SetLocalScale(glm::vec3(1.3f / AnimalMeshes::DefaultFit(names[r]).height));
            go->transform()->SetEulerAngles({0, 135, 0});
        }
    engine->RunFor(0.2);
    EXPECT_EQ(RenderAndCount("looks-skins.png", 3, 3), 9);
}

TEST_F(LooksSheet, EveryTerrainKindReads) {
    using K = Configs::SPEED_TYPE;
    MakeCamera({0, 9, -9}, {0, 0, 2}, 40);
    const K flat[] = {K::LAND, K::WATER, K::SNOW, K::SAND, K::WOOD, K::SLOPE};
    for (int i = 0; i < 6; ++i) {
        const int c = i % 3, r = i / 3;
        const glm::vec3 centre{(c - 1) * 6.6f, 0, r == 0 ? 6.0f : -1.0f};
        if (flat[i] == K::SLOPE) Place(TerrainLooks::Build(flat[i], {6, 0.6f, 6}), centre + glm::vec3(0, -0.3f, 0), {-12, 0, 0});
        else Place(TerrainLooks::Build(flat[i], {6, 2, 6}), centre + glm::vec3(0, -1, 0));
    }
    // A climbing wall and a cliff face behind, facing the camera.
    Place(TerrainLooks::Build(K::CLIMB, {6, 0.4f, 3}), {-3.4f, 1.5f, 12}, {-90, 0, 0});
    Place(TerrainLooks::Build(K::CLIFF, {6, 0.4f, 3}), {3.4f, 1.5f, 12}, {-90, 0, 0});
    engine->RunFor(0.2);
    EXPECT_EQ(RenderAndCount("looks-terrain.png", 3, 3), 9);
}

TEST_F(LooksSheet, StretchOfTrackWithRacersObstaclesAndFinish) {
    using K = Configs::SPEED_TYPE;
    MakeCamera({0, 4.2f, -5.5f}, {0, 0.4f, 5}, 55);
    Place(SceneryLooks::BuildBackdrop(40), {0, 0, 0});
    // Land, water, land with crates, a wall up to wood, and the finish on the wood.
    Place(TerrainLooks::Build(K::LAND, {6, 12, 8}), {0, -6, 0});
    Place(TerrainLooks::Build(K::WATER, {6, 12, 6}), {0, -6, 7});
    Place(TerrainLooks::Build(K::SAND, {6, 12, 6}), {0, -6, 13});
    Place(TerrainLooks::Build(K::CLIMB, {6, 0.4f, 1.2f}), {0, 0.6f, 16.2f}, {-90, 0, 0});
    Place(TerrainLooks::Build(K::WOOD, {6, 13.2f, 12}), {0, -5.4f, 22.4f});
    for (int lane = -1; lane <= 1; ++lane) {
        const auto pieces = SceneryLooks::BuildObstacle(lane == 0 ? "stone" : "crate", {1.2f, 0.8f, 0.8f});
        for (const auto& p : pieces) Place({p.part}, glm::vec3(lane * 1.5f, 0.4f, 2.5f) + p.center);
    }
    Place(SceneryLooks::BuildFinishLine({6, 3, 1}), {0, 2.7f, 24});
    auto* mascot = SceneryLooks::CreateMascot(nullptr);
    mascot->transform()->SetPosition(glm::vec3(0, 2.7f, 24) + SceneryLooks::MascotPosition({6, 3, 1}));
    Figure("Horse", 0, {-1.5f, 0, 0.2f}, "Run");
    Figure("Fish", 1, {0, 0, 5.5f}, "Run");
    Figure("Monkey", 2, {1.5f, 0, 0.8f}, "Run");
    engine->RunFor(0.35);
    EXPECT_GE(RenderAndCount("looks-track.png", 3, 3), 6);
}

TEST_F(LooksSheet, SpiritCompanionsBesideARacerAndTheirPortraits) {
    // Top row: each companion beside a racer as the race camera sees them (behind and above);
    // middle row: the same creatures big and turned towards the viewer, as on the popup's
    // turntable; bottom row: their portraits on quads.
    MakeCamera({0, 0.6f, -11.5f}, {0, 0.0f, 0}, 34);
    const auto& names = PetLooks::Names();
    for (size_t i = 0; i < names.size(); ++i) {
        const float x = (static_cast<float>(i) - 3.5f) * 1.16f;
        // Race size: a 0.35 m creature by a 1 m racer, seen from behind and above as the race
        // camera sees them (the pair tipped towards this camera, which looks along +z).
        auto* pair = engine::GameObject::Create("RaceView");
        pair->transform()->SetPosition({x, 1.75f, 0});
        pair->transform()->SetEulerAngles({-28, 0, 0});
        auto* racer = Figure("Horse", 0, {0, 0, 0}, "Run");
        racer->transform()->SetParent(pair->transform(), false);
        racer->transform()->SetLocalPosition({-0.22f, 0, 0});
        racer->transform()->SetLocalScale(glm::vec3(0.9f / AnimalMeshes::DefaultFit("Horse").height));
        auto* small = PetLooks::Create(names[i], pair->transform());
        small->transform()->SetLocalPosition({0.32f, 0.65f, 0});
        // Big, turned three-quarters towards the viewer.
        auto* big = PetLooks::Create(names[i]);
        big->transform()->SetPosition({x, 0.05f, 0});
        big->transform()->SetLocalScale(glm::vec3(2.6f));
        big->transform()->SetEulerAngles({0, 205, 0});
        // The portrait on a quad facing the camera.
        auto* card = engine::GameObject::Create("Portrait");
        card->transform()->SetPosition({x, -2.1f, 0});
        card->AddComponent<engine::MeshFilter>()->SetMesh(engine::MeshBuilder::Quad({1.05f, 1.05f}));
        auto* renderer = card->AddComponent<engine::MeshRenderer>();
        auto material = std::make_shared<engine::Material>("Unlit");
        material->texture = PetLooks::Preview(names[i])->texture;
        material->renderQueue = engine::Material::TRANSPARENT_QUEUE;
        material->SetInt("_Cull", 0);
        renderer->material = material;
    }
    engine->RunFor(0.3);
    EXPECT_EQ(RenderAndCount("looks-spirits.png", 8, 3), 24);
}
