// The zoo's look templates: every one is registered and builds within its size, none carries a
// collider, nothing is made before something draws, the keeper's Animator runs on "IsRun", the
// level-up burst removes itself and the spark waits for Play() and rises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "art/AnimalPose.h"
#include "art/ZooLooks.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/ParticleSystem.h"

namespace {

// The box holding every mesh under `root`, in root's parent frame (the root sits at the origin).
engine::Bounds DrawnBounds(engine::GameObject* root) {
    // Marks whether a box has been taken yet. The first one replaces the default Bounds instead of
    // being merged with it, which could stretch the result.
    bool any = false;
    engine::Bounds all;
    for (auto* filter : root->GetComponentsInChildren<engine::MeshFilter>(true)) {
        if (!filter->mesh) continue;
        // Template meshes stay deferred until something draws them, so they are built here before
        // their vertices are counted and their bounds read.
        filter->mesh->Realize();
        if (filter->mesh->VertexCount() == 0) continue;
        const engine::Bounds b = filter->mesh->GetBounds().Transformed(filter->transform()->LocalToWorldMatrix());
        all = any ? engine::Bounds{glm::min(all.min, b.min), glm::max(all.max, b.max)} : b;
        any = true;
    }
    return all;
}

// The engine is a member, so it exists before SetUp() and outlives TearDown(): templates are
// registered and cleared while it is alive. Clearing first as well keeps entries left by an
// earlier test out of this one.
class ZooLooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::Clear();
        ZooLooks::RegisterTemplates();
    }
    void TearDown() override { engine::Resources::Clear(); }
    engine::Engine engine;
};

}  // namespace

TEST_F(ZooLooksTest, EveryTemplateBuildsWithinItsSizeAndWithoutColliders) {
    struct Row {
        std::string path;
        glm::vec3 min, max;        // the drawn box must lie within these
        glm::vec3 minSize;         // and be at least this large
    };
    // The limits work in pairs: min and max catch a look that grew or moved, minSize one that
    // shrank or lost parts. The keeper, for example, must stand between 0.31 and 0.33 tall with
    // nothing below the ground.
    std::vector<Row> rows = {
        {ZooLooks::PARK, {-10.0f, -0.2f, -9.0f}, {10.0f, 2.0f, 18.0f}, {19.0f, 0.5f, 26.0f}},
        {ZooLooks::KEEPER, {-0.15f, 0.0f, -0.15f}, {0.15f, 0.33f, 0.15f}, {0.1f, 0.31f, 0.05f}},
        {ZooLooks::BANANA, {-0.045f, -0.02f, -0.02f}, {0.045f, 0.02f, 0.02f}, {0.075f, 0.01f, 0.01f}},
        {ZooLooks::GIFT_BOX, {-0.12f, 0.0f, -0.12f}, {0.12f, 0.3f, 0.12f}, {0.2f, 0.18f, 0.2f}},
        {ZooLooks::NOTIFY_BADGE, {-0.06f, -0.07f, -0.06f}, {0.06f, 0.07f, 0.06f}, {0.08f, 0.11f, 0.05f}},
    };
    for (const std::string& model : ZooLooks::AnimalModels())
        rows.push_back({ZooLooks::ENCLOSURE_PREFIX + model, {-0.83f, -0.07f, -0.83f}, {0.83f, 1.2f, 0.83f}, {1.55f, 0.2f, 1.55f}});

    // The five rows above, ten enclosures, the upgrade effect and the spark. The last two change
    // over time, so they have their own tests and no row here; a new template needs this count
    // raised.
    EXPECT_EQ(ZooLooks::TemplatePaths().size(), 17u);
    for (const std::string& path : ZooLooks::TemplatePaths()) EXPECT_TRUE(engine::Resources::HasTemplate(path)) << path;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        engine::GameObject* go = engine::Resources::Instantiate(row.path);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->GetComponentsInChildren<engine::Collider>(true).empty());
        EXPECT_TRUE(go->GetComponentsInChildren<engine::Rigidbody>(true).empty());
        const engine::Bounds b = DrawnBounds(go);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(b.min[axis], row.min[axis]) << "axis " << axis;
            EXPECT_LE(b.max[axis], row.max[axis]) << "axis " << axis;
            EXPECT_GE(b.Size()[axis], row.minSize[axis]) << "axis " << axis;
        }
        // The frame after Destroy() lets the removal finish before the next template is built.
        engine::Destroy(go);
        engine.Frame();
    }
}

TEST_F(ZooLooksTest, EnclosuresHaveTheirSpotFacingTheGateAndUnknownAnimalsAreRefused) {
    for (const std::string& model : ZooLooks::AnimalModels()) {
        SCOPED_TRACE(model);
        engine::GameObject* go = engine::Resources::Instantiate(ZooLooks::ENCLOSURE_PREFIX + model);
        ASSERT_NE(go, nullptr);
        engine::Transform* spot = go->transform()->Find(ZooLooks::ANIMAL_SPOT);
        ASSERT_NE(spot, nullptr);
        EXPECT_TRUE(spot->gameObject()->GetComponents<engine::Component>().size() <= 1u);   // empty: only its transform
        const glm::vec3 p = spot->LocalPosition();
        EXPECT_LT(std::max(std::abs(p.x), std::abs(p.z)), 0.35f);   // well inside the fence
        // The gate is on the enclosure's local -z side. A dot product above 0.9 allows the animal
        // to be turned up to about 25 degrees away from it.
        EXPECT_GT(glm::dot(spot->Forward(), glm::vec3(0, 0, -1)), 0.9f);
        engine::Destroy(go);
    }
    // Caught by hand rather than with EXPECT_THROW because the message is checked too: it must
    // name the refused model in quotes. FAIL() is reached only if nothing was thrown.
    try {
        ZooLooks::BuildEnclosure("Dragon", nullptr);
        FAIL() << "an unknown model built an enclosure";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("\"Dragon\""), std::string::npos) << e.what();
    }
    EXPECT_THROW(ZooLooks::BuildEnclosure("Human", nullptr), std::invalid_argument);
}

TEST_F(ZooLooksTest, NothingIsMadeBeforeItIsDrawn) {
    AnimalPose::SkinWithoutDisplay(false);   // as in the game: without a display nothing is skinned
    engine::GameObject* park = engine::Resources::Instantiate(ZooLooks::PARK);
    engine::GameObject* pen = engine::Resources::Instantiate(ZooLooks::ENCLOSURE_PREFIX + std::string("Fish"));
    engine::GameObject* keeper = engine::Resources::Instantiate(ZooLooks::KEEPER);
    // Half a second of frames gives the animators and other components time to update, so this
    // also shows that updating alone builds no mesh.
    engine.RunFor(0.5);
    for (engine::GameObject* go : {park, pen, keeper})
        for (auto* filter : go->GetComponentsInChildren<engine::MeshFilter>(true)) {
            // A deferred mesh is still an object on its filter; only its contents are put off.
            ASSERT_TRUE(filter->mesh);
            EXPECT_TRUE(filter->mesh->IsDeferred()) << filter->gameObject()->Name();
        }
}

TEST_F(ZooLooksTest, KeeperRunsWhileIsRunIsSet) {
    engine::GameObject* keeper = engine::Resources::Instantiate(ZooLooks::KEEPER);
    ASSERT_NE(keeper, nullptr);
    auto* animator = keeper->GetComponent<engine::Animator>();
    auto* pose = keeper->GetComponent<AnimalPose>();
    ASSERT_TRUE(animator && pose);
    EXPECT_EQ(pose->GetGait(), AnimalPose::Gait::BIPED);
    engine.RunFor(0.3);
    EXPECT_EQ(animator->CurrentState(), "Idle");

    animator->SetBool("IsRun", true);
    // Keeps the widest angle seen over 40 frames, since a swinging leg also passes through its
    // rest position and a single sample could land there.
    float swing = 0;
    for (int i = 0; i < 40; ++i) {
        engine.Frame();
        const glm::quat q = pose->GetBonePose("LegL").rotation;
        // A rotation's angle is 2 acos(w). The absolute value is needed because q and -q are the
        // same rotation, and the cap at 1 keeps rounding from turning acos into NaN. The 0.4
        // radians asked for below correspond to |w| of about 0.98.
        swing = std::max(swing, 2.0f * std::acos(std::min(1.0f, std::abs(q.w))));
    }
    EXPECT_EQ(animator->CurrentState(), "Run");
    // The animator and the pose each report a state, and the pose must have followed the
    // animator's change.
    EXPECT_EQ(pose->PosedState(), "Run");
    EXPECT_GT(swing, 0.4f);   // the legs swing

    animator->SetBool("IsRun", false);
    engine.Frame();
    engine.Frame();
    EXPECT_EQ(animator->CurrentState(), "Idle");
}

TEST_F(ZooLooksTest, BadgeTurnsItsExclamationToTheCameraAndBobs) {
    // The badge is handed no camera; the test only creates one with the MainCamera tag, before the
    // first frame runs.
    auto* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({3, 2, 0});   // off to the badge's +x side
    engine::GameObject* badge = engine::Resources::Instantiate(ZooLooks::NOTIFY_BADGE);
    engine::Transform* bubble = badge->transform()->Find("Bubble");
    ASSERT_NE(bubble, nullptr);
    // Both start beyond the bubble's small range of heights, so the first frame replaces them.
    float low = 1, high = -1;
    for (int i = 0; i < 90; ++i) {
        engine.Frame();
        low = std::min(low, bubble->LocalPosition().y);
        high = std::max(high, bubble->LocalPosition().y);
    }
    // The "!" is on the bubble's -z face.
    EXPECT_GT(glm::dot(bubble->Rotation() * glm::vec3(0, 0, -1), glm::vec3(1, 0, 0)), 0.99f);
    EXPECT_GT(high - low, 0.01f);
    EXPECT_LT(high - low, 0.04f);
}

TEST_F(ZooLooksTest, UpgradeEffectPlaysOnceAndRemovesItself) {
    // A Ref tests false once its object is destroyed, which is what the last check relies on. The
    // plain sparkles pointer must not be used after that point.
    engine::Ref<engine::GameObject> effect(engine::Resources::Instantiate(ZooLooks::EFFECT_UPGRADE));
    ASSERT_TRUE(effect);
    auto* sparkles = effect->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(sparkles, nullptr);
    engine.RunFor(0.1);
    EXPECT_GT(sparkles->ParticleCount(), 0);   // it plays at once
    // The burst spreads to about 0.5 across: its rings and stars at their widest.
    engine.RunFor(0.8);
    ASSERT_TRUE(effect);
    const engine::Bounds wide = DrawnBounds(effect.Get());
    EXPECT_GT(wide.Size().x, 0.4f);
    EXPECT_LT(wide.Size().x, 0.7f);
    // With the 0.1 and 0.8 seconds already run, this ends 0.1 s past EFFECT_SECONDS, a small
    // margin for the removal.
    engine.RunFor(ZooLooks::EFFECT_SECONDS - 0.8);
    EXPECT_FALSE(effect);   // gone by 2.5 s at the latest
}

TEST_F(ZooLooksTest, SparkWaitsForPlayAndRisesAboutFourTenths) {
    engine::GameObject* go = engine::Resources::Instantiate(ZooLooks::SPARK);
    ASSERT_NE(go, nullptr);
    auto* spark = go->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(spark, nullptr);
    // Time passes before Play() on purpose: a system that started by itself would have particles
    // by now.
    engine.RunFor(0.5);
    EXPECT_FALSE(spark->IsPlaying());
    EXPECT_EQ(spark->ParticleCount(), 0);

    spark->Play();
    float top = 0;
    // Stops as soon as the burst has died out. The limit of 150 frames keeps a spark that never
    // ends from hanging the test; the IsAlive() check after the loop then reports it.
    for (int i = 0; i < 150 && spark->IsAlive(); ++i) {
        engine.Frame();
        // The spark was never moved from the origin, so a particle's y is its height above the
        // starting point.
        for (const auto& p : spark->Particles()) top = std::max(top, p.position.y);
    }
    EXPECT_FALSE(spark->IsAlive());   // a one-shot: it ends
    EXPECT_GT(top, 0.3f);
    EXPECT_LT(top, 0.65f);
    // It can be played again for the next level-up.
    spark->Play();
    // Playing again after the burst has died must restart it, as the same spark serves later
    // level-ups.
    engine.Frame();
    EXPECT_TRUE(spark->IsPlaying());
}
