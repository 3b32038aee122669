// The race manager, the rivals' driver and the player assist in the booted main scene: the
// level-to-map rule, the reaction tuning, the ranking rows (and what the end screen shows in
// them), the driver's queue rules and the assist's stuck hand.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "../GameTestScene.h"
#include "controls/PlayerInput.h"
#include "core/UserData.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/core/Time.h"
#include "track/Obstacle.h"
#include "ui/PlayerRankInfo.h"
#include "race/RaceManager.h"
#include "track/TerrainInfo.h"
#include "racer/BotInputController.h"
#include "racer/PlayerController.h"
#include "racer/PlayerHelper.h"
#include "ui/EndView.h"
#include "scenes/LevelBuilder.h"
#include "services/platform/Services.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

namespace {

struct MainRace : ::testing::Test {
    GameTestScene game;
    RaceManager* race = nullptr;
    void SetUp() override {
        ASSERT_TRUE(game.BootToMain());
        race = RaceManager::Instance();
        ASSERT_NE(race, nullptr);
    }
    // Loads `level` and waits until every racer has its models.
    void Load(int level) {
        // The level shown at boot stays until the load destroys it; then the new one comes in.
        ASSERT_TRUE(game.engine.RunUntil([&] { return race->CurrentLevel() != nullptr; }, 10));
        UserData::SetCurrentLevel(level);
        race->LoadLevel();
        ASSERT_TRUE(game.engine.RunUntil([&] { return race->CurrentLevel() == nullptr; }, 10));
        ASSERT_TRUE(game.engine.RunUntil([&] { return race->CurrentLevel() && race->CheckIsReady(); }, 10));
    }
    static double FinishZ(const char* map) {
        std::ifstream in(engine::Resources::Root() + "/levels/Level" + map + ".json");
        return nlohmann::json::parse(in)["_finishLine"]["position"][2].get<double>();
    }
    PlayerController* Racer(int i) const { return race->GetSettings()._playerController[static_cast<size_t>(i)].Get(); }
};

}  // namespace

TEST_F(MainRace, LevelsBeyondSixtyCycleThroughMapsElevenToSixty) {
    struct Row { int level; const char* map; };
    for (const Row& r : {Row{1, "01"}, Row{61, "11"}, Row{110, "60"}}) {
        Load(r.level);
        EXPECT_NEAR(race->MapLength(), FinishZ(r.map), 1e-3) << r.level;
        EXPECT_EQ(race->ListAnimal().size(), 3u);
        for (int i = 0; i < RaceManager::RACER_COUNT; ++i) EXPECT_EQ(Racer(i)->ListModelObj().size(), 3u);
    }
}

TEST_F(MainRace, ReactionTuningFollowsLevelAndRaceTime) {
    struct Row { int level; float time; float multiplier; float rate; };
    const Row rows[] = {{1, 4.9f, 0.5f, 0.01f}, {1, 10, 2, 0.01f}, {2, 10, 1, 0.02f}, {5, 10, 1, 0.05f},
                        {5, 15, 2, 0.05f},      {35, 1, 0.5f, 0.35f}, {60, 20, 2, 0.35f}};
    for (const Row& r : rows) {
        race->SetTuningState(r.level, r.time);
        EXPECT_FLOAT_EQ(race->GetMultiplyer(), r.multiplier) << r.level << " at " << r.time;
        EXPECT_NEAR(race->GetInstanceReactionRate(), r.rate, 1e-6) << r.level;
    }
}

TEST_F(MainRace, RankingRowsPlaceFinishersAndFillTheRestFromTheBottom) {
    struct Row { std::vector<int> finished; std::array<int, 3> rows; };
    const Row rows[] = {{{1, 0}, {1, 0, 2}}, {{0}, {0, 2, 1}}, {{2, 1, 0}, {2, 1, 0}}, {{}, {2, 1, 0}}};
    for (const Row& r : rows) EXPECT_EQ(RaceManager::RankRows(r.finished), r.rows);

    // On the end screen: the human second behind racer 1 while racer 2 still runs. The bots'
    // rows carry the names and flags they raced under; the human's row is "你" alone, centred.
    Load(2);
    race->StartRace();
    race->OnPlayerFinish(Racer(1));
    race->OnPlayerFinish(Racer(0));
    EndView* end = UIManager::Instance()->EndView.Get();
    ASSERT_NE(end, nullptr);
    struct Shown { int racer; int row; };
    for (const Shown& s : {Shown{1, 0}, Shown{0, 1}, Shown{2, 2}}) {
        const PlayerRankInfo* row = end->GetSettings()._playerRankInfo[static_cast<size_t>(s.row)].Get();
        ASSERT_NE(row, nullptr);
        const bool human = s.racer == 0;
        EXPECT_EQ(row->GetSettings()._name->text, human ? "你" : Racer(s.racer)->PlayerName()) << "row " << s.row;
        EXPECT_EQ(row->GetSettings()._flag->gameObject()->activeSelf(), !human) << "row " << s.row;
        if (!human) {
            EXPECT_FALSE(Racer(s.racer)->PlayerName().empty());
            ASSERT_NE(Racer(s.racer)->PlayerFlag(), nullptr);
            EXPECT_EQ(row->GetSettings()._flag->sprite, Racer(s.racer)->PlayerFlag()) << "row " << s.row;
        }
        const auto* rect = static_cast<const engine::RectTransform*>(row->GetSettings()._name->transform());
        EXPECT_EQ(rect->anchoredPosition, glm::vec2(human ? 0 : PlayerRankInfo::NAME_OFFSET_WITH_FLAG, 0)) << "row " << s.row;
    }
}

TEST_F(MainRace, BotQueueDropsTheSlotBeingWaitedOnAndQueuesOtherRepeats) {
    Load(2);
    auto* bot = Racer(1)->GetComponent<BotInputController>();
    ASSERT_NE(bot, nullptr);
    race->SetTuningState(2, 10);   // base range: 0.8..1.6 s, or 0.5 s
    bot->RegisterChange(1);
    EXPECT_EQ(bot->LastAction(), 1);
    bot->RegisterChange(1);        // the slot being waited on: dropped
    EXPECT_EQ(bot->ActionQueue().size(), 1u);
    bot->RegisterChange(2);
    bot->RegisterChange(2);        // not the slot waited on: queued again
    EXPECT_EQ(bot->ActionQueue(), (std::deque<int>{1, 2, 2}));
    game.engine.RunFor(12);        // each waits its own reaction; the repeat is ignored by the racer
    EXPECT_TRUE(bot->ActionQueue().empty());
    EXPECT_EQ(Racer(1)->CurrentModelIndex(), 2);
}

TEST_F(MainRace, BeforeTheStartAnObstacleQueuesItsSwitchButTerrainDoesNot) {
    Load(4);   // HORSE, FISH, ELEPHANT
    auto* bot = Racer(2)->GetComponent<BotInputController>();
    ASSERT_FALSE(Racer(2)->IsEnable());
    auto* piece = engine::GameObject::Create("Piece")->AddComponent<TerrainInfo>(TerrainInfo::Settings{._speedModifyer = Configs::SPEED_TYPE::WATER});
    bot->GetTerrainSolution(piece);
    EXPECT_TRUE(bot->ActionQueue().empty());
    auto* obstacle = engine::GameObject::Create("Crate")->AddComponent<Obstacle>(
        Obstacle::Settings{._listSuitableAnimal = {Configs::ANIMAL_TYPE::EAGLE, Configs::ANIMAL_TYPE::ELEPHANT}});
    bot->GetObstacleSolution(obstacle);
    EXPECT_EQ(bot->ActionQueue(), (std::deque<int>{2}));   // no eagle: the elephant's slot
}

TEST_F(MainRace, TheAssistPointsAtTheAnimalAfterHalfASecondEarlyAndFourSecondsLater) {
    struct Row { int level; double quiet; double shown; };
    for (const Row& r : {Row{1, 0.4, 0.2}, Row{3, 3.9, 0.2}}) {
        Load(r.level);
        UIManager::Instance()->ShowSplash(false, {});
        PlayerInput* input = PlayerInput::Instance();
        auto* helper = Racer(0)->GetComponent<PlayerHelper>();
        ASSERT_TRUE(input && helper);
        input->HideTutorialHand();
        const int other = (Racer(0)->CurrentModelIndex() + 1) % 3;
        helper->RegisterChange(other);   // the racer stands at the start: it does not move
        game.engine.RunFor(r.quiet);
        EXPECT_FALSE(input->GetSettings()._tutorialHand->activeSelf()) << r.level;
        game.engine.RunFor(r.shown);
        EXPECT_TRUE(input->GetSettings()._tutorialHand->activeSelf()) << r.level;
        helper->RegisterChange(Racer(0)->CurrentModelIndex());   // the current animal: hidden at once
        EXPECT_FALSE(input->GetSettings()._tutorialHand->activeSelf());
    }
}

TEST_F(MainRace, ASwitchPuffsSmokeAroundTheRacerThatClearsItself) {
    Load(1);
    PlayerInput* input = PlayerInput::Instance();
    input->OnClickStart();
    ASSERT_TRUE(game.engine.RunUntil([&] { return Racer(0)->IsEnable(); }, 5));
    auto smoke = [&] { return Racer(0)->transform()->Find("SmokeTransition"); };
    game.engine.RunFor(1.0);
    ASSERT_EQ(smoke(), nullptr);
    input->OnClickChange((Racer(0)->CurrentModelIndex() + 1) % 3);
    game.engine.Frame();
    engine::Transform* puff = smoke();
    ASSERT_NE(puff, nullptr);
    auto* particles = puff->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->IsAlive());
    game.engine.RunFor(1.5);
    EXPECT_EQ(smoke(), nullptr);   // gone with its last particle
}

TEST_F(MainRace, AFiveAnimalLevelRacesWithItsFirstThreeAndTheStartScreenRollsAllFive) {
    const std::string path = "Prefabs/Levels/Level05";
    engine::Resources::RegisterTemplate(path, [](engine::Transform* parent) {
        return LevelBuilder::BuildFromFile(std::string(WILDLANE_FIXTURES) + "/race_five_animals.json", parent);
    });
    ASSERT_TRUE(game.engine.RunUntil([&] { return race->CurrentLevel() != nullptr; }, 10));
    UserData::SetCurrentLevel(5);
    UserData::SetUniqueKey(Configs::IS_SHOW_TUT_ZOO_1);   // past the zoo tutorial: the start screen opens at load
    race->LoadLevel();
    // The start screen opens with the level; it gets all five animals, so its reels run 0.65 s
    // per animal plus 0.2 s (2.15 s for three) before the start button shows.
    StartView* start = UIManager::Instance()->StartView.Get();
    ASSERT_TRUE(game.engine.RunUntil([&] { return race->CurrentLevel() == nullptr; }, 10));
    ASSERT_TRUE(game.engine.RunUntil([&] { return race->CurrentLevel() && start->gameObject()->activeSelf(); }, 10));
    const double shown = engine::Time::GameTime();
    PlayerInput* input = PlayerInput::Instance();
    ASSERT_TRUE(game.engine.RunUntil([&] { return input->GetSettings()._btnStart->activeInHierarchy(); }, 5));
    EXPECT_NEAR(engine::Time::GameTime() - shown, 5 * 0.65 + 0.2, 0.05);

    using A = Configs::ANIMAL_TYPE;
    EXPECT_EQ(race->ListAnimal(), (std::vector<A>{A::HORSE, A::FISH, A::ELEPHANT}));
    for (int i = 0; i < RaceManager::RACER_COUNT; ++i) EXPECT_EQ(Racer(i)->ListModelObj().size(), 3u) << i;
    engine::Resources::RegisterTemplate(path, [](engine::Transform* parent) {   // the real level again
        return LevelBuilder::BuildFromFile(engine::Resources::Root() + "/levels/Level05.json", parent);
    });
}

// The human's finish sends its events by level, race time and switch count: "Stuck" from 90 s and
// "Spam" from 30 switches on levels up to 20, once per install; "Unique_win" for a first finish of
// levels up to 60 only.
TEST_F(MainRace, FinishEventsFollowLevelRaceTimeAndSwitches) {
    struct Row {
        int level;
        float raceTime;
        int switches;
        std::vector<std::string> sent, notSent;
    };
    const Row rows[] = {
        {7, 95, 0, {"win_level_7", "Stuck_level_7", "Unique_win_level_7"}, {"Spam_level_7"}},
        {7, 95, 0, {"win_level_7"}, {"Stuck_level_7", "Unique_win_level_7"}},
        {21, 95, 0, {"win_level_21", "Unique_win_level_21"}, {"Stuck_level_21"}},
        {5, 20, 30, {"win_level_5", "Spam_level_5"}, {"Stuck_level_5", "Unique_win_level_5"}},
        {60, 40, 0, {"win_level_60", "Unique_win_level_60"}, {}},
        {61, 40, 0, {"win_level_61"}, {"Unique_win_level_61"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        Load(r.level);
        PlayerInput* input = PlayerInput::Instance();
        input->OnClickStart();
        ASSERT_TRUE(game.engine.RunUntil([&] { return Racer(0)->IsEnable(); }, 5));
        for (int k = 0; k < r.switches; ++k) {
            input->OnClickChange((Racer(0)->CurrentModelIndex() + 1) % 3);
            game.engine.RunFor(0.45);   // past the 0.4 s debounce
        }
        ASSERT_GE(input->SwitchCount(), r.switches);
        const size_t before = QuillmoorSDK::Services::Analytics().Sent().size();
        race->SetTuningState(r.level, r.raceTime);
        race->OnPlayerFinish(Racer(0));
        std::vector<std::string> names;
        const auto& sent = QuillmoorSDK::Services::Analytics().Sent();
        for (size_t i = before; i < sent.size(); ++i) names.push_back(sent[i].name);
        for (const auto& name : r.sent) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
        for (const auto& name : r.notSent) EXPECT_EQ(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST_F(MainRace, ARivalComingDownAtTheFootOfACliffStillTakesTheEagleUpIt) {
    // Level 14 ends a land with a cliff (face at z 45.4, top 4.5 over land at 2.0). The rival
    // flies in as an eagle at its hover height, too high for its sensor to pass on the land
    // under it, and turns into a cheetah 3 m short of the face, as a late decision for the
    // land before would have it. The face comes into the sensor first and wants the eagle; the
    // land at its foot comes into the height band only after. Were the cheetah queued for that
    // land behind the eagle, with quick reactions it would come while the eagle is still on the
    // face and stand at the foot for good.
    Load(14);   // CHEETAH, EAGLE, MONKEY
    PlayerController* rival = Racer(2);
    ASSERT_NE(rival->GetComponent<BotInputController>(), nullptr);
    race->SetTuningState(14, 0);   // quick reactions: half the base range (the race is not run)
    rival->UpdateModelIndex(1, true);
    rival->transform()->SetPosition({rival->transform()->Position().x, 2.78f, 38.7f});
    rival->StartRace();
    ASSERT_TRUE(game.engine.RunUntil([&] { return rival->transform()->Position().z >= 42.4f; }, 5));
    rival->UpdateModelIndex(0, false);
    // Over the face: 1.8 past it, up on the land above the cliff (which later drops away).
    const bool over = game.engine.RunUntil([&] { return rival->transform()->Position().z > 47.2f; }, 10);
    const glm::vec3 at = rival->transform()->Position();
    EXPECT_TRUE(over) << "stopped at z " << at.z << ", y " << at.y << " as slot " << rival->CurrentModelIndex();
    EXPECT_GT(at.y, 3.8f);
}

// Each level's file sets its rivals' base reaction ranges; the next level's replace them.
TEST_F(MainRace, EachLevelGivesItsRivalsTheReactionRangesOfItsFile) {
    for (const int level : {5, 60, 5}) {
        SCOPED_TRACE(level);
        Load(level);
        std::ifstream in(std::string(WILDLANE_FIXTURES) + "/../../assets/levels/Level" + (level < 10 ? "0" : "") + std::to_string(level) + ".json");
        const nlohmann::json file = nlohmann::json::parse(in);
        for (int rival = 1; rival <= 2; ++rival) {
            const auto* bot = Racer(rival)->GetComponent<BotInputController>();
            ASSERT_TRUE(bot->LevelReactionRange().has_value());
            const auto& range = file["_rivalReactionRanges"][static_cast<size_t>(rival - 1)];
            EXPECT_FLOAT_EQ(bot->LevelReactionRange()->x, range[0].get<float>());
            EXPECT_FLOAT_EQ(bot->LevelReactionRange()->y, range[1].get<float>());
            // Its reactions fall in the range times the race manager's multiplier (0.5 before 5 s),
            // or are the quick 0.5 s.
            race->SetTuningState(level, 0);
            for (int k = 0; k < 50; ++k) {
                const float t = bot->GetReactionTime();
                if (t == 0.5f) continue;
                EXPECT_GE(t, 0.5f * range[0].get<float>() - 1e-4f);
                EXPECT_LE(t, 0.5f * range[1].get<float>() + 1e-4f);
            }
        }
    }
}
