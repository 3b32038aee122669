// Every label that shows a table text fits its box in every language: laid out by the game's
// own text renderer at the label's size and wrapped at its width, no line is wider than the box
// and the lines are no taller than it. Checked on the main scene with every popup open (the
// spirit list with all its rows) and on the zoo's panel for every animal.
#include <gtest/gtest.h>

#include <memory>

#include "../GameTestScene.h"
#include "../zoo/ZooTestScene.h"
#include "core/GameSettings.h"
#include "core/LocalizedText.h"
#include "core/Strings.h"
#include "core/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "pets/PetDataSO.h"
#include "race/RaceManager.h"
#include "ui/UIManager.h"
#include "zoo/ZooInfoPanel.h"
#include "zoo/ZooItemInfo.h"

namespace {

std::unique_ptr<engine::TextRenderer> Font() {
    try {
        return std::make_unique<engine::TextRenderer>(GameSettings::Current().fontPath);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Every localized label of the loaded scenes, shown or not, in each language.
void ExpectEveryLabelFits(engine::Engine& engine, engine::TextRenderer& font, const std::string& where) {
    for (const char* language : Strings::LANGUAGES) {
        Strings::SetLanguage(language);
        int checked = 0;
        for (LocalizedText* localized : engine.FindObjectsOfType<LocalizedText>(true)) {
            const engine::Text* text = localized->gameObject()->GetComponent<engine::Text>();
            if (!text || localized->Key.empty() || text->text.empty()) continue;
            const glm::vec2 box = text->rectTransform()->GetRect().Size();
            const engine::TextStyle style{text->fontSize, text->bold};
            const std::vector<std::string> lines = font.Layout(text->text, style, static_cast<int>(box.x));
            const std::string what = where + " " + language + ": \"" + text->text + "\" (" + text->gameObject()->Name() + ", " +
                                     localized->Key + ")";
            for (const std::string& line : lines) EXPECT_LE(font.Measure(line, style).x, box.x + 1) << what << " is wider than its box";
            EXPECT_LE(static_cast<float>(lines.size() * static_cast<size_t>(font.LineHeight(style))), std::max(box.y, text->fontSize * 1.6f))
                << what << " takes " << lines.size() << " lines in a box " << box.y << " tall";
            ++checked;
        }
        EXPECT_GT(checked, 5) << where;
    }
    Strings::SetLanguage(Strings::DEFAULT_LANGUAGE);
}

}  // namespace

TEST(TextsFitTest, EveryPopupsTextsFitTheirBoxesInEveryLanguage) {
    const auto font = Font();
    if (!font) GTEST_SKIP() << "the game font is not installed";
    GameTestScene game;
    ASSERT_TRUE(game.BootToMain());
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ui->ShowSettingView();
    ui->ShowRateView();
    ui->ShowRewardView();
    ui->ShowConnectionView();
    // The longest grant the remote value may give, so each row's gain line is at its widest.
    engine::PlayerPrefs::SetInt("pet_time_config", 86400);
    ui->ShowPetView();   // every row locked on level 1: each shows its unlock level
    const auto pets = PetDataSO::Get();
    ASSERT_TRUE(pets);
    for (const PetData& pet : pets->Data()) ui->ShowNewPetView(pet, false);   // each name in the big caption
    // A four-digit level in the title: levels go on past the 60 maps.
    ui->ShowLoadErrorView(LevelLoadFailure{1000, "levels/Level50.json", "", "malformed JSON"});
    game.engine.RunFor(1.0);
    ExpectEveryLabelFits(game.engine, *font, "main scene");
}

TEST(TextsFitTest, TheZooPanelFitsForEveryAnimalInEveryLanguage) {
    const auto font = Font();
    if (!font) GTEST_SKIP() << "the game font is not installed";
    ZooTestScene zoo([] { UserData::SetCurrentLevel(60); });
    for (int a = 0; a < Configs::ANIMAL_COUNT; ++a) {
        ZooItemInfo* item = zoo.Enclosure(static_cast<Configs::ANIMAL_TYPE>(a));
        ASSERT_NE(item, nullptr);
        zoo.Panel()->gameObject()->SetActive(true);
        zoo.Panel()->ShowItemInfo(item);
        ExpectEveryLabelFits(zoo.game.engine, *font, std::string("zoo, ") + std::string(Configs::Name(item->GetSettings().AnimalType)));
    }
}

TEST(TextsFitTest, TheClosedGatesSignsFitInEveryLanguage) {
    const auto font = Font();
    if (!font) GTEST_SKIP() << "the game font is not installed";
    ZooTestScene zoo([] { UserData::SetCurrentLevel(1); });   // seven gates closed, up to "43": two digits
    int signs = 0;
    for (ZooItemInfo* item : zoo.game.engine.FindObjectsOfType<ZooItemInfo>(true)) signs += item->GetSettings()._lockSign && item->GetSettings()._lockSign->activeSelf();
    EXPECT_EQ(signs, 7);
    ExpectEveryLabelFits(zoo.game.engine, *font, "zoo, closed gates");
}
