// The look-ahead sensor on a low wall: level pieces are tall boxes, so the ground beyond the wall's
// top overlaps the sensor while the racer still stands at the wall's foot; it must be passed on
// only once the racer is over the top, or a driver would take the animal for it on the face.
// A flying eagle that rises high along a cliff lifts the box off that ground: it is passed on
// still, once the eagle is over the face.
#include <algorithm>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "race/RacerSensor.h"
#include "track/TerrainInfo.h"
#include "racer/PlayerHelper.h"
#include "../racer/RacerTestScene.h"

namespace {

using S = Configs::SPEED_TYPE;

// Stands in for the driver: records what the sensor passes on, and where the racer was.
struct SeenPieces : engine::Component {
    struct Entry {
        S kind;
        glm::vec3 racerAt;
    };
    PlayerController* racer = nullptr;
    std::vector<Entry> seen;
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter(engine::Collider* other) override {
        if (auto* t = other->GetComponent<TerrainInfo>()) seen.push_back({t->SpeedModifyer(), racer->transform()->Position()});
    }
};

}  // namespace

TEST(RacerSensor, TheGroundBeyondAWallOrCliffIsPassedOnOnlyOverItsTop) {
    struct Row {
        const char* fixture;
        int slot;          // the animal sent at the face
        float top;         // m, the face's top and the far ground's surface
        float face;        // z of the face
        bool overTheTop;   // the animal gets up
    };
    const Row rows[] = {
        {"racer_low_wall.json", 0, 1.2f, 5.0f, true},    // the monkey climbs
        {"racer_low_wall.json", 1, 1.2f, 5.0f, false},   // the horse cannot
        {"racer_cliff.json", 0, 3.0f, 1.0f, true},       // the eagle flies up the cliff
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.fixture) + " slot " + std::to_string(row.slot));
        RacerTestScene scene(row.fixture);
        SeenPieces* seen = nullptr;
        // Far enough back for the face to come into the box, which starts 1.5 ahead.
        PlayerController* racer = scene.AddRacer(false, {0, 0.02f, std::min(0.0f, row.face - 3)}, [&](engine::GameObject* go) {
            seen = go->AddComponent<SeenPieces>();
        });
        seen->racer = racer;
        RacerSensor::Attach(racer);
        racer->UpdateModelIndex(row.slot, true);
        racer->StartRace();
        scene.engine.RunFor(6);   // the monkey's hop carries it high over a low wall

        ASSERT_FALSE(seen->seen.empty());
        EXPECT_EQ(seen->seen[0].kind, S::LAND);   // the start piece, once running
        const auto face = std::find_if(seen->seen.begin(), seen->seen.end(),
                                       [](const SeenPieces::Entry& e) { return e.kind == S::CLIMB || e.kind == S::CLIFF; });
        ASSERT_NE(face, seen->seen.end());
        EXPECT_LT(face->racerAt.z, row.face - RacerSensor::REACH + RacerSensor::LENGTH + 0.1f);   // met a reach ahead
        // What comes after the face is the far ground (maybe more than once: the hop lifts the
        // box off it and back; the drivers decide once per piece), and only over the top.
        const size_t after = static_cast<size_t>(seen->seen.end() - face) - 1;
        for (auto e = face + 1; e != seen->seen.end(); ++e) {
            EXPECT_EQ(e->kind, S::LAND);
            EXPECT_GT(e->racerAt.y, row.top - 0.1f);
            // And over the face, not still beside it: an animal taken for the far ground while
            // the eagle rises along the cliff's face falls back down it (faces are 0.4 thick).
            EXPECT_GT(e->racerAt.z, row.face + 0.4f - RacerSensor::OVER_FACE_MARGIN - 0.01f);
        }
        if (row.overTheTop) {
            EXPECT_GT(after, 0u);
            EXPECT_GT(racer->transform()->Position().z, row.face + 2);
        } else {
            EXPECT_EQ(after, 0u);   // held at the foot: the face stays its business
            EXPECT_LT(racer->transform()->Position().z, row.face);
        }
    }
}

TEST(RacerSensor, SurfaceTopFollowsTheBoxTiltAndMissesBesideIt) {
    engine::Engine engine;
    engine::GameObject* go = engine::GameObject::Create("Piece");
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize({6, 12, 10});
    go->transform()->SetPosition({0, -6, 5});
    EXPECT_NEAR(*RacerSensor::SurfaceTop(*box, 1.0f, 2.0f), 0.0f, 1e-4f);
    EXPECT_FALSE(RacerSensor::SurfaceTop(*box, 3.5f, 2.0f));   // beside the 6-wide piece
    EXPECT_FALSE(RacerSensor::SurfaceTop(*box, 0.0f, 10.5f));  // beyond its end

    // A 0.6 thick ramp tilted 20 degrees up along +z (a rotation of -20 degrees about x).
    box->SetSize({6, 0.6f, 5});
    go->transform()->SetPosition({0, 1, 0});
    go->transform()->SetRotation(glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0)));
    const float rise = std::tan(glm::radians(20.0f)), lift = 0.3f / std::cos(glm::radians(20.0f));
    for (float z : {-1.5f, 0.0f, 1.5f}) EXPECT_NEAR(*RacerSensor::SurfaceTop(*box, 0, z), 1 + lift + z * rise, 1e-4f) << z;
}

// The eagle flies over an obstacle it never touches; the racer comes down as the horse before the
// water. The assist must stop advising the obstacle's animal once it is behind, and point at the
// fish for the water ahead.
TEST(RacerSensor, TheAssistForgetsAnObstacleFlownOverAndAdvisesTheWaterAhead) {
    RacerTestScene scene("racer_fly_over.json");
    PlayerHelper* helper = nullptr;
    PlayerController* racer = scene.AddRacer(true, {0, 0.02f, 0}, [&](engine::GameObject* go) {
        helper = go->AddComponent<PlayerHelper>();
    });
    helper->Configure({._controller = racer});
    RacerSensor::Attach(racer);
    racer->StartRace();   // slot 0, the eagle
    ASSERT_TRUE(scene.RunUntil([&] { return racer->transform()->Position().z > 6.5f; }, 5));
    racer->UpdateModelIndex(2, true);   // the horse drops onto the land
    ASSERT_TRUE(scene.RunUntil([&] { return racer->transform()->Position().z > 11; }, 8));
    EXPECT_EQ(helper->TargetIndex(), 1);   // the fish
}

// The rivals' driver hears of the water a reach ahead, early enough for its reaction; the
// player's assist only as the racer comes to it, so its pick (and an autopilot switching on it
// at once) is the animal for the ground under the racer until the water begins: the fish taken
// a reach early crawled over the last metres of land.
TEST(RacerSensor, TheAssistHearsOfTheNextGroundOnlyAsTheRacerComesToIt) {
    constexpr float WATER_STARTS = 9;
    RacerTestScene scene("racer_fly_over.json");
    PlayerHelper* helper = nullptr;
    SeenPieces* driver = nullptr;
    PlayerController* racer = scene.AddRacer(true, {0, 0.02f, 6}, [&](engine::GameObject* go) {
        helper = go->AddComponent<PlayerHelper>();
        driver = go->AddComponent<SeenPieces>();
    });
    helper->Configure({._controller = racer});
    driver->racer = racer;
    RacerSensor::Attach(racer);
    racer->UpdateModelIndex(2, true);   // the horse, on the land
    racer->StartRace();
    float pickedAt = -1;
    ASSERT_TRUE(scene.RunUntil([&] {
        if (pickedAt < 0 && helper->TargetIndex() == 1) pickedAt = racer->transform()->Position().z;
        return racer->transform()->Position().z > WATER_STARTS + 1;
    }, 8));
    const auto water = std::find_if(driver->seen.begin(), driver->seen.end(), [](const SeenPieces::Entry& e) { return e.kind == S::WATER; });
    ASSERT_NE(water, driver->seen.end());
    EXPECT_LT(water->racerAt.z, WATER_STARTS - 1.4f) << "the driver: a reach ahead";
    ASSERT_GT(pickedAt, 0) << "the assist points at the fish for the water";
    EXPECT_GE(pickedAt, WATER_STARTS - RacerSensor::ASSIST_LEAD - 0.15f);
    EXPECT_LE(pickedAt, WATER_STARTS + 0.2f);
}
