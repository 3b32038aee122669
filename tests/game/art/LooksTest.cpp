// The game's 3D looks: every figure is a closed mesh that fits its collider, skins differ by zoo
// level and are registered by path, poses move limbs by the animator's state (and the squirrel's
// glide), and every terrain kind, obstacle style, the finish line and the backdrop build.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <tuple>

#include "art/AnimalMeshes.h"
#include "art/AnimalPose.h"
#include "art/LookRecipe.h"
#include "art/SceneryLooks.h"
#include "art/TerrainLooks.h"
#include "core/Configs.h"
#include "engine/anim/Animator.h"
#include "engine/anim/BlendShapes.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"

namespace {

using Key = std::tuple<long, long, long>;
Key Quantise(const glm::vec3& p) {
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

// Closed and consistently wound: every directed edge a->b is matched by exactly as many b->a.
int OpenEdges(const engine::Mesh& mesh) {
    std::map<std::pair<Key, Key>, int> edges;
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const Key a = Quantise(mesh.positions[mesh.indices[t + k]]);
            const Key b = Quantise(mesh.positions[mesh.indices[t + (k + 1) % 3]]);
            if (a != b) ++edges[{a, b}];
        }
    int open = 0;
    for (const auto& [edge, count] : edges) {
        auto it = edges.find({edge.second, edge.first});
        if (it == edges.end() || it->second != count) ++open;
    }
    return open;
}

engine::Animator* MakeAnimator(engine::GameObject* go) {
    auto* animator = go->AddComponent<engine::Animator>();
    for (const char* state : {"Idle", "Run", "Celeb", "Climb", "Swim"}) animator->AddState(state);
    return animator;
}

float Angle(const glm::quat& q) { return 2.0f * std::acos(std::min(1.0f, std::abs(q.w))); }

}  // namespace

TEST(LooksAnimals, EveryFigureIsClosedAndFillsItsColliderFromTheStatsFile) {
    for (const auto& name : AnimalMeshes::ModelNames()) {
        SCOPED_TRACE(name);
        // The fit the racer will ask for: the collider in the model's stats file.
        std::ifstream file(engine::Resources::Root() + "/models/" + name + ".json");
        ASSERT_TRUE(file) << "no stats file for " << name;
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const auto stats = engine::JsonReader::Parse(text);
        const AnimalMeshes::Fit fit{stats["_colliderRadius"].AsFloat(), stats["_colliderHeight"].AsFloat()};
        EXPECT_FLOAT_EQ(AnimalMeshes::DefaultFit(name).radius, fit.radius);
        EXPECT_FLOAT_EQ(AnimalMeshes::DefaultFit(name).height, fit.height);

        const AnimalMeshes::Model model = AnimalMeshes::Build(name, 0, fit);
        const engine::Mesh& mesh = model.rig->BindMesh();
        ASSERT_GT(mesh.TriangleCount(), 100u);
        EXPECT_EQ(model.rig->VertexBones().size(), mesh.VertexCount());
        EXPECT_EQ(OpenEdges(mesh), 0);

        const engine::Bounds b = mesh.GetBounds();
        const float reach = std::max(fit.radius, fit.height * 0.5f), eps = 1e-4f;
        EXPECT_NEAR(b.min.y, 0.0f, eps);   // stands on the ground
        EXPECT_LE(b.max.y, fit.height + eps);
        EXPECT_LE(std::max(std::abs(b.min.x), std::abs(b.max.x)), reach + eps);
        EXPECT_LE(std::max(std::abs(b.min.z), std::abs(b.max.z)), reach + eps);
        // Fills it: full height, or as wide or long as the envelope allows.
        EXPECT_GT(std::max({b.Size().y / fit.height, b.Size().x / (2 * reach), b.Size().z / (2 * reach)}), 0.99f);
        EXPECT_GE(model.rig->FindBone("Body"), 0);
    }
    EXPECT_THROW(AnimalMeshes::Build("Dragon", 0), std::invalid_argument);
    EXPECT_THROW(AnimalMeshes::Build("Horse", 0, {0.3f, 0.0f}), std::invalid_argument);
    EXPECT_EQ(AnimalMeshes::Build(Configs::ANIMAL_TYPE::CAMEL, 0).name, "Camel");
    // Racers of every level build the same figures: one fitted rig serves them all, a new fit
    // gets its own, and the skin still follows the zoo level.
    const AnimalMeshes::Model a = AnimalMeshes::Build("Horse", 0, {0.3f, 1.0f});
    const AnimalMeshes::Model b = AnimalMeshes::Build("Horse", 2, {0.3f, 1.0f});
    const AnimalMeshes::Model taller = AnimalMeshes::Build("Horse", 0, {0.3f, 1.5f});
    EXPECT_EQ(a.rig, b.rig);
    EXPECT_NE(a.material, b.material);
    EXPECT_NE(a.rig, taller.rig);
    EXPECT_NEAR(taller.rig->BindMesh().GetBounds().max.y, 1.5f, 1e-4f);
}

TEST(LooksAnimals, SkinsRecolourTheTrimByZooLevelAndAreFoundByPath) {
    engine::Resources::Clear();
    AnimalMeshes::RegisterMaterials();
    for (const auto& name : AnimalMeshes::ModelNames()) {
        SCOPED_TRACE(name);
        const glm::vec4 trims[3] = {AnimalMeshes::TrimColor(name, 0), AnimalMeshes::TrimColor(name, 1),
                                    AnimalMeshes::TrimColor(name, 2)};
        EXPECT_NE(trims[0], trims[1]);
        EXPECT_NE(trims[1], trims[2]);
        EXPECT_NE(trims[0], trims[2]);
        for (int level = 0; level < 3; ++level) {
            const auto skin = AnimalMeshes::Skin(name, level);
            ASSERT_TRUE(skin && skin->texture);
            EXPECT_EQ(engine::Resources::Load<engine::Material>("Materials/M_" + name + std::to_string(level)).get(), skin.get());
            // Left texel: the body keeps its vertex colour; right texel: the trim.
            EXPECT_EQ(skin->texture->GetPixel(0, 0), glm::u8vec4(255, 255, 255, 255));
            const glm::u8vec4 trim = skin->texture->GetPixel(1, 0);
            EXPECT_NEAR(trim.r / 255.0f, trims[level].r, 0.01f);
            EXPECT_NEAR(trim.b / 255.0f, trims[level].b, 0.01f);
        }
        // Every figure has trim vertices the skin can recolour.
        const auto model = AnimalMeshes::Build(name, 1);
        int trimVertices = 0;
        for (const auto& uv : model.rig->BindMesh().uvs) trimVertices += uv == AnimalRig::TRIM_UV;
        EXPECT_GT(trimVertices, 0);
        EXPECT_EQ(model.material.get(), AnimalMeshes::Skin(name, 1).get());
    }
    // Levels beyond the table use the last skin.
    EXPECT_EQ(AnimalMeshes::Build("Horse", 7).material.get(), AnimalMeshes::Skin("Horse", 2).get());
    EXPECT_EQ(AnimalMeshes::SkinPath("Horse", -1), "Materials/M_Horse0");
    engine::Resources::Clear();
}

TEST(LooksPose, RunSwingsTheLegsAndIdleKeepsThemStill) {
    AnimalPose::SkinWithoutDisplay(true);   // these read the posed mesh without a display
    struct Row {
        const char* model;
        const char* leg;
    };
    const Row rows[] = {{"Horse", "LegFL"}, {"Rabbit", "LegBL"}, {"Monkey", "LegL"}, {"Human", "LegR"}, {"Wolf", "LegBR"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.model);
        engine::Engine engine;
        auto* go = engine::GameObject::Create(row.model);
        engine::Animator* animator = MakeAnimator(go);
        const AnimalMeshes::Body body = AnimalMeshes::Attach(go, AnimalMeshes::Build(row.model, 0), animator);
        const auto mesh = go->GetComponent<engine::MeshFilter>()->mesh;

        float idleMax = 0;
        for (int i = 0; i < 60; ++i) {
            engine.Frame();
            idleMax = std::max(idleMax, Angle(body.pose->GetBonePose(row.leg).rotation));
        }
        EXPECT_EQ(body.pose->PosedState(), "Idle");
        EXPECT_LT(idleMax, 1e-4f);

        animator->Play("Run");
        float runMax = 0, bounce = 0;
        const auto before = mesh->positions;
        for (int i = 0; i < 60; ++i) {
            engine.Frame();
            runMax = std::max(runMax, Angle(body.pose->GetBonePose(row.leg).rotation));
            bounce = std::max(bounce, std::abs(body.pose->GetBonePose("Body").offset.y));
        }
        EXPECT_EQ(body.pose->PosedState(), "Run");
        EXPECT_GT(runMax, 0.4f);
        EXPECT_GT(bounce, 0.005f);
        EXPECT_NE(mesh->positions, before);   // the drawn vertices follow the bones
    }
}

TEST(LooksPose, StatesGiveTheirOwnMotion) {
    AnimalPose::SkinWithoutDisplay(true);   // these read the posed mesh without a display
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Eagle");
    engine::Animator* animator = MakeAnimator(go);
    const auto eagle = AnimalMeshes::Attach(go, AnimalMeshes::Build("Eagle", 0), animator);
    auto* fishObject = engine::GameObject::Create("Fish");
    engine::Animator* fishAnimator = MakeAnimator(fishObject);
    const auto fish = AnimalMeshes::Attach(fishObject, AnimalMeshes::Build("Fish", 0), fishAnimator);

    animator->Play("Run");
    fishAnimator->Play("Run");
    float wing = 0, tail = 0;
    for (int i = 0; i < 40; ++i) {
        engine.Frame();
        wing = std::max(wing, Angle(eagle.pose->GetBonePose("WingL").rotation));
        tail = std::max(tail, Angle(fish.pose->GetBonePose("TailFin").rotation));
    }
    EXPECT_GT(wing, 0.5f);   // the eagle beats its wings
    EXPECT_GT(tail, 0.4f);   // the fish swims with its tail

    animator->Play("Celeb");
    float jump = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Frame();
        jump = std::max(jump, eagle.pose->GetBonePose("Body").offset.y);
    }
    EXPECT_GT(jump, 0.2f * eagle.pose->GetBonePose("Body").scale.y * 0.5f);
}

TEST(LooksPose, SquirrelGlideWeightSpreadsItsMembranes) {
    AnimalPose::SkinWithoutDisplay(true);   // these read the posed mesh without a display
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Squirrel");
    engine::Animator* animator = MakeAnimator(go);
    const auto body = AnimalMeshes::Attach(go, AnimalMeshes::Build("Squirrel", 0), animator);
    ASSERT_NE(body.blend, nullptr);
    EXPECT_EQ(body.blend->GetBlendShapeIndex(AnimalMeshes::GLIDE_SHAPE), 0);
    const auto mesh = go->GetComponent<engine::MeshFilter>()->mesh;
    engine.RunFor(0.5);
    const float walkWidth = mesh->GetBounds().Size().x;
    EXPECT_LT(body.pose->GetBonePose("MembraneL").scale.x, 0.01f);

    body.blend->SetBlendShapeWeight(0, 100);
    engine.RunFor(0.5);
    EXPECT_NEAR(body.pose->GetBonePose("MembraneL").scale.x, 1.0f, 1e-3f);
    EXPECT_GT(mesh->GetBounds().Size().x, walkWidth * 1.3f);
    EXPECT_GT(Angle(body.pose->GetBonePose("LegFR").rotation), 0.8f);
}

TEST(LooksTerrain, EveryKindBuildsAndKeepsTheLanesClear) {
    using K = Configs::SPEED_TYPE;
    const glm::vec3 column{6, 12, 8};
    for (K kind : {K::LAND, K::WATER, K::SNOW, K::SAND, K::WOOD, K::CLIMB, K::CLIFF, K::SLOPE}) {
        SCOPED_TRACE(std::string(Configs::Name(kind)));
        const glm::vec3 size = kind == K::CLIMB || kind == K::CLIFF ? glm::vec3(6, 0.4f, 2.5f)
                               : kind == K::SLOPE                  ? glm::vec3(6, 0.6f, 5)
                                                                   : column;
        const auto parts = TerrainLooks::Build(kind, size);
        ASSERT_FALSE(parts.empty());
        bool water = false;
        int farDetail = 0;
        EXPECT_EQ(parts.front().drawDistance, 0) << "the column and its surface draw at any distance";
        for (const auto& part : parts) {
            ASSERT_TRUE(part.mesh && part.material);
            if (part.drawDistance > 0) ++farDetail;
            EXPECT_GT(part.mesh->TriangleCount(), 0u);
            water = water || part.material->shader == "Water";
            const engine::Bounds b = part.mesh->GetBounds();
            EXPECT_LE(b.max.x, size.x * 0.5f + 1e-3f);
            EXPECT_GE(b.min.y, -size.y * 0.5f - 1e-3f);
            // Nothing stands up in the lanes: at most a few centimetres over the running surface.
            for (const auto& p : part.mesh->positions)
                if (std::abs(p.x) < 2.25f) {
                    ASSERT_LE(p.y, size.y * 0.5f + 0.08f) << part.name;
                }
        }
        EXPECT_EQ(water, kind == K::WATER);
        // Tufts and stones are their own part, left out at a distance.
        EXPECT_EQ(farDetail, kind == K::LAND || kind == K::SLOPE || kind == K::CLIMB || kind == K::CLIFF ? 1 : 0);
    }
    EXPECT_THROW(TerrainLooks::Build(K::LAND, {6, 0, 8}), std::invalid_argument);
    EXPECT_NE(TerrainLooks::SurfaceColor(K::LAND), TerrainLooks::SurfaceColor(K::SLOPE));

    // The water's bed is seen from the side only: the opaque surface covers its flat faces, and the
    // water's program draws the bed's top where a trough sinks below it.
    for (const auto& part : TerrainLooks::Build(K::WATER, column)) {
        if (part.material->shader == "Water") {
            EXPECT_GT(part.material->GetFloat("_BedDepth"), 0.0f);
            continue;
        }
        const engine::Mesh& bed = *part.mesh;
        for (size_t i = 0; i + 2 < bed.indices.size(); i += 3) {
            const float y0 = bed.positions[bed.indices[i]].y, y1 = bed.positions[bed.indices[i + 1]].y,
                        y2 = bed.positions[bed.indices[i + 2]].y;
            ASSERT_FALSE(std::abs(y0 - y1) < 1e-4f && std::abs(y0 - y2) < 1e-4f) << "a flat face in " << part.name;
        }
    }
}

TEST(LooksScenery, PartsSharingARecipeAreMadeTogetherOnFirstUse) {
    int runs = 0;
    const auto meshes = LookRecipe::Defer({"A", "B"}, [&runs] {
        ++runs;
        std::vector<engine::Mesh> made;
        made.push_back(engine::MeshBuilder::Box({1, 1, 1}));
        made.push_back(engine::MeshBuilder::Box({2, 2, 2}));
        return made;
    });
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(meshes[1]->GetBounds().Size(), glm::vec3(2));
    EXPECT_EQ(meshes[0]->GetBounds().Size(), glm::vec3(1));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(meshes[1]->name, "B");   // each keeps its part's name

    const auto wrong = LookRecipe::Defer({"C", "D"}, [] { return std::vector<engine::Mesh>(1); });
    try {
        wrong[0]->Realize();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("'C': 1 meshes for 2 parts"), std::string::npos) << e.what();
    }
}

TEST(LooksScenery, APartDroppedAfterItsUploadIsMadeAgainTheSame) {
    int runs = 0;
    const auto meshes = LookRecipe::Defer({"Land", "Clouds"}, [&runs] {
        ++runs;
        std::vector<engine::Mesh> made;
        made.push_back(engine::MeshBuilder::Box({1, 1, 1}));
        made.push_back(engine::MeshBuilder::IcoSphere(0.5f, 1));
        return made;
    });
    meshes[0]->Realize();
    meshes[1]->Realize();
    const engine::Mesh land = *meshes[0], clouds = *meshes[1];
    for (const auto& m : meshes) m->ReleaseGeometry();   // what the GPU cache does once they are drawn
    EXPECT_EQ(meshes[1]->VertexCount(), clouds.positions.size());
    EXPECT_EQ(runs, 1);
    // A part read again takes only its own mesh: the other, made before, may never ask again.
    meshes[1]->Realize();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(meshes[0]->IsDeferred());
    EXPECT_EQ(meshes[1]->positions, clouds.positions);
    EXPECT_EQ(meshes[1]->colors, clouds.colors);
    meshes[0]->Realize();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(meshes[0]->positions, land.positions);
    EXPECT_EQ(meshes[0]->indices, land.indices);
}

TEST(LooksPose, ABodyDrawnBeforeItsFirstPoseIsMadeAgainAndKeepsItsPosedVertices) {
    AnimalPose::SkinWithoutDisplay(true);   // these read the posed mesh without a display
    engine::Engine engine;
    auto* go = engine::GameObject::Create("Horse");
    AnimalMeshes::Attach(go, AnimalMeshes::Build("Horse", 0), MakeAnimator(go));
    const auto mesh = go->GetComponent<engine::MeshFilter>()->mesh;
    const auto posed = mesh->positions;
    ASSERT_FALSE(posed.empty());
    EXPECT_FALSE(mesh->HasRecipe());   // posing made the vertices its own: never dropped
    mesh->ReleaseGeometry();
    EXPECT_EQ(mesh->positions, posed);

    // A fresh body drawn (made, uploaded, dropped) before its first pose is made again from the
    // bind pose, and its version moves past the one the GPU holds.
    const AnimalMeshes::Model model = AnimalMeshes::Build("Horse", 0);
    auto* other = engine::GameObject::Create("Horse2");
    auto fresh = engine::Mesh::Deferred("HorseBody", [rig = model.rig] { return rig->BindMesh(); });
    fresh->Realize();
    const uint32_t drawn = fresh->Version();
    fresh->ReleaseGeometry();
    other->AddComponent<engine::MeshFilter>()->mesh = fresh;
    auto* pose = other->AddComponent<AnimalPose>();
    pose->Setup(model.rig, fresh, model.gait, model.fit.height);
    pose->ApplyPose();
    EXPECT_EQ(fresh->positions.size(), posed.size());
    EXPECT_FALSE(fresh->HasRecipe());
    EXPECT_GT(fresh->Version(), drawn);
    EXPECT_EQ(fresh->name, "HorseBody");
}

TEST(LooksScenery, ObstaclePiecesTileTheBlock) {
    const glm::vec3 size{1.2f, 0.8f, 0.8f};
    for (const char* style : {"crate", "stone"}) {
        SCOPED_TRACE(style);
        const auto pieces = SceneryLooks::BuildObstacle(style, size);
        ASSERT_EQ(pieces.size(), 8u);
        engine::Bounds all{glm::vec3(1e9f), glm::vec3(-1e9f)};
        for (size_t i = 0; i < pieces.size(); ++i) {
            const auto& p = pieces[i];
            EXPECT_EQ(p.center.x > 0, (i & 1) != 0);
            EXPECT_EQ(p.center.y > 0, (i & 2) != 0);
            EXPECT_EQ(p.size, size * 0.5f);
            const engine::Bounds b = p.part.mesh->GetBounds();
            all.min = glm::min(all.min, b.min + p.center);
            all.max = glm::max(all.max, b.max + p.center);
        }
        EXPECT_NEAR(all.Size().x, size.x, 0.06f);
        EXPECT_NEAR(all.Size().y, size.y, 0.06f);
    }
    EXPECT_THROW(SceneryLooks::BuildObstacle("jelly", size), std::invalid_argument);
}

TEST(LooksScenery, FinishMascotCheersOnWinAndTheBackdropLeavesTheTrackFree) {
    engine::Engine engine;
    const glm::vec3 finish{6, 3, 1};
    const auto parts = SceneryLooks::BuildFinishLine(finish);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_GT(parts[0].mesh->GetBounds().max.y, finish.y * 0.5f);   // the banner tops the volume

    engine::GameObject* mascot = SceneryLooks::CreateMascot(nullptr);
    auto* animator = mascot->GetComponent<engine::Animator>();
    auto* pose = mascot->GetComponent<AnimalPose>();
    engine.RunFor(0.5);
    EXPECT_EQ(pose->PosedState(), "Idle");
    animator->SetTrigger("Win");
    float jump = 0;
    for (int i = 0; i < 60; ++i) {
        engine.Frame();
        jump = std::max(jump, pose->GetBonePose("Body").offset.y);
    }
    EXPECT_EQ(pose->PosedState(), "Win");
    EXPECT_GT(jump, 0.2f);
    engine.RunFor(3.0);
    EXPECT_EQ(pose->PosedState(), "Idle");

    EXPECT_EQ(SceneryLooks::ConfettiColors().size(), 6u);
    const auto backdrop = SceneryLooks::BuildBackdrop(120);
    float reachedZ = 0;
    for (const auto& part : backdrop) {
        reachedZ = std::max(reachedZ, part.mesh->GetBounds().max.z);
        for (const auto& p : part.mesh->positions)
            if (p.y < 8) {
                ASSERT_GT(std::abs(p.x), 3.3f) << part.name;   // beside the track, or high in the sky
            }
    }
    EXPECT_GT(reachedZ, 120 + 20);
    EXPECT_THROW(SceneryLooks::BuildBackdrop(-1), std::invalid_argument);
}
