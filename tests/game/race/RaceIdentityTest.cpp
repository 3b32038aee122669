// The rivals' identities (bot data, drawn flags, distinct countries per race), the ranking row
// and the progress bar, through a real engine.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "race/BotDataSO.h"
#include "race/PlayerInfoManager.h"
#include "ui/PlayerRankInfo.h"
#include "ui/ProgressBar.h"

namespace {

// A bare engine with a canvas and no booted scene; each test builds the few objects it needs.
// Resources is static and outlives the engine, so it is cleared on both sides of a test to keep
// loaded assets from leaking into the next one.
struct RaceUi : ::testing::Test {
    engine::Engine engine;
    engine::Transform* canvas = nullptr;
    void SetUp() override {
        engine::Resources::Clear();
        BotDataSO::RegisterLoader();
        auto* go = engine::GameObject::Create("Canvas", nullptr, true);
        go->AddComponent<engine::Canvas>();
        canvas = go->transform();
    }
    void TearDown() override { engine::Resources::Clear(); }

    template <class T> T* Ui(const char* name, engine::Transform* parent) {
        return engine::GameObject::Create(name, parent, true)->AddComponent<T>();
    }
    // Gives null when the object has no RectTransform. The tests use the result unchecked, so it
    // is meant for objects made through Ui, which passes true as Create's last argument.
    static engine::RectTransform* Rect(engine::Component* c) { return dynamic_cast<engine::RectTransform*>(c->transform()); }
};

}  // namespace

TEST_F(RaceUi, EveryCountryLoadsWithItsNamesAndADrawnFlag) {
    for (const char* code : PlayerInfoManager::COUNTRY_CODES) {
        auto data = engine::Resources::Load<BotDataSO>(std::string("BotData/") + code);
        ASSERT_NE(data, nullptr) << code;
        ASSERT_NE(data->Flag(), nullptr) << code;
        EXPECT_GE(data->ListBot().size(), 12u) << code;
        // Every flag is wider than it is high.
        EXPECT_GT(data->Flag()->size.x, data->Flag()->size.y) << code;
    }
    // China, from its recipe: a red field and a yellow star centred at (0.167 w, 0.25 h).
    auto chn = engine::Resources::Load<BotDataSO>("BotData/CHN");
    const engine::Texture& tex = *chn->Flag()->texture;
    // Three quarters across and down lies well away from the star. The multiplication comes first
    // because 3 / 4 in integers is 0. On a 300 by 200 texture this reads pixel (225, 150), and the
    // star below is read at (50, 50).
    const glm::u8vec4 field = tex.GetPixel(tex.width * 3 / 4, tex.height * 3 / 4);
    const glm::u8vec4 star = tex.GetPixel(tex.width / 6, tex.height / 4);
    // Red and yellow both have a strong red channel, so green is what separates them: low in the
    // field, high in the star.
    EXPECT_GT(field.r, 180);
    EXPECT_LT(field.g, 80);
    EXPECT_GT(star.g, 170);
    EXPECT_LT(star.b, 80);
}

TEST_F(RaceUi, TwoBotsOfARaceNeverShareAFlagAndNamesComeFromTheirCountry) {
    auto* manager = engine::GameObject::Create("PlayerInfoManager")->AddComponent<PlayerInfoManager>();
    std::set<std::string> firstCountries;
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        // A fixed seed per round makes the draws repeatable, so a failure comes back on the next
        // run.
        engine::Random::InitState(seed);
        const auto ids = manager->DrawIdentities(2);
        ASSERT_EQ(ids.size(), 2u);
        EXPECT_NE(ids[0].Country, ids[1].Country);
        // Checked apart from the country codes, since two codes could still lead to one flag.
        EXPECT_NE(ids[0].Flag, ids[1].Flag);
        for (const auto& id : ids) {
            auto data = engine::Resources::Load<BotDataSO>("BotData/" + id.Country);
            // This compares handles, not pixels, so it relies on a second load of the same path
            // giving the same asset.
            EXPECT_EQ(id.Flag, data->Flag());
            bool listed = false;
            for (const PlayerInfo& p : data->ListBot()) listed = listed || p.Name == id.Info.Name;
            EXPECT_TRUE(listed) << id.Info.Name << " not in " << id.Country;
        }
        // Collects the first bot's country alone, so each country has to reach the first place and
        // not merely appear somewhere in the pair.
        firstCountries.insert(ids[0].Country);
    }
    // With an even draw each of the 17 countries would come first about 12 times in 200 rounds, so
    // one that is absent points to a biased shuffle and not to bad luck.
    EXPECT_EQ(firstCountries.size(), 17u);   // the shuffle reaches every country
}

// The recipe has one fault, the emblem's shape. The load must give null for the whole asset,
// although its name list is well formed, and write a single log line with the file, the path of
// the field and the rejected value.
TEST_F(RaceUi, ABadFlagRecipeLoadsAsNothingAndNamesTheField) {
    const auto dir = std::filesystem::temp_directory_path() / "wildlane_botdata_test";
    std::filesystem::create_directories(dir / "botdata");
    std::ofstream(dir / "botdata" / "CHN.json")
        << R"({"_flag": {"aspect": 1.5, "stripes": "horizontal", "colors": ["#EE1C25"], "emblems": [{"shape": "heart", "color": "#FFDE00", "x": 0.1, "y": 0.1, "size": 0.2}]},
               "_listBot": [{"Name": "王伟", "Nation": "China"}]})";
    engine::Resources::SetRoot(dir.string());
    BotDataSO::RegisterLoader();
    // Capture starts just before the load, so the count of one line covers nothing from the setup.
    engine::Log::StartCapture();
    EXPECT_EQ(engine::Resources::Load<BotDataSO>("BotData/CHN"), nullptr);
    const std::vector<std::string> log = engine::Log::StopCapture();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("botdata/CHN.json): _flag.emblems[0].shape"), std::string::npos) << log[0];
    EXPECT_NE(log[0].find("\"heart\""), std::string::npos) << log[0];
    std::filesystem::remove_all(dir);
}

TEST_F(RaceUi, RankingRowShowsTheHumanAsYouWithoutAFlag) {
    auto* row = Ui<PlayerRankInfo>("Row", canvas);
    row->Configure({._name = Ui<engine::Text>("Name", row->transform()), ._flag = Ui<engine::Image>("Flag", row->transform())});
    auto flag = engine::Resources::Load<BotDataSO>("BotData/FRA")->Flag();

    row->SetPlayerInfo("Marie", flag);
    EXPECT_EQ(row->GetSettings()._name->text, "Marie");
    EXPECT_TRUE(row->GetSettings()._flag->gameObject()->activeSelf());
    EXPECT_EQ(row->GetSettings()._flag->sprite, flag);
    // With a flag the name moves 40 to the right to make room for it; without one it returns to
    // the centre.
    EXPECT_EQ(Rect(row->GetSettings()._name.Get())->anchoredPosition, glm::vec2(40, 0));

    // The same row is used again on purpose: the second call has to undo the flag and the offset
    // left by the first, as happens when a row is refilled.
    row->SetPlayerInfo("Player", nullptr);
    EXPECT_EQ(row->GetSettings()._name->text, "你");
    EXPECT_FALSE(row->GetSettings()._flag->gameObject()->activeSelf());
    EXPECT_EQ(Rect(row->GetSettings()._name.Get())->anchoredPosition, glm::vec2(0, 0));
}

TEST_F(RaceUi, ProgressMarkersClampToTheBarAndTheEndsShowTheLevels) {
    auto* bar = Ui<ProgressBar>("ProgressBar", canvas);
    ProgressBar::Settings parts;
    // Taken by reference, because the loop fills the slots of parts itself; copies would leave
    // them empty.
    for (auto& t : parts._textLevel) t = Ui<engine::Text>("Level", bar->transform());
    for (auto& p : parts._players) p = Rect(Ui<engine::Image>("Marker", bar->transform()));
    bar->Configure(parts);
    bar->SetLevelData(9);
    EXPECT_EQ(bar->GetSettings()._textLevel[0]->text, "9");
    // The right end is the next level, and 9 to 10 also crosses from one digit to two.
    EXPECT_EQ(bar->GetSettings()._textLevel[1]->text, "10");

    struct Row { float progress; float x; };
    // Progress 0 to 1 maps to x from -160 to 160, that is -160 + 320 * progress: 0.5 gives 0, and
    // 1.3 is held at 1 and gives 160. NaN needs a rule of its own, since comparisons with it are
    // false and a plain clamp would let it through; it goes to the left end.
    const Row rows[] = {{0, -160}, {0.5f, 0}, {1, 160}, {1.3f, 160}, {-0.1f, -160},
                        {std::numeric_limits<float>::quiet_NaN(), -160}, {std::numeric_limits<float>::infinity(), 160}};
    for (const Row& r : rows) {
        bar->UpdatePlayerProgress(2, r.progress);
        EXPECT_FLOAT_EQ(bar->GetSettings()._players[2]->anchoredPosition.x, r.x) << r.progress;
        EXPECT_FLOAT_EQ(bar->GetSettings()._players[2]->anchoredPosition.y, 0) << r.progress;
    }
    bar->UpdatePlayerProgress(3, 0.5f);   // no such marker: ignored
    EXPECT_FLOAT_EQ(bar->GetSettings()._players[0]->anchoredPosition.x, 0);
}
