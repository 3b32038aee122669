// The game's pictures are made the first time their pixels are read: a headless run from the
// splash through a whole race to the end screen (splash looks, buttons, portraits, the rivals'
// flags, medals, the bonus wheel) draws none of them, yet every sprite it shows already has its
// size for layout. A drawn run draws the launch cover's pictures ahead, on other threads: they are
// the ones the cover shows, and the same bytes as drawn at once.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "art/AnimalPictures.h"
#include "art/FlagArt.h"
#include "art/PetLooks.h"
#include "art/UiArt.h"
#include "controls/PlayerAutopilot.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiControls.h"
#include "race/RaceManager.h"
#include "scenes/SceneUi.h"
#include "ui/EndView.h"
#include "ui/SplashScreen.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

TEST(PicturesOnFirstRead, AHeadlessRaceToTheEndScreenDrawsNoPicture) {
    const long before = engine::Texture::MadeCount();
    {
        GameTestScene game;
        ASSERT_TRUE(game.BootToMain());
        UIManager* ui = UIManager::Instance();
        ASSERT_TRUE(game.engine.RunUntil([ui] {   // the start screen over and the cover lifted, as a player waits
            if (ui->StartView && ui->StartView->gameObject()->activeInHierarchy()) return false;
            if (ui->SplashScreenRef() && ui->SplashScreenRef()->IsShowing()) return false;
            return engine::UiControls::Find("BtnStart") != nullptr;
        }, 40));
        ASSERT_TRUE(engine::UiControls::Tap("BtnStart"));
        PlayerAutopilot::Enabled = true;
        const bool ended = game.engine.RunUntil([ui] { return ui->EndView && ui->EndView->gameObject()->activeInHierarchy(); }, 240);
        PlayerAutopilot::Enabled = false;
        ASSERT_TRUE(ended);
        game.engine.RunFor(4);   // the end screen's rows, medals, wheel and no-thanks have come in
        ASSERT_GE(RaceManager::Instance()->ListFinished().size(), 1u);
    }
    EXPECT_EQ(engine::Texture::MadeCount(), before) << "a headless run drew pictures nothing looked at";

    // Sizes and borders come from the recipes, without drawing.
    struct Row { std::shared_ptr<engine::Sprite> sprite; glm::vec2 size; };
    const Row rows[] = {
        {UiArt::Get("button_green"), {240, 144}},
        {UiArt::Get("splash_bg_2"), {540, 960}},
        {UiArt::Get("wheel"), {640, 352}},
        {AnimalPictures::Get(Configs::ANIMAL_TYPE::HORSE, 1), {256, 256}},
        {PetLooks::Preview("Fox"), {256, 256}},
        {FlagArt::DrawCountry("JPN"), {96, 64}},
    };
    for (const Row& r : rows) {
        ASSERT_NE(r.sprite, nullptr);
        EXPECT_EQ(r.sprite->size, r.size) << r.sprite->name;
        EXPECT_EQ(glm::vec2(r.sprite->texture->width, r.sprite->texture->height), r.size) << r.sprite->name;
    }
    EXPECT_EQ(UiArt::Get("button_green")->border, glm::vec4(56, 64, 56, 52));
    EXPECT_EQ(engine::Texture::MadeCount(), before);
}

TEST(PicturesOnFirstRead, AnOutlineReadsItsPortraitWithoutKeepingIt) {
    engine::Engine engine;
    AnimalPictures::RegisterAll();
    const auto animal = Configs::ANIMAL_TYPE::CAMEL;
    const auto portrait = AnimalPictures::Get(animal, 0)->texture;
    portrait->ReleasePixels();   // as after an upload, whatever an earlier test did with it
    const auto outline = engine::Resources::Load<engine::Sprite>(AnimalPictures::OutlinePathFor(animal))->texture;
    ASSERT_NE(outline, nullptr);
    const std::vector<uint8_t> shape = outline->Pixels();
    EXPECT_TRUE(portrait->IsDeferred()) << "the portrait stays a recipe after lending its shape";
    // The outline is the portrait's alpha (x 0.85) in one colour.
    const std::vector<uint8_t>& picture = portrait->Pixels();
    ASSERT_EQ(shape.size(), picture.size());
    for (size_t i = 0; i < shape.size(); i += 4 * 97) {
        EXPECT_EQ(shape[i + 3], static_cast<uint8_t>(picture[i + 3] * 0.85f)) << i;
        if (shape[i + 3] > 0) {
            EXPECT_EQ(shape[i], shape[4 * 128 * 256 + 4 * 128]);
        }
    }
}

TEST(PicturesOnFirstRead, TheLaunchCoverShowsThePicturesDrawnAheadAndAheadTheyAreTheSame) {
    GameTestScene game;
    game.engine.RunFor(0.05);
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_NE(ui->SplashScreenRef(), nullptr);
    ASSERT_TRUE(ui->SplashScreenRef()->IsShowing());
    engine::Transform* look = ui->SplashScreenRef()->transform()->Find("CombineGroup");
    ASSERT_NE(look, nullptr);
    std::vector<std::string> shown;
    for (const char* part : {"Bg", "Logo", "AnimalPreview", "LoadingBg"}) {
        engine::Transform* t = look->Find(part);
        ASSERT_NE(t, nullptr) << part;
        const auto* image = t->gameObject()->GetComponent<engine::Image>();
        ASSERT_TRUE(image && image->sprite) << part;
        shown.push_back(image->sprite->name);
    }
    EXPECT_EQ(shown, SceneUi::LaunchPictures());

    for (const std::string& name : SceneUi::LaunchPictures()) {
        const auto texture = UiArt::Get(name)->texture;
        texture->ReleasePixels();
        const std::vector<uint8_t> atOnce = texture->Pixels();
        texture->ReleasePixels();
        if (!texture->MakeAhead()) GTEST_SKIP() << "no second thread can start here";
        EXPECT_EQ(texture->Pixels(), atOnce) << name;
        texture->ReleasePixels();
    }
}
