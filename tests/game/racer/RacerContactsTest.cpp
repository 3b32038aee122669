// Racer contacts on fixture levels: the climb hop, the teleport onto a wall's top, obstacles held
// until the elephant breaks them.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "racer/IAnimal.h"
#include "racer/ModelDataSO.h"
#include "RacerTestScene.h"
#include "track/ObstacleDebris.h"
#include "track/TerrainInfo.h"

using S = Configs::SPEED_TYPE;

TEST(RacerClimb, LeavingTheWallHopsAfterTheWallVelocity) {
    RacerTestScene scene("racer_wall.json");
    PlayerController* racer = scene.AddRacer(false);   // the monkey
    racer->StartRace();
    ASSERT_TRUE(scene.RunUntil([&] { return racer->IsClimbing; }));
    ASSERT_TRUE(scene.RunUntil([&] { return racer->IsClimbBoost(); }));
    EXPECT_FALSE(racer->IsClimbing);
    EXPECT_EQ(racer->CurrentSpeedModify, S::NONE);
    const glm::vec3 wallVelocity = racer->Velocity();
    EXPECT_NEAR(wallVelocity.y, racer->CurrentModel()->ModelStats()->GetGroundSpeed(S::CLIMB), 1e-3f);
    scene.engine.RunFor(0.3);   // still in the 0.35 s wait: the wall velocity is kept
    EXPECT_TRUE(racer->IsClimbBoost());
    EXPECT_NEAR(glm::length(racer->Velocity() - wallVelocity), 0, 1e-5f);
    ASSERT_TRUE(scene.RunUntil([&] { return !racer->IsClimbBoost(); }, 0.2));
    // The kick; from here the airborne rule takes over (its ramps start on the next frame).
    EXPECT_NEAR(glm::length(racer->Velocity() - glm::vec3(0, 1.875f, 1.625f)), 0, 1e-5f);
    ASSERT_TRUE(scene.RunUntil([&] { return racer->IsGrounded() && racer->CurrentSpeedModify == S::LAND; }, 5));
    EXPECT_GT(racer->transform()->Position().y, 2.9f);
}

TEST(RacerClimb, SwitchingNearTheTopTeleportsOntoTheMarkKeepingTheLane) {
    RacerTestScene scene("racer_wall.json");
    const glm::vec3 start{0.3f, 0.02f, 0};   // off-centre lane
    PlayerController* racer = scene.AddRacer(false, start);
    racer->StartRace();
    ASSERT_TRUE(scene.RunUntil([&] { return racer->IsClimbing && racer->transform()->Position().y > 2.5f; }));
    racer->UpdateModelIndex(1, false);   // to the horse within 1 of the mark (0, 3, 1.5)
    EXPECT_FALSE(racer->IsClimbing);
    EXPECT_TRUE(racer->ListContact().empty());
    EXPECT_FALSE(racer->Collider()->Enabled());
    scene.engine.RunFor(0.3);
    const glm::vec3 p = racer->transform()->Position();
    EXPECT_NEAR(p.x, start.x, 1e-3f);
    EXPECT_GT(p.z, 1.45f);   // on the mark, and running on meanwhile
    EXPECT_NEAR(p.y, 3.0f, 0.1f);
    EXPECT_TRUE(racer->Collider()->Enabled());
    ASSERT_TRUE(scene.RunUntil([&] { return racer->CurrentSpeedModify == S::LAND && racer->IsGrounded(); }, 2));
    EXPECT_NEAR(racer->transform()->Position().x, start.x, 1e-3f);
}

// A low wall whose top is flush with the ground beyond it: a switch to the horse in the hop's wait
// or in its arc must not leave the racer parked on the wall's top face as a climber with no climb
// speed (seconds after the hop began; from 0.35 s on the racer drops onto the top face).
TEST(RacerClimb, SwitchingToANonClimberDuringTheHopRunsOnBeyondTheWall) {
    for (double delay : {0.2, 0.5, 0.7, 0.9}) {
        SCOPED_TRACE(delay);
        RacerTestScene scene("racer_low_wall.json");
        PlayerController* racer = scene.AddRacer(false);   // monkey
        racer->StartRace();
        ASSERT_TRUE(scene.RunUntil([&] { return racer->IsClimbBoost(); }));
        scene.engine.RunFor(delay);
        racer->UpdateModelIndex(1, false);   // horse: climb speed 0
        ASSERT_TRUE(scene.RunUntil([&] { return racer->transform()->Position().z > 7.0f; }, 5));
        EXPECT_FALSE(racer->IsClimbing);
        EXPECT_EQ(racer->CurrentSpeedModify, S::LAND);
        EXPECT_GT(racer->transform()->Position().y, 1.1f);
    }
}

TEST(RacerObstacle, HoldsANonBreakingAnimalUntilTheElephantBreaksIt) {
    RacerTestScene scene("racer_obstacle.json");
    PlayerController* racer = scene.AddRacer(false);   // horse first
    auto* debris = scene.level->GetComponentInChildren<ObstacleDebris>();
    ASSERT_NE(debris, nullptr);
    engine::Ref<ObstacleDebris> debrisRef(debris);
    racer->StartRace();
    ASSERT_TRUE(scene.RunUntil([&] { return racer->PendingObstacle() != nullptr; }));
    scene.engine.RunFor(1.0);
    const float heldZ = racer->transform()->Position().z;
    EXPECT_LT(heldZ, 3 - 0.4f);   // in front of the obstacle's face
    scene.engine.RunFor(0.5);
    EXPECT_NEAR(racer->transform()->Position().z, heldZ, 0.02f);
    EXPECT_FALSE(debris->IsBroken());
    racer->UpdateModelIndex(1, false);   // the elephant breaks it at the switch
    EXPECT_TRUE(debris->IsBroken());
    EXPECT_EQ(racer->PendingObstacle(), nullptr);
    EXPECT_FALSE(debris->IntactCollider()->Enabled());
    ASSERT_TRUE(scene.RunUntil([&] { return racer->transform()->Position().z > 4; }, 3));
    scene.engine.RunFor(2.1);
    EXPECT_FALSE(debrisRef);   // removed 2 s after the break
}

// A low wall rising out of water, met by a camel that turns into the squirrel near its foot: the
// squirrel's forward ray sees the wall it climbs, and a climbing squirrel must not take that for
// gliding into something (the drop held it at the foot for good).
TEST(RacerClimb, ASquirrelTakenNearTheFootOfAWallClimbsIt) {
    for (float at : {2.6f, 3.0f, 3.2f, 3.3f, 3.35f, 3.4f}) {
        SCOPED_TRACE(at);
        RacerTestScene scene("racer_water_wall.json");
        PlayerController* racer = scene.AddRacer(false, {-1.5f, 0.02f, 0});
        racer->UpdateModelIndex(1, true);   // the camel: it cannot climb
        racer->StartRace();
        ASSERT_TRUE(scene.RunUntil([&] { return racer->transform()->Position().z > at || racer->IsClimbing; }, 10));
        racer->UpdateModelIndex(0, false);   // the squirrel
        ASSERT_TRUE(scene.RunUntil([&] { return racer->transform()->Position().z > 5.0f; }, 5))
            << "held at " << racer->transform()->Position().y << ", " << racer->transform()->Position().z;
        EXPECT_GT(racer->transform()->Position().y, 1.0f);
    }
}
