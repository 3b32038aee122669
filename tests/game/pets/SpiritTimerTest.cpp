// The spirit timer in the booted game: the count-down's ticks and its end, the resume from the
// saved time when the timer is enabled (as at every launch) after a focus loss saved it, a saved
// spirit animal without time, the one timer surviving a scene change, and the companion with its
// multiplier on the human racer.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "core/Strings.h"
#include "core/UserData.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "pets/PetController.h"
#include "pets/PetTimeController.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"
#include "ui/Toast.h"
#include "ui/UIManager.h"

namespace {

struct SpiritTimer : ::testing::Test {
    GameTestScene game;
    PetTimeController* timer = nullptr;
    std::vector<int> ticks;   // PetTime at each PET_TIME_CHANGED
    int petChanges = 0;
    void SetUp() override {
        ASSERT_TRUE(game.BootToMain());
        timer = PetTimeController::Instance();
        ASSERT_NE(timer, nullptr);
        GameManager* gm = GameManager::Instance();
        gm->OnPetTimeChange.Subscribe(this, [this] { ticks.push_back(timer->PetTime()); });
        gm->OnPetChange.Subscribe(this, [this] { ++petChanges; });
    }
    void TearDown() override {
        if (GameManager::Exists()) {
            GameManager::Instance()->OnPetTimeChange.Unsubscribe(this);
            GameManager::Instance()->OnPetChange.Unsubscribe(this);
        }
    }
    // Texts of the toasts now on screen.
    static std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        UIManager* ui = UIManager::Instance();
        for (Toast* t : ui->GetSettings()._overLay->gameObject()->GetComponentsInChildren<Toast>())
            if (t->GetSettings()._text) out.push_back(t->GetSettings()._text->text);
        return out;
    }
    static bool ToastShown(const std::string& text) {
        for (const auto& t : Toasts())
            if (t == text) return true;
        return false;
    }
};

}  // namespace

TEST_F(SpiritTimer, AGrantOfNSecondsTicksNTimesEndingAtZeroThenClearsWithTheToastASecondLater) {
    UserData::SetCurrentPet(2);
    timer->SetPetTime(3);
    EXPECT_EQ(ticks, std::vector<int>{2}) << "the first second goes at once";
    EXPECT_EQ(UserData::CachePetTime(), 3);
    game.engine.RunFor(2.5);
    EXPECT_EQ(ticks, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(UserData::CurrentPet(), 2) << "still active while it shows 0";
    EXPECT_FALSE(ToastShown(Strings::Get(PetTimeController::TIME_OUT_TOAST)));
    const int changes = petChanges;
    game.engine.RunFor(1.0);
    EXPECT_EQ(UserData::CurrentPet(), 0);
    EXPECT_EQ(petChanges, changes + 1);
    EXPECT_TRUE(ToastShown(Strings::Get(PetTimeController::TIME_OUT_TOAST)));
    game.engine.RunFor(3);
    EXPECT_EQ(ticks.size(), 3u) << "no tick after the end";
}

TEST_F(SpiritTimer, FocusLossSavesTheTimeAndEnablingResumesFromItAsARestartDoes) {
    UserData::SetCurrentPet(4);
    timer->SetPetTime(130);
    game.engine.RunFor(4.5);
    ASSERT_EQ(timer->PetTime(), 125);
    EXPECT_EQ(UserData::CachePetTime(), 130) << "saved only at the start and on focus loss";
    game.engine.SetFocus(false);
    EXPECT_EQ(UserData::CachePetTime(), 125);
    game.ReturnToApp();
    game.engine.RunFor(3);   // time goes on; the saved value does not

    // A launch enables a fresh timer, which reads the saved time.
    ticks.clear();
    timer->SetEnabled(false);
    timer->SetEnabled(true);
    EXPECT_EQ(ticks, std::vector<int>{124});
    EXPECT_EQ(UserData::CurrentPet(), 4);
    game.engine.RunFor(1.0);
    EXPECT_EQ(timer->PetTime(), 123);
}

TEST_F(SpiritTimer, ASavedSpiritAnimalWithoutTimeAndADurationOfZeroLeaveNoneActive) {
    struct Row { const char* what; int saved; };
    const Row rows[] = {{"no time saved", 0}, {"a negative time", -5}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        UserData::SetCurrentPet(3);
        UserData::SetCachePetTime(r.saved);
        timer->SetEnabled(false);
        timer->SetEnabled(true);
        EXPECT_EQ(UserData::CurrentPet(), 0);
        EXPECT_EQ(timer->PetTime(), r.saved);
        game.engine.RunFor(1.5);
        EXPECT_TRUE(ticks.empty());
    }
    UserData::SetCurrentPet(1);
    timer->SetPetTime(0);
    EXPECT_EQ(UserData::CurrentPet(), 0);
    EXPECT_EQ(UserData::CachePetTime(), 0);
}

TEST_F(SpiritTimer, OneCountDownRunsAcrossASceneChangeAndTheRaceCarriesTheCompanion) {
    RaceManager* race = RaceManager::Instance();
    PlayerController* human = race->GetSettings()._playerController[0].Get();
    ASSERT_TRUE(human);
    EXPECT_FLOAT_EQ(human->PetMultiplier(), 1.0f);
    UserData::SetCurrentPet(2);   // PET_CHANGED: the race manager places the companion
    timer->SetPetTime(60);
    engine::Transform* slot = race->GetSettings()._petSlot.Get();
    ASSERT_EQ(slot->ChildCount(), 1);
    engine::GameObject* pet = slot->Children()[0]->gameObject();
    EXPECT_EQ(pet->Name(), "Pet_2");
    EXPECT_NE(pet->GetComponent<PetController>(), nullptr);
    EXPECT_FLOAT_EQ(human->PetMultiplier(), RaceManager::PET_MULTIPLIER);
    // It hovers within its sphere around the slot.
    float farthest = 0;
    for (int i = 0; i < 120; ++i) {
        game.engine.Frame();
        farthest = std::max(farthest, glm::length(pet->transform()->LocalPosition()));
    }
    EXPECT_GT(farthest, 0.0f);
    EXPECT_LE(farthest, PetController::RADIUS + 1e-4f);

    // The zoo and back: the same timer, still counting, one tick a second.
    GameManager::Instance()->LoadScene(Configs::SCENE_INDEX::ZOO);
    ASSERT_TRUE(game.engine.RunUntil([] { return engine::Engine::Get().Scenes().ActiveScene()->BuildIndex() == 2; }, 10));
    EXPECT_EQ(PetTimeController::Instance(), timer);
    GameManager::Instance()->LoadScene(Configs::SCENE_INDEX::MAIN);
    ASSERT_TRUE(game.BootToMain());
    ASSERT_TRUE(game.engine.RunUntil([] { return RaceManager::Instance() && RaceManager::Instance()->CurrentLevel(); }, 10));
    const int left = timer->PetTime();
    EXPECT_LT(left, 59);
    EXPECT_EQ(static_cast<int>(ticks.size()), 60 - left) << "one chain: one tick per second";
    race = RaceManager::Instance();
    EXPECT_FLOAT_EQ(race->GetSettings()._playerController[0]->PetMultiplier(), RaceManager::PET_MULTIPLIER);
    EXPECT_EQ(race->GetSettings()._petSlot->ChildCount(), 1) << "the new main scene places the companion too";

    UserData::SetCurrentPet(0);
    EXPECT_FLOAT_EQ(race->GetSettings()._playerController[0]->PetMultiplier(), 1.0f);
    game.engine.Frame();   // destruction takes effect at the end of the frame
    EXPECT_EQ(race->GetSettings()._petSlot->ChildCount(), 0);
}
