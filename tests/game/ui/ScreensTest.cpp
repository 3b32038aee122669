// The start screen's reels and skip, the end screen's rewards, bonus payout, unlock progress and
// no-thanks delay, the needle's zones, the rating stars and the settings toggles, through the main scene.
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "../services/ControlledAdMediation.h"
#include "controls/PlayerInput.h"
#include "core/UserData.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "ui/BonusRotator.h"
#include "ui/EndView.h"
#include "ui/RateView.h"
#include "ui/SplashScreen.h"
#include "ui/StartView.h"
#include "ui/UIManager.h"

using ANIMAL_TYPE = Configs::ANIMAL_TYPE;

namespace {
// Boots to the main scene and counts the game's reset events. The count keeps growing through a
// test, so tests that loop over rows compare it with a value taken just before the action.
struct Screens : ::testing::Test {
    GameTestScene game;
    UIManager* ui = nullptr;
    PlayerInput* input = nullptr;
    int resets = 0;
    void SetUp() override {
        ASSERT_TRUE(game.BootToMainAndLiftSplash());
        ui = UIManager::Instance();
        input = PlayerInput::Instance();
        ASSERT_TRUE(ui && input);
        GameManager::Instance()->OnReset.Subscribe(this, [this] { ++resets; });
    }
    // TearDown also runs when SetUp failed early, when the manager may not exist. The handler
    // writes to this fixture, and the counter is destroyed before the game scene is, so the
    // subscription must be gone by then.
    void TearDown() override {
        if (GameManager::Exists()) GameManager::Instance()->OnReset.Unsubscribe(this);
    }
    // The start button's visibility in the whole hierarchy stands for the race being startable, so
    // a hidden parent group counts as not startable too.
    bool Startable() { return input->GetSettings()._btnStart->activeInHierarchy(); }
};
}  // namespace

TEST_F(Screens, TheRaceBecomesStartableWhenTheReelsHaveHadTheirTime) {
    struct Row { std::vector<ANIMAL_TYPE> animals; double end; };
    // The end time depends on the number of reels. The checks sit 0.05 s on either side of it:
    // with three animals the button must be missing at 2.10 s and present at 2.20 s.
    const Row rows[] = {{{ANIMAL_TYPE::MONKEY, ANIMAL_TYPE::HORSE, ANIMAL_TYPE::FISH}, 2.15},
                        {{ANIMAL_TYPE::HORSE, ANIMAL_TYPE::FISH}, 1.5}};
    for (const Row& r : rows) {
        // The previous row left the race startable. This call and the next must take the start
        // button away again, or the first check of the new row would fail.
        input->SetupStartGame();
        ui->ShowStartView(r.animals);
        game.engine.RunFor(r.end - 0.05);
        EXPECT_FALSE(Startable()) << r.animals.size() << " animals";
        game.engine.RunFor(0.1);
        EXPECT_TRUE(Startable()) << r.animals.size() << " animals";
        game.engine.RunFor(0.5);   // faded out
        EXPECT_FALSE(ui->StartView->gameObject()->activeSelf());
    }
}

TEST_F(Screens, ATapSkipsTheReelsAndEndsTheScreenHalfASecondLater) {
    input->SetupStartGame();
    ui->ShowStartView({ANIMAL_TYPE::MONKEY, ANIMAL_TYPE::HORSE, ANIMAL_TYPE::FISH});
    game.engine.RunFor(0.5);
    // A point near the screen corner and no named control, since a tap anywhere is meant to skip
    // the reels.
    engine::UiControls::TapAt({10, 10});
    game.engine.Frame();
    EXPECT_TRUE(ui->StartView->IsFinish());
    // The tap came at about 0.5 s, so the start is due at about 1.0 s and not at the 2.15 s that
    // three reels would take. The checks fall shortly before and after that moment.
    game.engine.RunFor(0.45);
    EXPECT_FALSE(Startable());
    game.engine.RunFor(0.1);
    EXPECT_TRUE(Startable());
}

TEST(StartViewRandomAnimal, NeverReturnsItsArgument) {
    engine::Engine engine;
    struct Row { ANIMAL_TYPE t; int lo, hi; };
    // The bounds are the numeric values of the enum. Monkey and camel each lose one end of the
    // range 0 to 9, while cheetah and eagle must land in the upper and the lower half.
    const Row rows[] = {{ANIMAL_TYPE::MONKEY, 1, 9}, {ANIMAL_TYPE::CAMEL, 0, 8}, {ANIMAL_TYPE::CHEETAH, 5, 9}, {ANIMAL_TYPE::EAGLE, 0, 4}};
    for (const Row& r : rows) {
        // The result is random, so it is drawn many times. A value out of bounds that came up once
        // in ten draws would slip through all 200 with a chance below one in a billion.
        for (int i = 0; i < 200; ++i) {
            const int v = static_cast<int>(StartView::RandomAnimal(r.t));
            EXPECT_GE(v, r.lo);
            EXPECT_LE(v, r.hi);
        }
    }
}

TEST_F(Screens, NoThanksPaysThePlainRewardByPlaceAfterItsDelay) {
    struct Row { int rank; int coins; };
    const Row rows[] = {{1, 500}, {2, 400}, {3, 300}};
    for (const Row& r : rows) {
        UserData::SetCurrentLevel(60);   // beyond the unlock table: the bonus offer comes at once
        // Starting from zero coins makes the balance equal to the payout, here and in the other
        // reward tests.
        UserData::SetCoin(0);
        ui->ShowEndView(r.rank);
        EndView* view = ui->EndView.Get();
        EXPECT_EQ(view->GetSettings()._textReward->text, fmt::format("+{}", r.coins));
        EXPECT_EQ(view->GetSettings()._effect->gameObject()->activeSelf(), r.rank == 1);
        // The two runs add up to 4.1 s. At 2.9 s the tap is refused, and by 4.1 s the button has
        // to accept it.
        game.engine.RunFor(2.9);
        EXPECT_FALSE(engine::UiControls::Tap("BtnNoThanks")) << "no tap during the first 3 s";
        game.engine.RunFor(1.2);
        const int before = resets;
        ASSERT_TRUE(engine::UiControls::Tap("BtnNoThanks"));
        // A tap is a press followed by a release in a later frame, and the click comes with the
        // release. Without these frames nothing would have been paid yet.
        game.engine.RunFor(0.1);
        EXPECT_EQ(UserData::Coin(), r.coins);
        EXPECT_EQ(resets, before + 1);
        // Called directly because the view is already closing. This reaches the view's own check
        // against paying twice, whatever state the button is in.
        view->OnClickContinue();   // a second tap: paid once
        EXPECT_EQ(UserData::Coin(), r.coins);
        game.engine.RunFor(0.5);
        EXPECT_FALSE(view->gameObject()->activeSelf());
        // The reset reloads the level behind the splash cover; the next row starts once it lifts.
        ASSERT_TRUE(game.engine.RunUntil([&] { return !ui->SplashScreenRef()->IsShowing(); }, 10));
    }
}

namespace {
// Counts the events with this name on one channel. The list also holds whatever was sent earlier,
// so callers take a count first and compare the difference.
int Sent(QuillmoorSDK::AnalyticsChannel channel, const std::string& name) {
    int n = 0;
    for (const auto& e : QuillmoorSDK::Services::Analytics().Sent()) n += e.channel == channel && e.name == name;
    return n;
}
// Runs until the bonus offer takes taps and the needle has just entered `zone` (so it is still
// there on the frame that handles a tap).
bool AwaitZone(engine::Engine& engine, EndView* view, int zone) {
    // Both conditions must hold in the same frame, because the needle may pass the zone before the
    // offer can be tapped. Bonus() gives the zone as its multiplier, so 3 means three times the
    // reward.
    return engine.RunUntil([&] { return view->GetSettings()._bonusGroup->interactable && view->GetSettings()._bonusRotator->Bonus() == zone; }, 6);
}
}  // namespace

TEST_F(Screens, TheBonusAdOfTheSimulatedNetworkPaysTheRewardTimesTheZoneTheNeedleStoppedIn) {
    using QuillmoorSDK::AnalyticsChannel;
    struct Row { int rank; int zone; int coins; };
    // The coins are the plain reward for the place times the zone: 500 x 3 = 1500, 400 x 5 = 2000
    // and 300 x 2 = 600. Each row uses a different place and zone, so a mix-up of the two would
    // show.
    const Row rows[] = {{1, 3, 1500}, {2, 5, 2000}, {3, 2, 600}};
    for (const Row& r : rows) {
        UserData::SetCurrentLevel(60);
        UserData::SetCoin(0);
        ui->ShowEndView(r.rank);
        EndView* view = ui->EndView.Get();
        ASSERT_TRUE(AwaitZone(game.engine, view, r.zone)) << "zone " << r.zone;
        const int before = resets;
        const int rewards = Sent(AnalyticsChannel::Analytics, "Reward_endgame");
        const int inters = Sent(AnalyticsChannel::Attribution, "af_inters_ad_eligible");
        ASSERT_TRUE(engine::UiControls::Tap("BtnBonus"));
        game.engine.RunFor(0.1);   // the press, then the release that clicks
        // Clicks stay blocked while the ad is running, so neither button can start a second
        // payout.
        EXPECT_FALSE(view->IsEnableClick());
        // The balance was set to zero above, so the first value other than zero marks the payout.
        // The simulated ad takes some time, hence the wait.
        ASSERT_TRUE(game.engine.RunUntil([] { return UserData::Coin() != 0; }, 3)) << "the ad never paid";
        EXPECT_EQ(UserData::Coin(), r.coins) << "place " << r.rank << " at x" << r.zone;
        // The label now shows the multiplied amount and no longer the plain reward for the place.
        EXPECT_EQ(view->GetSettings()._textReward->text, fmt::format("+{}", r.coins));
        EXPECT_EQ(view->GetSettings()._bonusRotator->Bonus(), r.zone);   // stopped where it was tapped
        EXPECT_EQ(Sent(AnalyticsChannel::Analytics, "Reward_endgame"), rewards + 1);
        game.engine.RunFor(2.5);
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_EQ(resets, before + 1);
        EXPECT_EQ(UserData::Coin(), r.coins);
        EXPECT_EQ(Sent(AnalyticsChannel::Attribution, "af_inters_ad_eligible"), inters) << "no interstitial after a watched bonus";
        // The reset reloads the level behind the cover. The next row must not open the end screen
        // until that is over.
        ASSERT_TRUE(game.engine.RunUntil([&] { return !ui->SplashScreenRef()->IsShowing(); }, 10));
    }
}

// The ad service may report a rewarded video closed before its reward and then the reward: the
// offer comes back at the close, and the coins are paid once, by whichever path the player took.
TEST(EndScreenBonus, AnAdClosedBeforeItsRewardRestoresTheOfferAndTheScreenPaysOnce) {
    // Each row picks whether an ad can be shown and whether the player leaves with no thanks
    // before the reward arrives. Together they cover the bonus being paid late, refused after a
    // plain payout, and not on offer at all.
    struct Row { const char* what; bool available; bool noThanksFirst; };
    const Row rows[] = {{"the reward comes after the close", true, false},
                        {"no thanks, then the late reward", true, true},
                        {"no ad available, then no thanks", false, true}};
    // Here the test itself plays the ad service: it fires the listener's close and reward calls
    // when it wants them, which fixes their order. The simulated network used above gives no such
    // control.
    AdsTestGame t;
    ASSERT_TRUE(t.booted);
    ASSERT_TRUE(t.game.BootToMainAndLiftSplash());
    engine::Engine& engine = t.game.engine;
    UIManager* ui = UIManager::Instance();
    int resets = 0;
    GameManager::Instance()->OnReset.Subscribe(ui, [&] { ++resets; });
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        UserData::SetCurrentLevel(60);
        UserData::SetCoin(0);
        t.ads->rewardedAvailable = r.available;
        ui->ShowEndView(1);
        EndView* view = ui->EndView.Get();
        BonusRotator* needle = view->GetSettings()._bonusRotator.Get();
        ASSERT_TRUE(AwaitZone(engine, view, 3));
        // These counters run on through all rows, so each row compares against its own starting
        // values.
        const int shows = t.ads->rewardedShows, inters = t.ads->interShows, before = resets;
        ASSERT_TRUE(engine::UiControls::Tap("BtnBonus"));
        engine.RunFor(0.1);
        const int multiplier = needle->Bonus();
        EXPECT_EQ(multiplier, 3);
        // With no ad available the tap must not count as a show, and the view has to accept clicks
        // again straight away.
        EXPECT_EQ(t.ads->rewardedShows, shows + (r.available ? 1 : 0));
        if (r.available) {
            EXPECT_FALSE(view->IsEnableClick());
            // The close is reported first and on its own. The checks that follow see an offer that
            // is open again with nothing paid yet.
            t.ads->Reward(&QuillmoorSDK::RewardedListener::onClosed);
        }
        EXPECT_TRUE(view->IsEnableClick());
        EXPECT_EQ(UserData::Coin(), 0);
        // The multiplier was read right after the tap. Waiting for a different zone proves that
        // the needle moves again, and it also makes the payout check below tell the tapped zone
        // from the current one.
        EXPECT_TRUE(engine.RunUntil([&] { return needle->Bonus() != multiplier; }, 3)) << "the needle sweeps again";
        if (r.noThanksFirst) {
            ASSERT_TRUE(engine.RunUntil([&] { return view->GetSettings()._btnNoThanks->interactable; }, 4));
            ASSERT_TRUE(engine::UiControls::Tap("BtnNoThanks"));
            engine.RunFor(0.1);
            EXPECT_EQ(UserData::Coin(), 500);
        }
        // In the first row this reward pays 500 x 3 = 1500. In the second the plain 500 has
        // already been paid, so the late reward must leave the balance alone.
        if (r.available) t.ads->Reward(&QuillmoorSDK::RewardedListener::onRewarded, std::string("Reward"), 1);
        const int coins = r.noThanksFirst ? 500 : 500 * multiplier;   // the zone of the tap, not where the needle is now
        EXPECT_EQ(UserData::Coin(), coins);
        // Calling the handlers directly goes past the buttons, so it is the view that has to
        // refuse. The unchanged ad count and balance show that it did.
        view->OnClickBonus();   // paid: neither control takes another tap
        view->OnClickContinue();
        EXPECT_EQ(t.ads->rewardedShows, shows + (r.available ? 1 : 0));
        engine.RunFor(2.5);
        EXPECT_FALSE(view->gameObject()->activeSelf());
        EXPECT_EQ(UserData::Coin(), coins);
        EXPECT_EQ(resets, before + 1);
        // The interstitial count is compared only where the bonus was paid, because the rule of no
        // interstitial applies to a watched ad. After no thanks one may be shown.
        if (!r.noThanksFirst) {
            EXPECT_EQ(t.ads->interShows, inters);
        }
        ASSERT_TRUE(engine.RunUntil([&] { return !ui->SplashScreenRef()->IsShowing(); }, 10));
    }
    // The handler refers to a local counter, so it has to be removed before the test returns.
    GameManager::Instance()->OnReset.Unsubscribe(ui);
}

TEST_F(Screens, UnlockProgressFillsOneThirdPerLevelOfTheRange) {
    struct Row { int finished; const char* before; const char* after; bool caption; };
    // The range 4 to 6 has three levels. Finishing level 5 is the second of them, so the bar goes
    // from 1/3 to 2/3, shown as 33% and 67%. The caption appears only when the last level fills
    // it.
    const Row rows[] = {{4, "0%", "33%", false}, {5, "33%", "67%", false}, {6, "67%", "100%", true}};
    ui->ShowEndView(1);
    EndView* view = ui->EndView.Get();
    // The settings are copied, changed and handed back, so every reference the scene builder
    // filled in stays as it was and just the unlock table is replaced.
    EndView::Settings own = view->GetSettings();   // the screen as built, with an unlock table of the test's own
    own._unlockInfo = {UnlockInfo{nullptr, nullptr, 4, 6, "animal.cheetah"}};
    view->Configure(own);
    for (const Row& r : rows) {
        // The stored level is the one to play next, so it is one higher than the level just
        // finished.
        UserData::SetCurrentLevel(r.finished + 1);
        // Sets up the open view again without closing it. No reset takes place between the rows,
        // so there is no splash cover to wait for.
        view->SetupEndview(1);
        EXPECT_EQ(view->GetSettings()._percentText->text, r.before);
        // The sum is 4.05 s, enough for the progress to reach its final value. The bonus offer
        // must still be hidden then, and 2.1 s later it must be there.
        game.engine.RunFor(2 + 0.5 + 1 + 0.55);
        EXPECT_EQ(view->GetSettings()._percentText->text, r.after) << "finished level " << r.finished;
        EXPECT_EQ(view->GetSettings()._unlockText->gameObject()->activeSelf(), r.caption);
        if (r.caption) {
            EXPECT_FLOAT_EQ(view->GetSettings()._fillMaterial->GetFloat("_FillAmount"), 1.0f);
        }
        EXPECT_FALSE(view->GetSettings()._bonusGroup->gameObject()->activeSelf());   // the bonus comes after the hold
        game.engine.RunFor(2.1);
        EXPECT_TRUE(view->GetSettings()._bonusGroup->gameObject()->activeSelf());
    }
    // The last row unlocked the animal, so the caption holds its translated name, looked up from
    // the key in the table above.
    EXPECT_EQ(view->GetSettings()._unlockText->text, "猎豹已解锁!");
}

TEST_F(Screens, TheNeedleSetsTheZonesAsItSweepsAndStopsWhenAsked) {
    UserData::SetCurrentLevel(60);
    ui->ShowEndView(1);
    BonusRotator* needle = ui->EndView->GetSettings()._bonusRotator.Get();
    std::set<int> seen;
    // The zone is read after every frame, so a zone the needle crosses quickly is still recorded.
    // The set must hold all four multipliers and nothing else, such as a zero between zones.
    for (int i = 0; i < 170; ++i) {   // one whole sweep
        game.engine.Frame();
        seen.insert(needle->Bonus());
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
    needle->EnableAnimation(false);
    const int stopped = needle->Bonus();
    // Long enough for a moving needle to change zone, so an unchanged value means it has really
    // stopped. The label must agree with that value, as it is what the player sees.
    game.engine.RunFor(1.5);
    EXPECT_EQ(needle->Bonus(), stopped);
    EXPECT_EQ(needle->GetSettings()._textValue->text, fmt::format("x{}", stopped));
}

TEST_F(Screens, AnyRatingSetsIsRatedAndOnlyFiveStarsOpenTheStore) {
    for (int star = 0; star < 5; ++star) {
        // Cleared in every round, so the 1 found later comes from this star and not from the one
        // before.
        engine::PlayerPrefs::SetInt(Configs::IS_RATED, 0);
        ui->ShowRateView();
        game.engine.RunFor(0.5);
        RateView* view = ui->RateView.Get();
        const size_t urls = game.Platform().openedUrls.size();
        ASSERT_TRUE(engine::UiControls::Tap(fmt::format("BtnStar{}", star)));
        game.engine.RunFor(0.1);
        // The stars up to and including the tapped one light up: a tap on index 2 shows 0, 1 and
        // 2. This is checked soon after the tap, before the popup closes.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(view->GetSettings()._stars[static_cast<size_t>(k)]->activeSelf(), k <= star);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(Configs::IS_RATED, 0), 1);
        // Star indices start at 0, so 4 is the fifth star. The list of opened addresses grows over
        // the loop, which is why it is compared with its size before the tap.
        EXPECT_EQ(game.Platform().openedUrls.size(), urls + (star == 4 ? 1 : 0)) << "star " << star;
        game.engine.RunFor(0.5);
        EXPECT_FALSE(view->gameObject()->activeSelf());
    }
    UserData::SetCurrentLevel(7);
    ui->ShowRateView();
    game.engine.RunFor(0.5);
    // Closing without a rating stores the current level as the last one at which the player was
    // asked.
    ui->RateView->OnClickClose();
    EXPECT_EQ(UserData::LastRateLevel(), 7);
}

TEST_F(Screens, SettingsTogglesInvertTheirSettingAndSwapTheIcons) {
    struct Row { const char* control; const char* key; };
    const Row rows[] = {{"BtnMusic", Configs::IS_MUSIC}, {"BtnSound", Configs::IS_SOUND}, {"BtnVibrate", Configs::IS_VIBRATE}};
    ui->ShowSettingView();
    game.engine.RunFor(0.5);
    for (const Row& r : rows) {
        // The default of 1 covers a setting that was never stored: it counts as on.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(r.key, 1), 1);
        engine::GameObject* button = engine::UiControls::Find(r.control);
        ASSERT_NE(button, nullptr);
        // Each button carries both icons as children, and a toggle swaps which one is active. The
        // tap must change the stored value and the icons together.
        EXPECT_TRUE(button->transform()->Find("IconOn")->gameObject()->activeSelf());
        ASSERT_TRUE(engine::UiControls::Tap(r.control));
        game.engine.RunFor(0.1);
        EXPECT_EQ(engine::PlayerPrefs::GetInt(r.key, 1), 0) << r.control;
        EXPECT_FALSE(button->transform()->Find("IconOn")->gameObject()->activeSelf());
        EXPECT_TRUE(button->transform()->Find("IconOff")->gameObject()->activeSelf());
    }
    // The loop has left vibration off, so the next tap turns it on. Counting from here ignores any
    // vibration caused by the earlier taps.
    const size_t vibrations = game.Platform().vibrations.size();
    ASSERT_TRUE(engine::UiControls::Tap("BtnVibrate"));   // back on: felt at once
    game.engine.RunFor(0.1);
    EXPECT_EQ(game.Platform().vibrations.size(), vibrations + 1);
}

namespace {
// The control that a tap at the centre of `name` reaches first, or "" (for a button: itself, also
// when the hit lands on its icon or label).
std::string TopControlAt(const std::string& name) {
    engine::GameObject* control = engine::UiControls::Find(name);
    if (!control) return "";
    const auto hits = engine::EventSystem::Current().RaycastAll(
        engine::UiControls::ScreenPointOf(static_cast<const engine::RectTransform*>(control->transform())));
    if (hits.empty()) return "";
    // Walks from the topmost hit up through its parents to the nearest object whose name starts
    // with Btn. The search is limited to position 0, which makes it a prefix test.
    for (engine::Transform* t = hits.front().gameObject->transform(); t; t = t->Parent())
        if (t->gameObject()->Name().rfind("Btn", 0) == 0) return t->gameObject()->Name();
    // With no button above the hit, its own name is returned, so a plain panel covering the
    // control shows up in the failure message.
    return hits.front().gameObject->Name();
}
}  // namespace

TEST_F(Screens, TheZooTutorialLightsTheZooButtonAloneAndGivesItBackAfter) {
    ASSERT_TRUE(game.engine.RunUntil([&] { return Startable(); }, 10));   // the start screen has faded out
    game.engine.RunFor(0.5);
    // Marks the zoo as enabled before the start screen is set up again, so the zoo button belongs
    // to the screen when the tutorial asks for it.
    UserData::SetUniqueKey(Configs::ENABLED_ZOO);
    input->SetupStartGame();
    input->ShowTutorialZoo();
    game.engine.Frame();
    EXPECT_EQ(TopControlAt("BtnZoo"), "BtnZoo") << "the spotlight's button takes the tap";
    // The other buttons are still there but lie beneath the dimming control, so a tap at their
    // place reaches that one and ends the tutorial.
    for (const char* dimmed : {"BtnPet", "BtnSetting"}) EXPECT_EQ(TopControlAt(dimmed), "BtnHideTutorialZoo") << dimmed << " is lit too";
    // The group the button normally belongs to. The tutorial moves the button to another parent to
    // lift it above the dimming, and both ways out of the tutorial must bring it back here.
    engine::Transform* home = input->GetSettings()._startGroup->transform();
    EXPECT_NE(input->GetSettings()._btnZoo->transform()->Parent(), home);

    input->HideTutorialZoo();   // the start screen follows
    EXPECT_EQ(input->GetSettings()._btnZoo->transform()->Parent(), home);
    ASSERT_TRUE(game.engine.RunUntil([&] { return Startable(); }, 10));
    game.engine.RunFor(0.5);
    // With the tutorial gone, each button must again be the first thing hit at its own centre, so
    // nothing of the dimming is left over them.
    for (const char* control : {"BtnZoo", "BtnPet", "BtnSetting"}) EXPECT_EQ(TopControlAt(control), control);
    // A level load while the tutorial shows puts the button back as well.
    input->ShowTutorialZoo();
    // The tutorial is not hidden first: setting up the start screen has to return the button by
    // itself.
    input->SetupStartGame();
    EXPECT_EQ(input->GetSettings()._btnZoo->transform()->Parent(), home);
}

TEST_F(Screens, ThePointingHandLeavesWithTheFinishAndStaysAwayUntilTheNextLevel) {
    input->ShowTutorialHand(1);
    EXPECT_TRUE(input->GetSettings()._tutorialHand->activeSelf());
    // The finish arrives as an event, and the hand must be gone as soon as the call returns,
    // without a frame in between.
    GameManager::Instance()->EmitEvent(Configs::EVEN_TYPE::WIN);
    EXPECT_FALSE(input->GetSettings()._tutorialHand->activeSelf()) << "it would show dimmed under the end screen";
    input->ShowTutorialHand(2);   // the assist, seeing the racer stand at the line
    EXPECT_FALSE(input->GetSettings()._tutorialHand->activeSelf());
    // Setting up the next level lifts the block, and the same request that was ignored after the
    // finish shows the hand again.
    input->SetupStartGame();
    input->ShowTutorialHand(1);
    EXPECT_TRUE(input->GetSettings()._tutorialHand->activeSelf());
}
