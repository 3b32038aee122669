// The race controls through the booted main scene: animal switches and their debounce, the
// in-race boost button's gating, and the pre-race boost offers paid with coins.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "controls/BtnBoost.h"
#include "controls/BtnSelectAnimal.h"
#include "controls/PlayerInput.h"
#include "controls/IRaceControlsHost.h"
#include "core/UserData.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/CanvasGroup.h"
#include "racer/PlayerController.h"
#include "ui/RandomRoller.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

namespace {

// A race manager that records what the controls ask of it (the human's racer is the scene's own).
struct FakeRace : IRaceControlsHost {
    std::vector<Configs::ANIMAL_TYPE> animals{Configs::ANIMAL_TYPE::MONKEY, Configs::ANIMAL_TYPE::HORSE, Configs::ANIMAL_TYPE::FISH};
    int boosts = 0;
    std::vector<int> boughtSlots;
    void StartRace() override {}
    void OnPlayerBoost() override { ++boosts; }
    void SetUpBoost(int i) override { boughtSlots.push_back(i); }
    void OnSkipTutZoo() override {}
    bool CheckNewPet(int) override { return false; }
    std::vector<Configs::ANIMAL_TYPE> ListAnimal() const override { return animals; }
    bool IsRacing() const override { return true; }
};

struct RaceControls : ::testing::Test {
    GameTestScene game;
    FakeRace race;
    PlayerInput* input = nullptr;
    void SetUp() override {
        ASSERT_TRUE(game.BootToMainAndLiftSplash());
        input = PlayerInput::Instance();
        ASSERT_NE(input, nullptr);
        input->SetRace(std::shared_ptr<IRaceControlsHost>(&race, [](IRaceControlsHost*) {}));   // the fixture owns it
    }
    void LoadLevel(int level) {
        UserData::SetCurrentLevel(level);
        input->SetupStartGame();
        input->SetListAnimal();
    }
    engine::Button* BoostButton() { return input->GetSettings()._btnBoost.Get(); }
    int RacerSlot() { return input->Controller()->CurrentModelIndex(); }   // the scene's human racer
    bool Selected(int button) { return input->GetSettings()._listBtnAnimal[static_cast<size_t>(button)]->transform()->Find("Border")->gameObject()->activeSelf(); }
};

}  // namespace

TEST_F(RaceControls, SameAnimalTapsAreIgnoredAndSwitchesAreDebounced) {
    LoadLevel(1);
    input->OnClickStart();
    input->OnClickChange(0);                    // already the monkey: nothing
    EXPECT_EQ(input->SwitchCount(), 0);
    input->OnClickChange(1);
    EXPECT_EQ(input->SwitchCount(), 1);
    EXPECT_EQ(RacerSlot(), 1);
    EXPECT_TRUE(Selected(1));                   // the selection follows the racer's animal
    EXPECT_FALSE(Selected(0));
    game.engine.RunFor(0.3);
    input->OnClickChange(2);                    // within 0.4 s of the accepted switch: dropped
    EXPECT_EQ(input->SwitchCount(), 1);
    EXPECT_EQ(RacerSlot(), 1);
    game.engine.RunFor(0.15);
    input->OnClickChange(2);
    EXPECT_EQ(input->SwitchCount(), 2);
    EXPECT_EQ(RacerSlot(), 2);
    EXPECT_TRUE(Selected(2));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First_horse_use", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First_fish_use", 0), 1);
    LoadLevel(1);
    EXPECT_EQ(input->SwitchCount(), 0);         // every level load starts the count again
}

TEST_F(RaceControls, ATapFlashesAndLocksItsOwnButtonForFourTenths) {
    LoadLevel(1);
    input->OnClickStart();
    BtnSelectAnimal* button = input->GetSettings()._listBtnAnimal[1].Get();
    BtnSelectAnimal* other = input->GetSettings()._listBtnAnimal[2].Get();
    button->OnClick();
    EXPECT_EQ(input->SwitchCount(), 1);          // the button's one tap handler is the input's
    EXPECT_FALSE(button->GetSettings()._button->interactable);
    EXPECT_TRUE(other->GetSettings()._button->interactable);   // the press lock is the tapped button's own
    other->OnClick();                            // inside the input's debounce: feedback, no switch
    EXPECT_EQ(input->SwitchCount(), 1);
    EXPECT_FALSE(other->GetSettings()._button->interactable);
    game.engine.RunFor(0.2);
    const float mid = button->FlashMaterial()->GetFloat("_Percent");
    EXPECT_GT(mid, 0.3f);
    EXPECT_LT(mid, 0.7f);
    EXPECT_EQ(button->GetSettings()._background->material, button->FlashMaterial());
    EXPECT_EQ(button->FlashMaterial()->shader, "S_UIFlash");
    game.engine.RunFor(0.25);
    EXPECT_TRUE(button->GetSettings()._button->interactable);
    EXPECT_FLOAT_EQ(button->FlashMaterial()->GetFloat("_Percent"), 0.0f);
    EXPECT_EQ(button->GetSettings()._background->material, nullptr) << "at rest the plain UI program draws it";
    button->OnClick();                           // its animal is the racer's now: feedback and lock only
    EXPECT_EQ(input->SwitchCount(), 1);
    EXPECT_FALSE(button->GetSettings()._button->interactable);
    game.engine.RunFor(0.2);
    EXPECT_GT(button->FlashMaterial()->GetFloat("_Percent"), 0.3f);
}

TEST_F(RaceControls, TwoAnimalLevelsShowTwoButtonsAndTwoOffers) {
    race.animals = {Configs::ANIMAL_TYPE::HORSE, Configs::ANIMAL_TYPE::FISH};
    LoadLevel(2);
    input->UpdateGamePlayUI();
    EXPECT_TRUE(input->GetSettings()._listBtnAnimal[1]->gameObject()->activeSelf());
    EXPECT_FALSE(input->GetSettings()._listBtnAnimal[2]->gameObject()->activeSelf());
    EXPECT_TRUE(input->GetSettings()._listBoost[1]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(input->GetSettings()._listBoost[2]->gameObject()->activeSelf());
}

TEST_F(RaceControls, TheBoostButtonShowsFromLevelFourOnlyWhileTheRemoteSwitchIsOn) {
    struct Row { int level; bool enableBoost; bool shown; };
    const Row rows[] = {{1, true, false}, {3, true, false}, {4, true, true}, {9, true, true}, {9, false, false}};
    for (const Row& r : rows) {
        engine::PlayerPrefs::SetInt("enable_boost", r.enableBoost ? 1 : 0);
        LoadLevel(r.level);
        input->OnClickStart();
        EXPECT_EQ(BoostButton()->gameObject()->activeSelf(), r.shown) << "level " << r.level << " enable_boost " << r.enableBoost;
    }
}

TEST_F(RaceControls, TheFirstBoostIsFreeAndLaterOnesWaitForAnAd) {
    engine::PlayerPrefs::SetInt("enable_boost", 1);
    LoadLevel(5);
    input->OnClickStart();
    engine::GameObject* adIcon = BoostButton()->transform()->GetChild(0)->gameObject();
    EXPECT_FALSE(adIcon->activeSelf());
    EXPECT_TRUE(input->GetSettings()._tutBoost->activeSelf());   // first-use hint
    input->OnClickBoost();
    EXPECT_EQ(race.boosts, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsUsedBoost", 0), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("First_boost", 0), 1);
    EXPECT_TRUE(BoostButton()->gameObject()->activeSelf());
    EXPECT_FALSE(BoostButton()->interactable);     // during the 7 s gauge
    game.engine.RunFor(7.1);
    EXPECT_TRUE(BoostButton()->interactable);
    EXPECT_TRUE(adIcon->activeSelf());             // the next boost costs an ad
    EXPECT_FALSE(input->GetSettings()._boostSlider->gameObject()->activeSelf());
    input->OnClickBoost();                         // asks for the ad; no boost yet
    game.engine.RunFor(1);
    EXPECT_EQ(race.boosts, 1);
}

TEST_F(RaceControls, BoostOffersPayTwoHundredCoinsOrShowTheAdFace) {
    UserData::SetCoin(200);
    LoadLevel(3);
    input->UpdateGamePlayUI();
    BtnBoost* offer0 = input->GetSettings()._listBoost[0].Get();
    BtnBoost* offer1 = input->GetSettings()._listBoost[1].Get();
    EXPECT_TRUE(offer0->GetSettings()._btnCoin->activeSelf());
    EXPECT_FALSE(offer0->GetSettings()._btnAds->activeSelf());
    // The offers slide in one after another: offer 2 is not tappable before 0.5 s.
    game.engine.RunFor(0.45);
    auto* cv2 = input->GetSettings()._listBoost[2]->gameObject()->GetComponent<engine::CanvasGroup>();
    EXPECT_FALSE(cv2->interactable);
    game.engine.RunFor(0.1);
    EXPECT_TRUE(cv2->interactable);

    offer0->OnClickBoost();
    EXPECT_EQ(UserData::Coin(), 0);
    EXPECT_EQ(race.boughtSlots, std::vector<int>{0});
    EXPECT_TRUE(offer0->GetSettings()._aquiredGroup->activeSelf());
    EXPECT_FALSE(offer0->GetSettings()._btnCoin->activeSelf());
    EXPECT_TRUE(offer1->GetSettings()._btnAds->activeSelf());    // the coin change switched the others at once
    EXPECT_FALSE(offer1->GetSettings()._btnCoin->activeSelf());
    offer0->OnClickBoost();                        // bought already: nothing
    EXPECT_EQ(race.boughtSlots.size(), 1u);

    UserData::SetCoin(199);
    offer1->OnClickBoost();                        // short by one: an ad is requested, the balance is kept
    EXPECT_FALSE(offer1->IsPurchased());           // not before the ad has paid
    game.engine.RunFor(2);                          // the simulated network shows it and grants the reward
    EXPECT_EQ(UserData::Coin(), 199);
    EXPECT_TRUE(offer1->IsPurchased());
    EXPECT_EQ(race.boughtSlots, (std::vector<int>{0, 1}));
    LoadLevel(3);
    EXPECT_FALSE(offer0->IsPurchased());           // fresh after every level load
}

TEST_F(RaceControls, ASavedZooLevelOutsideTheTableShowsTheNearestLevelsPicture) {
    // The race clamps a hand-edited or damaged zoo level to the levels it knows; the pictures on
    // the animal button, the boost offer and the start screen's reel follow the same read.
    struct Row { int saved; const char* picture; };
    const Row rows[] = {{7, "AnimalPreview/Monkey_2"}, {3, "AnimalPreview/Monkey_2"}, {-4, "AnimalPreview/Monkey_0"}, {1, "AnimalPreview/Monkey_1"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.saved);
        engine::PlayerPrefs::SetInt("Level_MONKEY", r.saved);
        LoadLevel(2);
        const auto expected = engine::Resources::Load<engine::Sprite>(r.picture);
        ASSERT_TRUE(expected);
        const auto& button = input->GetSettings()._listBtnAnimal[0]->GetSettings()._preview->sprite;
        const auto& offer = input->GetSettings()._listBoost[0]->GetSettings()._previewImg->sprite;
        ASSERT_TRUE(button && offer);
        EXPECT_EQ(button->texture, expected->texture);
        EXPECT_EQ(offer->texture, expected->texture);
        UIManager::Instance()->ShowStartView(race.animals);
        const auto& reel = UIManager::Instance()->StartView->GetSettings()._randomRoller[0]->TargetSprite();
        ASSERT_TRUE(reel);
        EXPECT_EQ(reel->texture, expected->texture);
        game.engine.RunFor(3);
    }
}
