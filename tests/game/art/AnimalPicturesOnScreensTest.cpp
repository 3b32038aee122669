// The screens wear the drawn art: popup windows are nine-sliced panels, buttons are candy
// sprites, and the start screen's reels show the animal portraits of the level's animals.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "art/AnimalPictures.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiControls.h"
#include "ui/Popup.h"
#include "ui/RandomRoller.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

namespace {

// Gives null both for a null object and for one that has no Image, so callers need a single null
// check on the result.
engine::Image* ImageOf(engine::GameObject* go) { return go ? go->GetComponent<engine::Image>() : nullptr; }

struct ScreensWithArt : ::testing::Test {
    GameTestScene game;
    UIManager* ui = nullptr;
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so the tests use ui without
        // checking it again.
        ASSERT_TRUE(game.BootToMainAndLiftSplash());
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }
};

}  // namespace

TEST_F(ScreensWithArt, PopupPanelsAndButtonsHaveSprites) {
    ui->ShowSettingView();
    game.engine.RunFor(0.6);
    engine::Transform* setting = ui->SettingView->transform();
    engine::Image* panel = ImageOf(setting->Find("Panel")->gameObject());
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->sprite, nullptr);
    // A sprite alone does not prove a nine-sliced panel, so the draw type is checked as well.
    EXPECT_EQ(panel->type, engine::ImageType::Sliced);
    for (const char* name : {"BtnMusic", "BtnSound", "BtnVibrate", "BtnClose"}) {
        engine::Image* image = ImageOf(engine::UiControls::Find(name));
        // ASSERT guards the dereference on the next line, while EXPECT there lets the loop go on
        // and report every button that lacks a sprite.
        ASSERT_NE(image, nullptr) << name;
        EXPECT_NE(image->sprite, nullptr) << name;
    }
    for (const char* icon : {"IconOn", "IconOff"}) {
        // Searched step by step from this popup's own panel, so an icon of the same name elsewhere
        // cannot match.
        engine::Image* image = ImageOf(setting->Find("Panel")->Find("BtnMusic")->Find(icon)->gameObject());
        ASSERT_NE(image, nullptr) << icon;
        EXPECT_NE(image->sprite, nullptr) << icon;
    }
    // The HUD buttons under the popup are drawn too (the zoo button is hidden before level 3,
    // so they are looked up in the hierarchy, shown or not).
    for (const char* name : {"BtnSetting", "BtnZoo", "BtnPet"}) {
        engine::GameObject* hud = engine::Engine::Get().FindGameObject("HudCanvas");
        // A missing canvas or button ends up as a null image, so the test fails with the button's
        // name instead of crashing.
        engine::Transform* t = hud ? hud->transform()->FindDeep(name) : nullptr;
        engine::Image* image = t ? ImageOf(t->gameObject()) : nullptr;
        ASSERT_NE(image, nullptr) << name;
        EXPECT_NE(image->sprite, nullptr) << name;
    }
}

TEST_F(ScreensWithArt, StartScreenReelsShowTheLevelsAnimalPortraits) {
    ui->ShowStartView({Configs::ANIMAL_TYPE::MONKEY, Configs::ANIMAL_TYPE::HORSE, Configs::ANIMAL_TYPE::FISH});
    game.engine.RunFor(0.2);
    auto views = engine::Engine::Get().FindObjectsOfType<StartView>();
    ASSERT_EQ(views.size(), 1u);
    // The fixed count also keeps the loop below from passing on an empty list.
    ASSERT_EQ(views[0]->GetSettings()._randomRoller.size(), 3u);
    for (const auto& roller : views[0]->GetSettings()._randomRoller) {
        ASSERT_TRUE(roller);
        int portraits = 0;
        for (const auto& slot : roller->GetSettings()._listDefaultItem) {
            engine::Image* image = ImageOf(slot ? slot->gameObject() : nullptr);
            ASSERT_NE(image, nullptr);
            // rfind with position 0 is a starts-with test: "AnimalPreview/X" gives 0 and counts,
            // "Old/AnimalPreview/X" gives npos and does not. The texture must be present too.
            if (image->sprite && image->sprite->texture && image->sprite->name.rfind("AnimalPreview/", 0) == 0) ++portraits;
        }
        // One portrait is enough for a reel; its other slots may hold different pictures, but each
        // needs an Image.
        EXPECT_GT(portraits, 0) << "reel " << roller->GetSettings()._index;
    }
}
