// Racer motion on fixture levels: landing snaps and walking on ramps, the slope cap, cliffs, the
// eagle's height bands, water after a slope.
#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "racer/IAnimal.h"
#include "racer/ModelDataSO.h"
#include "racer/ModelEagle.h"
#include "RacerTestScene.h"
#include "track/TerrainInfo.h"

using S = Configs::SPEED_TYPE;

TEST(RacerTerrain, WalkingOntoTheNextPieceRampsAndLandingSnaps) {
    RacerTestScene scene("racer_flat.json");
    PlayerController* racer = scene.AddRacer(false);   // horse: land 5.4, snow 2.5, water 1.2
    racer->StartRace();
    ASSERT_TRUE(scene.RunUntil([&] { return racer->CurrentSpeedModify == S::SNOW; }));
    // Walked on flush: the target is the snow speed, the speed is still on its way down.
    EXPECT_FLOAT_EQ(racer->TargetSpeed(), 2.5f);
    EXPECT_GT(racer->Speed(), 2.6f);
    scene.engine.RunFor(0.35);
    EXPECT_NEAR(racer->Speed(), 2.5f, 1e-4f);
    // Off the snow's edge and down onto water: the landing snaps speed and direction at once.
    ASSERT_TRUE(scene.RunUntil([&] { return !racer->IsGrounded(); }));
    ASSERT_TRUE(scene.RunUntil([&] { return racer->IsGrounded(); }));
    EXPECT_EQ(racer->CurrentSpeedModify, S::WATER);
    EXPECT_FLOAT_EQ(racer->Speed(), 1.2f);
    EXPECT_NEAR(glm::length(racer->Velocity() - glm::vec3(0, 0, 1.2f)), 0, 1e-4f);
}

TEST(RacerTerrain, SlopeCapsTheLandSpeedAndWaterAfterASlopeIsUnlisted) {
    RacerTestScene scene("racer_slope_water.json");
    PlayerController* racer = scene.AddRacer(false);   // horse, land 5.4
    racer->StartRace();
    ASSERT_TRUE(scene.RunUntil([&] { return racer->CurrentSpeedModify == S::SLOPE; }));
    EXPECT_FLOAT_EQ(racer->TargetSpeed(), 1.5f);
    // At the slope's top the water is touched but never listed; leaving the slope leaves the racer airborne.
    ASSERT_TRUE(scene.RunUntil([&] { return !racer->IsGrounded() || racer->CurrentSpeedModify == S::WATER; }, 15));
    for (const auto& t : racer->ListContact()) EXPECT_NE(t->SpeedModifyer(), S::WATER);
    EXPECT_FALSE(racer->IsGrounded());
    EXPECT_EQ(racer->CurrentSpeedModify, S::NONE);
}

TEST(RacerTerrain, ACliffDropsEveryAnimalButTheEagle) {
    struct Row { int slot; bool passes; };
    const Row rows[] = {{0, true} /* eagle */, {1, false} /* horse */, {2, false} /* monkey */};
    for (const Row& row : rows) {
        RacerTestScene scene("racer_cliff.json");
        PlayerController* racer = scene.AddRacer(false);
        racer->UpdateModelIndex(row.slot, true);
        racer->StartRace();
        const bool over = scene.RunUntil([&] { return racer->transform()->Position().y > 2.9f; }, 5);
        EXPECT_EQ(over, row.passes) << "slot " << row.slot;
        if (!row.passes) {
            EXPECT_EQ(racer->CurrentSpeedModify, S::CLIFF);
            const IAnimal* model = racer->CurrentModel();
            // Snapped to the fall vector at the animal's mass: no ramp, no way forward.
            EXPECT_NEAR(glm::length(racer->Velocity() - model->GetFallVelocityVector() * model->ModelStats()->Mass()), 0, 1e-4f);
        }
    }
}

TEST(RacerEagle, HeightBandsPickTheFlightDirection) {
    struct Row { float sensorHeight; glm::vec3 direction; };
    const Row rows[] = {
        {1.5f, {0, 0, 1}}, {2.0f, {0, -0.35f, 0.95f}}, {2.5f, {0, -1, 0.5f}},
        {0.7f, {0, 0.35f, 0.95f}}, {0.3f, {0, 1, 0.35f}}, {-50, {0, -0.35f, 0.95f}} /* nothing below */};
    for (const Row& row : rows) {
        RacerTestScene scene("racer_flat.json");
        PlayerController* racer = scene.AddRacer(false);
        auto* eagle = racer->ListModelObj()[0]->gameObject()->AddComponent<ModelEagle>();
        engine::GameObject* sensor = engine::GameObject::Create("Sensor");
        eagle->Configure({{._modelStats = engine::Resources::Load<ModelDataSO>("Prefabs/Models/Eagle")}, sensor->transform()});
        eagle->InitModel(racer);
        // Over the land's surface (y = 0) at z = 1; below it means under the level: nothing below.
        sensor->transform()->SetPosition({0, row.sensorHeight < 0 ? -20.0f : row.sensorHeight, 1.0f});
        engine::Physics::SyncTransforms();
        eagle->ScanEnviroment();
        EXPECT_NEAR(glm::length(eagle->Direction() - row.direction), 0, 1e-6f) << "height " << row.sensorHeight;
    }
}
