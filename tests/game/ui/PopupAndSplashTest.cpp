// The popup base (click gating, pause, reuse), toasts, the splash cover and the small widgets.
#include <gtest/gtest.h>

#include "../GameTestScene.h"
#include "boot/ScriptHooks.h"
#include "boot/ScriptRunner.h"
#include "boot/ZooScriptHooks.h"
#include "core/UserData.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControls.h"
#include "scenes/UiBuild.h"
#include "ui/AnimateButton.h"
#include "ui/LoadingText.h"
#include "ui/Popup.h"
#include "ui/RateView.h"
#include "ui/SplashScreen.h"
#include "ui/UIManager.h"
#include "ui/UIScaler.h"

namespace {
// Starts each test on the main scene with the splash cover already lifted. A failed ASSERT in
// SetUp makes the test framework skip the test body, so the tests can use the UI manager without
// checking it again.
struct BootedGame : ::testing::Test {
    GameTestScene game;
    UIManager* ui = nullptr;
    void SetUp() override {
        ASSERT_TRUE(game.BootToMainAndLiftSplash());
        ui = UIManager::Instance();
        ASSERT_NE(ui, nullptr);
    }
};
}  // namespace

TEST_F(BootedGame, PausingPopupGatesClicksDuringItsPopInAndResumesTimeOnClose) {
    ui->ShowSettingView();
    Popup* view = ui->SettingView.Get();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);   // paused from activation
    EXPECT_FALSE(view->IsAllowClick);
    view->OnClickHide(false);                            // during the 0.4 s pop-in: ignored
    // The two runs add up to 0.5 s: at 0.2 s the pop-in is still going and the first close must
    // have had no effect, at 0.5 s it has ended and clicks are accepted.
    game.engine.RunFor(0.2);
    EXPECT_TRUE(view->gameObject()->activeSelf());
    game.engine.RunFor(0.3);                             // pop-in over (unscaled, while paused)
    EXPECT_TRUE(view->IsAllowClick);
    view->OnClickHide(false);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1.0f);   // before the closing animation
    game.engine.RunFor(0.5);
    EXPECT_FALSE(view->gameObject()->activeSelf());
    ui->ShowSettingView();
    EXPECT_EQ(ui->SettingView.Get(), view);             // the cached instance is reused
    // A reopened popup becomes the last child of its parent, even if other views were added or
    // shown in the meantime.
    EXPECT_EQ(view->transform()->GetSiblingIndex(), view->transform()->Parent()->ChildCount() - 1);
}

TEST_F(BootedGame, TapsOnTheCloseControlGoThroughOnlyWhenThePopupAcceptsClicks) {
    ui->ShowSettingView();
    game.engine.RunFor(0.15);                                    // mid pop-in: the window is growing
    // Tap returns true although the popup stays open: the result says that the control was
    // reached, not that the popup acted on it.
    EXPECT_TRUE(engine::UiControls::Tap("BtnClose"));
    game.engine.RunFor(0.1);
    EXPECT_TRUE(ui->SettingView->gameObject()->activeSelf());   // ignored during the pop-in
    game.engine.RunFor(0.5);
    EXPECT_TRUE(engine::UiControls::Tap("BtnClose"));
    game.engine.RunFor(0.6);
    EXPECT_FALSE(ui->SettingView->gameObject()->activeSelf());
}

TEST_F(BootedGame, ToastsWithinSixTenthsOfASecondAreDropped) {
    // Toasts are counted as children of the overlay, so the count covers both their creation and
    // their removal.
    auto countToasts = [&] { return ui->GetSettings()._overLay->ChildCount(); };
    ui->ShowToast("No Ads Available!");
    ui->ShowToast("second");
    game.engine.Frame();
    EXPECT_EQ(countToasts(), 1);
    game.engine.RunFor(0.6);
    ui->ShowToast("third");
    game.engine.Frame();
    EXPECT_EQ(countToasts(), 2);
    // The third toast is the younger one, and 3.2 s is enough for it to go. The first is older by
    // 0.6 s and has gone before it.
    game.engine.RunFor(3.2);   // each toast removes itself 3.1 s after it appeared
    EXPECT_EQ(countToasts(), 0);
}

TEST_F(BootedGame, SplashCallbacksAndTheLookCycle) {
    SplashScreen* splash = ui->SplashScreenRef();
    ASSERT_FALSE(splash->IsShowing());
    bool ran = false;
    splash->ShowSplashScreen(false, [&] { ran = true; });   // already clear: at once, no wipe
    EXPECT_TRUE(ran);
    std::vector<int> looks;
    for (int i = 0; i < 4; ++i) {
        // A callback that never runs leaves -1 here, which then fails the one second check below.
        double coveredAt = -1;
        const double asked = engine::Time::RealtimeSinceStartup();
        splash->ShowSplashScreen(true, [&] { coveredAt = engine::Time::RealtimeSinceStartup(); });
        EXPECT_TRUE(splash->IsShowing());
        // Covering takes 1 s and so does not finish before this run ends. The look is read while
        // the screen is fully covered, before the uncover below moves on to the next one.
        game.engine.RunFor(1.1);
        EXPECT_NEAR(coveredAt - asked, 1.0, 0.05);
        looks.push_back(splash->CurrentSplashIndex());
        splash->ShowSplashScreen(false, {});
        game.engine.RunFor(1.1);
        EXPECT_FALSE(splash->IsShowing());
    }
    // There are three looks, and the index returns to 0 after 2. The fourth round shows that the
    // cycle goes on from there.
    EXPECT_EQ(looks, (std::vector<int>{1, 2, 0, 1}));   // each uncover prepares the next look
}

TEST_F(BootedGame, LoadingTextCyclesFourCaptionsAQuarterSecondEach) {
    engine::GameObject* go = engine::GameObject::Create("Caption", ui->transform(), true);
    auto* text = go->AddComponent<engine::Text>();
    go->AddComponent<LoadingText>();
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        // The caption is read before time advances, so the samples fall at 0, 0.25, 0.5, 0.75 and
        // 1.0 s. The fifth shows the wrap back to the caption without dots.
        seen.push_back(text->text);
        game.engine.RunFor(0.25);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"加载中", "加载中.", "加载中..", "加载中...", "加载中"}));
}

TEST_F(BootedGame, AnimateButtonSquashesAroundItsRestingScaleWithItsOwnLock) {
    engine::GameObject* go = engine::GameObject::Create("Btn", ui->transform(), true);
    // A resting scale other than 1 shows that the squash is measured from the object's own scale:
    // 0.6 is 0.2 below it and 1.0 is 0.2 above it.
    go->transform()->SetLocalScale(glm::vec3(0.8f));
    auto* anim = go->AddComponent<AnimateButton>();
    // The lock runs for 0.5 s from the ScaleIn at 0 s. The ScaleOut at 0.25 s falls inside it and
    // is dropped, the press at 0.3 s works regardless, and the ScaleOut at 0.9 s is accepted.
    anim->Configure({._spamDuration = 0.5f});
    anim->ScaleIn();
    game.engine.RunFor(0.05);
    EXPECT_NEAR(go->transform()->LocalScale().x, 0.6f, 0.01f);
    game.engine.RunFor(0.2);
    EXPECT_NEAR(go->transform()->LocalScale().x, 0.8f, 0.01f);
    anim->ScaleOut();   // within the lock: ignored
    game.engine.RunFor(0.05);
    EXPECT_NEAR(go->transform()->LocalScale().x, 0.8f, 0.01f);
    anim->OnPress(true);   // not subject to the lock
    game.engine.RunFor(0.1);
    EXPECT_NEAR(go->transform()->LocalScale().x, 0.6f, 0.01f);
    game.engine.RunFor(0.5);
    anim->ScaleOut();
    game.engine.RunFor(0.05);
    EXPECT_NEAR(go->transform()->LocalScale().x, 1.0f, 0.01f);
}

TEST(UIScalerTest, TallScreensMatchWidthOthersHeight) {
    struct Row { int w, h; float match; };
    // Width divided by height gives 0.5625, 0.75 and about 0.588. The first matches width and the
    // other two match height, so the last row pins the limit close above 9:16.
    for (const Row r : {Row{1080, 1920, 0}, Row{1536, 2048, 1}, Row{1000, 1700, 1}}) {
        engine::Engine engine;
        // The size has to be set before the canvas is built, as the match value is read straight
        // afterwards without running a frame.
        static_cast<engine::HeadlessPlatform&>(engine.GetPlatform()).screenSize = {r.w, r.h};
        engine::Canvas* canvas = UiBuild::ScreenCanvas("Canvas");
        EXPECT_FLOAT_EQ(canvas->matchWidthOrHeight, r.match) << r.w << "x" << r.h;
    }
}

TEST(RatingPrompt, OpensOnlyOnceTheLoadingCoverHasLifted) {
    // Level 5 is the first at which the default remote values ask for a rating.
    GameTestScene game(false);
    // The level is stored before the first scene loads, so the whole boot already sees a player
    // who is due for the rating prompt. The booted fixture would be too late for that.
    UserData::SetCurrentLevel(5);
    ScriptHooks::Register();
    ZooScriptHooks::Register();
    game.engine.Scenes().LoadScene(0);
    ASSERT_TRUE(game.BootToMain());
    UIManager* ui = UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(game.engine.RunUntil([ui] { return ui->RateView && ui->RateView->gameObject()->activeInHierarchy(); }, 20));
    // The wait above stops as soon as the popup is active, so this reads the cover at the moment
    // of opening and not some time later.
    EXPECT_FLOAT_EQ(ui->SplashScreenRef()->Percent(), 0.0f) << "the popup appeared while the cover was still (partly) on screen";

    // As a script sees it: the moment the popup is open, the scene is up.
    ScriptRunner runner;
    std::string error;
    // The second wait has a limit of 0, so it passes only if the main scene already counts as up
    // when the popup wait ends.
    ASSERT_TRUE(runner.Load("wait-for popup RateView 5\nwait-for scene main 0\nquit\n", error)) << error;
    while (runner.Step()) game.engine.Frame();
    EXPECT_FALSE(runner.Failed()) << runner.Error();
}
