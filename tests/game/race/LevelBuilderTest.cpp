// Level templates: the real levels load with their map length, and a malformed file is rejected
// naming the file, the segment and the field.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "scenes/LevelBuilder.h"
#include "track/LevelData.h"
#include "track/Obstacle.h"
#include "track/TerrainInfo.h"

// Levels are built by two routes: through a resource path that LevelBuilder::Register makes known,
// and straight from a fixture file with BuildFromFile. Each test makes its own engine before it
// builds. The root object carries LevelData for the length and the animals, and the track pieces
// are found below it.
TEST(LevelTemplate, RealLevelLoadsByPathWithItsLengthAndAnimals) {
    engine::Engine engine;
    LevelBuilder::Register();
    engine::GameObject* level = engine::Resources::Instantiate("Prefabs/Levels/Level01");
    ASSERT_NE(level, nullptr);
    auto* data = level->GetComponent<LevelData>();
    EXPECT_NEAR(data->MapLength(), 109.4f, 1e-3f);
    ASSERT_EQ(data->ListAnimal().size(), 3u);
    EXPECT_EQ(data->ListAnimal()[0], Configs::ANIMAL_TYPE::MONKEY);
    // Only a lower bound, so the level's design may change as long as at least four pieces remain.
    EXPECT_GT(level->GetComponentsInChildren<TerrainInfo>().size(), 3u);
}

TEST(LevelTemplate, MalformedFileNamesFileSegmentAndField) {
    engine::Engine engine;
    // Capture spans just the build and ends before the first ASSERT, which would otherwise leave
    // the test with capture still on.
    engine::Log::StartCapture();
    engine::GameObject* level = LevelBuilder::BuildFromFile(std::string(WILDLANE_FIXTURES) + "/bad_level_kind.json");
    const std::vector<std::string> lines = engine::Log::StopCapture();
    EXPECT_EQ(level, nullptr);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("bad_level_kind.json"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("segments[1]._speedModifyer"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("unknown kind \"LAVA\""), std::string::npos) << lines[0];
}

TEST(LevelTemplate, LevelWithoutFinishHasLengthZero) {
    engine::Engine engine;
    engine::GameObject* level = LevelBuilder::BuildFromFile(std::string(WILDLANE_FIXTURES) + "/racer_wall.json");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetComponent<LevelData>()->MapLength(), 0.0f);
}

// The builder takes the record LevelSpec::Read returns, so a level made in code (no file, no JSON)
// builds the same pieces: one TerrainInfo per segment with its kind, the wall's top mark, the
// obstacles, and the finish whose z is the map length.
TEST(LevelTemplate, BuildsFromARecordMadeInCode) {
    engine::Engine engine;
    LevelSpec record;
    record.map = "R1";
    record.animals = {Configs::ANIMAL_TYPE::HORSE, Configs::ANIMAL_TYPE::MONKEY};
    record.rivalReactionRanges = {{0.2f, 0.4f}, {0.3f, 0.5f}};
    SegmentFields land;
    land.position = {0, -6, 4};
    land.size = {6, 12, 8};
    SegmentFields wall;
    wall.kind = Configs::SPEED_TYPE::CLIMB;
    wall.position = {0, 1, 8.2f};
    wall.size = {6, 0.4f, 2};
    wall.rotation = {-90, 0, 0};
    wall.hasMark = true;
    wall.mark = {0, 2.5f, 8.5f};
    record.segments = {land, wall};
    ObstacleSpec crate;
    crate.position = {0, 0.4f, 3};
    crate.size = {1, 0.8f, 0.8f};
    crate.suitable = {Configs::ANIMAL_TYPE::ELEPHANT};
    record.obstacles = {crate};
    record.hasFinish = true;
    record.finish.position = {0, 0.5f, 7};
    record.finish.size = {6, 1, 1};

    engine::GameObject* level = LevelBuilder::Build(record, nullptr);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), "LevelR1");
    const auto* data = level->GetComponent<LevelData>();
    EXPECT_EQ(data->ListAnimal(), record.animals);
    EXPECT_EQ(data->RivalReactionRanges(), record.rivalReactionRanges);
    EXPECT_NEAR(data->MapLength(), 7.0f, 1e-4f);
    const std::vector<TerrainInfo*> pieces = level->GetComponentsInChildren<TerrainInfo>();
    ASSERT_EQ(pieces.size(), 3u);   // the two segments and the finish
    EXPECT_EQ(pieces[0]->SpeedModifyer(), Configs::SPEED_TYPE::LAND);
    EXPECT_EQ(pieces[1]->SpeedModifyer(), Configs::SPEED_TYPE::CLIMB);
    EXPECT_NEAR(pieces[1]->TeleportPosition().y, 2.5f, 1e-4f);
    const auto* obstacle = level->GetComponentInChildren<Obstacle>();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_EQ(obstacle->ListSuitableAnimal(), crate.suitable);
}
