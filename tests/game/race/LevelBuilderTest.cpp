// Level templates: the real levels load with their map length, and a malformed file is rejected
// naming the file, the segment and the field.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "scenes/LevelBuilder.h"
#include "track/LevelData.h"
#include "track/TerrainInfo.h"

TEST(LevelTemplate, RealLevelLoadsByPathWithItsLengthAndAnimals) {
    engine::Engine engine;
    LevelBuilder::Register();
    engine::GameObject* level = engine::Resources::Instantiate("Prefabs/Levels/Level01");
    ASSERT_NE(level, nullptr);
    auto* data = level->GetComponent<LevelData>();
    EXPECT_NEAR(data->MapLength(), 109.4f, 1e-3f);
    ASSERT_EQ(data->ListAnimal().size(), 3u);
    EXPECT_EQ(data->ListAnimal()[0], Configs::ANIMAL_TYPE::MONKEY);
    EXPECT_GT(level->GetComponentsInChildren<TerrainInfo>().size(), 3u);
}

TEST(LevelTemplate, MalformedFileNamesFileSegmentAndField) {
    engine::Engine engine;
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
