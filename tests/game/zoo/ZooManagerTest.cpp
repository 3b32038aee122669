// The zoo manager and its enclosures in the real zoo scene: opening an enclosure, feeding with and
// without enough coins, level-ups with the excess dropped, the top level, closed enclosures, the
// panel's lines, the first-visit hint, the close-up and the gift box.
#include <gtest/gtest.h>

#include "ZooTestScene.h"
#include "core/Strings.h"
#include "core/UserData.h"
#include "engine/input/Input.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "core/CameraController.h"
#include "ui/UIManager.h"
#include "ui/RewardView.h"
#include "zoo/Banana.h"
#include "zoo/ZooInfoPanel.h"

using ANIMAL_TYPE = Configs::ANIMAL_TYPE;

namespace {

void Prefs(int raceLevel, int coins) {
    UserData::SetCurrentLevel(raceLevel);
    UserData::SetCoin(coins);
}

}  // namespace

// Follows one visit through its three states: before entry, inside, and after leaving. Entering is
// what clears the badge and writes the visited mark, so both are checked on each side of that
// step.
TEST(ZooManagerTest, AFreshInstallShowsLevelOneNoProgressAndTheBadgeUntilTheWalkerEnters) {
    ZooTestScene zoo([] { Prefs(1, 0); });
    ZooItemInfo* horse = zoo.Enclosure(ANIMAL_TYPE::HORSE);
    ASSERT_TRUE(horse && horse->IsEnable());
    EXPECT_TRUE(horse->GetSettings()._iconNotify->activeSelf());
    EXPECT_FALSE(zoo.Panel()->gameObject()->activeSelf());
    EXPECT_FALSE(zoo.Zoo()->GetSettings()._btnFeed->activeSelf());

    zoo.Enter(ANIMAL_TYPE::HORSE);
    ZooInfoPanel* panel = zoo.Panel();
    EXPECT_EQ(zoo.Zoo()->CurrentItem(), horse);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->GetSettings()._txtName->text, "马");
    EXPECT_EQ(panel->GetSettings()._txtLevel->text, "等级 1");
    EXPECT_FLOAT_EQ(panel->GetSettings()._progress->FillAmount(), 0.0f);
    EXPECT_TRUE(zoo.Zoo()->GetSettings()._btnFeed->activeSelf());
    EXPECT_TRUE(zoo.Zoo()->GetSettings()._btnDetail->activeSelf());
    EXPECT_FALSE(horse->GetSettings()._iconNotify->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVisited_HORSE"), 1);
    // The material value runs opposite to its name: 1 is the look for feeding not being available,
    // 0 the look when a feed can be paid. The helper returns -1 if the material has no such value,
    // which neither expectation accepts.
    EXPECT_EQ(zoo.FeedProperty(), 1) << "no coins: feeding is not available";

    zoo.Leave();
    // With the 0.1 s inside Leave this makes 0.3 s, enough for the panel to finish shrinking. The
    // current enclosure and the feed button are released by the same exit.
    zoo.game.engine.RunFor(0.2);
    EXPECT_EQ(zoo.Zoo()->CurrentItem(), nullptr);
    EXPECT_FALSE(zoo.Zoo()->GetSettings()._btnFeed->activeSelf());
    EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the panel scales out and hides";
}

// Pins the price of a feed from both sides of its limit: one coin short changes nothing but shows
// a toast, while the exact price is accepted and leaves zero.
TEST(ZooManagerTest, NinetyNineCoinsExplainThemselvesAndAHundredFeedOnce) {
    struct Row {
        int coins;
        int propertyBefore, coinsAfter, investedAfter, propertyAfter;
        const char* toast;   // nullptr: none
    };
    // With 99 coins the button already looks unavailable, and the tap keeps 99 coins and 0
    // invested. With 100 it starts at 0 (available), the tap moves all 100 coins into the horse,
    // and the button turns to 1 because nothing is left for a second feed.
    const Row rows[] = {{99, 1, 99, 0, 1, "香蕉不够了！"}, {100, 0, 0, 100, 1, nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.coins);
        ZooTestScene zoo([&] { Prefs(5, r.coins); });
        zoo.Enter(ANIMAL_TYPE::HORSE);
        EXPECT_EQ(zoo.FeedProperty(), r.propertyBefore);
        zoo.Tap("BtnFeed");
        EXPECT_EQ(UserData::Coin(), r.coinsAfter);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Invested_HORSE"), r.investedAfter);
        EXPECT_EQ(zoo.FeedProperty(), r.propertyAfter);
        // Read once, straight after the tap's 0.1 s, while a toast is still on screen.
        const auto toasts = zoo.Toasts();
        if (r.toast) {
            ASSERT_EQ(toasts.size(), 1u);
            EXPECT_EQ(toasts[0], r.toast);
        } else {
            EXPECT_TRUE(toasts.empty());
        }
    }
}

// Both rows need three feeds of 100. At 300 the third feed lands exactly; at 250 it brings 300,
// and the extra 50 is lost instead of counting towards the next level. The second row expects
// level 0 again, so it relies on the new scene not inheriting the level reached in the first.
TEST(ZooManagerTest, AThresholdTakesThreeFeedsAndTheExcessIsDropped) {
    struct Row {
        int threshold;
        int investedAfterTwo;
    };
    for (const Row& r : {Row{300, 200}, Row{250, 200}}) {
        SCOPED_TRACE(r.threshold);
        ZooTestScene zoo([] { Prefs(5, 1000); });
        ZooItemInfo* horse = zoo.Enclosure(ANIMAL_TYPE::HORSE);
        // Starting from a copy keeps the mesh, animator and other references intact; only the
        // thresholds differ. Configure has to come before Enter so that the panel opens with the
        // row's threshold.
        ZooItemInfo::Settings own = horse->GetSettings();   // the enclosure as built, with the row's threshold
        // One threshold for each step up: the first leads from level 0 to 1, the second from 1 to
        // 2. Only the first is reached here.
        own._investedThreshold = {r.threshold, 600};
        horse->Configure(own);
        zoo.Enter(ANIMAL_TYPE::HORSE);
        for (int i = 0; i < 2; ++i) zoo.Tap("BtnFeed");
        EXPECT_EQ(horse->CurrentLevel(), 0);
        EXPECT_EQ(horse->Invested(), r.investedAfterTwo);
        // Two feeds fill 200/300, about 0.67, in the first row and 200/250 = 0.8 in the second.
        EXPECT_NEAR(zoo.Panel()->GetSettings()._progress->FillAmount(), 200.0f / r.threshold, 1e-5);
        zoo.Tap("BtnFeed");
        EXPECT_EQ(horse->CurrentLevel(), 1);
        EXPECT_EQ(horse->Invested(), 0) << "nothing carries over to the next level";
        // Three full feeds are charged in both rows, 1000 - 300 = 700, so the dropped excess is
        // not refunded either.
        EXPECT_EQ(UserData::Coin(), 700);
        // Levels count from zero in code and from one on the panel, so level 1 reads as 2.
        EXPECT_EQ(zoo.Panel()->GetSettings()._txtLevel->text, "等级 2");
        EXPECT_FLOAT_EQ(zoo.Panel()->GetSettings()._progress->FillAmount(), 0.0f) << "the bar restarts after the level-up";
        // Compared by name, so the check does not depend on the mesh holding the very same
        // material object.
        EXPECT_EQ(horse->GetSettings()._mesh->material->name, engine::Resources::Load<engine::Material>("Materials/M_Horse1")->name);
        EXPECT_EQ(horse->GetSettings()._animator->CurrentState(), "Celeb") << "the animal celebrates its level";
        EXPECT_FALSE(engine::Engine::Get().FindObjectsOfType<Banana>().empty()) << "the last banana is still in the air";
        // The tap that threw the last banana already ran 0.1 s, so this brings it to 0.6 s, past
        // its lifetime; the earlier ones are older still.
        zoo.game.engine.RunFor(0.5);
        EXPECT_TRUE(engine::Engine::Get().FindObjectsOfType<Banana>().empty()) << "a banana lives 0.5 s";
    }
}

// Level 2 is the top. The 1000 coins rule out a shortage as the reason for the refusal, so the
// toast must be the one about the level, and the button must look unavailable although a feed
// could be paid.
TEST(ZooManagerTest, TheTopLevelShowsAFullBarAndATapSpendsNothing) {
    ZooTestScene zoo([] {
        Prefs(5, 1000);
        engine::PlayerPrefs::SetInt("Level_HORSE", 2);
    });
    zoo.Enter(ANIMAL_TYPE::HORSE);
    ZooInfoPanel* panel = zoo.Panel();
    EXPECT_EQ(panel->GetSettings()._txtLevel->text, "最高等级");
    EXPECT_FLOAT_EQ(panel->GetSettings()._progress->FillAmount(), 1.0f);
    EXPECT_EQ(zoo.FeedProperty(), 1);
    zoo.Tap("BtnFeed");
    EXPECT_EQ(UserData::Coin(), 1000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level_HORSE"), 2);
    ASSERT_EQ(zoo.Toasts().size(), 1u);
    EXPECT_EQ(zoo.Toasts()[0], "已经达到最高等级！");
}

TEST(ZooManagerTest, ThePanelShowsTwiceTheRaceBonusAndTheNextLineBelowTheTop) {
    struct Row {
        int level;
        const char* caption;
        const char* stats;
        const char* next;   // nullptr: hidden
    };
    // The bonus grows by 10% a level, and the next line shows the bonus one level up: at level 1
    // the panel reads +10% now and +20% next. Level 2 has nothing above it, so the line is hidden.
    const Row rows[] = {{0, "等级 1", "+0% 速度", "下一级: + 10% 速度"},
                        {1, "等级 2", "+10% 速度", "下一级: + 20% 速度"},
                        {2, "最高等级", "+20% 速度", nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        ZooTestScene zoo([&] {
            Prefs(8, 0);   // the cheetah is first offered at level 8
            engine::PlayerPrefs::SetInt("Level_CHEETAH", r.level);
        });
        zoo.Enter(ANIMAL_TYPE::CHEETAH);
        ZooInfoPanel* panel = zoo.Panel();
        EXPECT_EQ(panel->GetSettings()._txtLevel->text, r.caption);
        EXPECT_EQ(panel->GetSettings()._txtStats->text, r.stats);
        // Visibility is checked in every row, the wording only where the line is shown; a hidden
        // line may hold any text.
        EXPECT_EQ(panel->GetSettings()._txtInfoNext->gameObject()->activeSelf(), r.next != nullptr);
        if (r.next) {
            EXPECT_EQ(panel->GetSettings()._txtInfoNext->text, r.next);
        }
        // Preview sprites are numbered with the zero-based level, unlike the caption: the
        // caption's level 2 goes with Cheetah_1.
        EXPECT_EQ(panel->GetSettings()._imgPreview->sprite->name, "AnimalPreview/Cheetah_" + std::to_string(r.level));
    }
}

// The 1000 coins show that it is the race level, not money, that keeps the pen closed.
TEST(ZooManagerTest, AClosedEnclosureHidesItsAnimalAndIgnoresTheWalker) {
    ZooTestScene zoo([] { Prefs(3, 1000); });   // the elephant is first offered at level 4
    ZooItemInfo* elephant = zoo.Enclosure(ANIMAL_TYPE::ELEPHANT);
    ASSERT_FALSE(elephant->IsEnable());
    EXPECT_FALSE(elephant->GetSettings()._mesh->gameObject()->activeSelf());
    EXPECT_FALSE(elephant->GetSettings()._iconNotify->activeSelf());
    // This puts the walker inside the fence, so the trigger contact does happen and the enclosure
    // itself has to ignore it. The visited mark must stay 0 too, or the badge would be lost before
    // the pen opens.
    zoo.Enter(ANIMAL_TYPE::ELEPHANT);
    EXPECT_EQ(zoo.Zoo()->CurrentItem(), nullptr);
    EXPECT_FALSE(zoo.Panel()->gameObject()->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsVisited_ELEPHANT"), 0);
}

TEST(ZooManagerTest, AClosedGateSaysWhenItOpensAndTheKeeperWalkingInIsToldTheSame) {
    ZooTestScene zoo([] { Prefs(3, 1000); });   // the elephant (right of the path, z = 3) opens at level 4
    ZooItemInfo* elephant = zoo.Enclosure(ANIMAL_TYPE::ELEPHANT);
    ASSERT_FALSE(elephant->IsEnable());
    ASSERT_TRUE(elephant->GetSettings()._lockSign && elephant->GetSettings()._textLockSign);
    EXPECT_TRUE(elephant->GetSettings()._lockSign->activeSelf());
    EXPECT_FALSE(zoo.Enclosure(ANIMAL_TYPE::HORSE)->GetSettings()._lockSign->activeSelf()) << "an open gate has no sign";
    // This is the centre of the enclosure, not the fence line: its z lines the keeper up with the
    // gate, and its x minus HALF_SIZE gives the edge facing the path.
    const glm::vec3 gate = elephant->transform()->Position();

    // The keeper walks on the keys, through the real steering and physics.
    engine::Input& input = zoo.game.engine.GetInput();
    ZooPlayer* walker = zoo.Walker();
    // Holds a key until the condition is met or the time runs out, and returns whether it was met.
    // The key is released in both cases so that it cannot leak into the next leg, and the extra
    // 0.1 s lets the walker come to rest.
    auto hold = [&](const char* key, const std::function<bool()>& until, double seconds) {
        input.QueueKey({key, true});
        const bool ok = zoo.game.engine.RunUntil(until, seconds);
        input.QueueKey({key, false});
        zoo.game.engine.RunFor(0.1);
        return ok;
    };
    auto at = [&] { return walker->transform()->Position(); };
    hold("Down", [] { return false; }, 0.1);   // the scene's first press only takes the direction
    ASSERT_TRUE(hold("Up", [&] { return at().z > gate.z - 0.1f; }, 10)) << "up the path to the gate";

    struct Row { const char* language; const char* text; };
    // The language changes while the scene is running, so the sign must rewrite itself at once:
    // its text is read before another frame runs. The toast picks its language when the keeper
    // walks in.
    for (const Row& r : {Row{"zh", "第 4 关开放"}, Row{"en", "Opens at level 4"}}) {
        SCOPED_TRACE(r.language);
        Strings::SetLanguage(r.language);
        EXPECT_EQ(elephant->GetSettings()._textLockSign->text, r.text) << "the sign over the gate";
        ASSERT_TRUE(hold("Right", [&] { return !zoo.Toasts().empty(); }, 3)) << "in through the gate";
        EXPECT_GT(at().x, gate.x - ZooSceneParts::HALF_SIZE) << "inside the fence";
        EXPECT_EQ(zoo.Toasts(), std::vector<std::string>{r.text});
        EXPECT_EQ(zoo.Zoo()->CurrentItem(), nullptr) << "no panel for an empty pen";
        // Walking out ends the contact, so that the next row makes a fresh entry and gets its own
        // toast.
        ASSERT_TRUE(hold("Left", [&] { return at().x < 0.2f; }, 4)) << "back out to the path";
        // The next row waits for any toast to appear; one left over would end its walk before the
        // keeper reached the gate.
        zoo.game.engine.RunFor(3.5);   // the toast has gone
        ASSERT_TRUE(zoo.Toasts().empty());
    }
    // The language is static and outlives the scene, so it is put back for the tests that follow.
    Strings::SetLanguage(Strings::DEFAULT_LANGUAGE);
}

// An exit counts only when it comes from the current enclosure, and an entry only when it changes
// it. Otherwise a late exit from a neighbour would close the horse's panel.
TEST(ZooManagerTest, LeavingAnotherEnclosureOrReenteringTheCurrentOneChangesNothing) {
    ZooTestScene zoo([] { Prefs(5, 0); });
    ZooItemInfo* horse = zoo.Enclosure(ANIMAL_TYPE::HORSE);
    ZooItemInfo* monkey = zoo.Enclosure(ANIMAL_TYPE::MONKEY);
    zoo.Enter(ANIMAL_TYPE::HORSE);
    zoo.game.engine.RunFor(0.3);   // the panel has scaled in
    engine::Transform* panel = zoo.Panel()->transform();
    // The fences keep the two apart, so these are the enclosures' own contact reactions.
    monkey->OnTriggerExit(nullptr);
    EXPECT_EQ(zoo.Zoo()->CurrentItem(), horse);
    EXPECT_TRUE(zoo.Zoo()->GetSettings()._btnFeed->activeSelf());
    horse->OnTriggerEnter(nullptr);
    zoo.game.engine.RunFor(0.02);
    // 0.85 is the panel's full size. Had the scale-in restarted, 0.02 s would leave it close to
    // zero.
    EXPECT_NEAR(panel->LocalScale().x, 0.85f, 1e-4) << "re-entering does not restart the scale-in";
}

TEST(ZooManagerTest, OpeningAnotherEnclosureWhileThePanelClosesScalesItInFromZero) {
    ZooTestScene zoo([] { Prefs(5, 0); });
    zoo.Enter(ANIMAL_TYPE::HORSE);
    zoo.game.engine.RunFor(0.3);
    ZooInfoPanel* panel = zoo.Panel();
    zoo.Enclosure(ANIMAL_TYPE::HORSE)->OnTriggerExit(nullptr);
    zoo.game.engine.RunFor(0.05);   // half-way closed
    zoo.Enclosure(ANIMAL_TYPE::MONKEY)->OnTriggerEnter(nullptr);
    // Read before any frame runs, so the reset to zero must happen in the entry itself and not in
    // the animation's first step.
    EXPECT_FLOAT_EQ(panel->transform()->LocalScale().x, 0.0f);
    // Longer than both the rest of the close and the whole scale-in, so a close that was still
    // pending would have hidden the panel by now.
    zoo.game.engine.RunFor(0.3);
    EXPECT_TRUE(panel->gameObject()->activeSelf()) << "the cancelled close never hides it";
    EXPECT_NEAR(panel->transform()->LocalScale().x, 0.85f, 1e-4);
    EXPECT_EQ(panel->GetSettings()._txtName->text, "猴子");
}

TEST(ZooManagerTest, TheMovementHintShowsOnTheFirstVisitOnly) {
    ZooTestScene zoo([] { Prefs(5, 0); });
    EXPECT_TRUE(zoo.Zoo()->GetSettings()._tutorial->activeSelf());
    // The mark is saved as the hint is shown, not when it is dismissed, so leaving without moving
    // still uses it up. Open reloads the scene without running the callback again, which keeps the
    // mark.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("IsShowTutZoo2"), 1);
    zoo.Open();   // the player left at once and came back
    EXPECT_FALSE(zoo.Zoo()->GetSettings()._tutorial->activeSelf());
}

// The close-up needs a current enclosure: its camera follows that enclosure's transform, not the
// walker. Every switch made by the first tap is checked again after the second.
TEST(ZooManagerTest, TheCloseUpHidesTheJoystickAndTheWayBackRestoresIt) {
    ZooTestScene zoo([] { Prefs(5, 0); });
    zoo.Enter(ANIMAL_TYPE::HORSE);
    zoo.Tap("BtnDetail");
    CameraController* camera = CameraController::Instance();
    EXPECT_FALSE(zoo.Zoo()->GetSettings()._joyStick->activeSelf());
    EXPECT_FALSE(zoo.Zoo()->GetSettings()._btnDetail->activeSelf());
    EXPECT_TRUE(zoo.Zoo()->GetSettings()._btnBackDetail->activeSelf());
    EXPECT_TRUE(camera->GetSettings()._winCam->gameObject()->activeSelf());
    EXPECT_EQ(camera->GetSettings()._winCam->follow.Get(), zoo.Enclosure(ANIMAL_TYPE::HORSE)->transform());
    zoo.Tap("BtnBackDetail");
    EXPECT_TRUE(zoo.Zoo()->GetSettings()._joyStick->activeSelf());
    EXPECT_TRUE(zoo.Zoo()->GetSettings()._btnDetail->activeSelf());
    EXPECT_FALSE(zoo.Zoo()->GetSettings()._btnBackDetail->activeSelf());
    EXPECT_FALSE(camera->GetSettings()._winCam->gameObject()->activeSelf());
}

TEST(ZooManagerTest, TheGiftBoxAppearsAfterTwoSecondsAndOpensTheRewardOnce) {
    ZooTestScene zoo([] { Prefs(5, 0); });   // 1.5 s in
    engine::GameObject* box = zoo.Zoo()->GetSettings()._giftBox.Get();
    EXPECT_FALSE(box->activeSelf());
    // The scene has already run 1.5 s, so this reaches 2.1 s, just past the box's delay.
    zoo.game.engine.RunFor(0.6);
    EXPECT_TRUE(box->activeSelf());
    // The box reacts to the walker's contact. It is hidden rather than destroyed, so the pointer
    // to it stays usable below.
    zoo.Teleport(box->transform()->Position());
    zoo.game.engine.RunFor(0.5);
    EXPECT_FALSE(box->activeSelf());
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui->RewardView);
    EXPECT_TRUE(ui->RewardView->gameObject()->activeSelf());
}

TEST(ZooManagerTest, TheBackButtonSlidesInAfterThreeSeconds) {
    ZooTestScene zoo([] { Prefs(5, 0); });
    engine::RectTransform* back = zoo.Zoo()->GetSettings()._btnBack.Get();
    EXPECT_LT(back->anchoredPosition.x, -100.0f);
    // A 3 s delay leaves 0.7 s for the slide, which must have ended exactly at its resting place
    // by then.
    zoo.game.engine.RunFor(2.2);   // 3.7 s in
    EXPECT_FLOAT_EQ(back->anchoredPosition.x, 0.0f);
}
