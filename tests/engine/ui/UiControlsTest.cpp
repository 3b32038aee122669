// Named controls: finding the visible control by name and tapping it through real hit-testing,
// so a covered control is not clicked and the tap reports what it hit instead.
#include "UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RawImage.h"

using namespace uitest;

namespace {

// Checks that a tap by name behaves like a finger on the screen. UiControls::Tap looks the control
// up, tests what lies at its screen point and reports at once, while the press and release arrive
// in later frames, so a test must run the engine before it counts clicks. PressLog sits beside the
// Button on the same object and notes the frame of each press and release, which the click counter
// alone could not show.
struct PressLog : Component, PointerDownHandler, PointerUpHandler {
    std::vector<long> downs, ups;   // frame numbers
    void OnPointerDown(const PointerEventData&) override { downs.push_back(Time::FrameCount()); }
    void OnPointerUp(const PointerEventData&) override { ups.push_back(Time::FrameCount()); }
};

class UiControlsTest : public UiTest {};

}  // namespace

TEST_F(UiControlsTest, TapPressesOnTheNextFrameAndReleasesOnTheOneAfter) {
    int clicks = 0;
    Button* start = MakeButton(nullptr, "BtnStart", {100, -300}, {300, 120}, &clicks);
    auto* log = start->gameObject()->AddComponent<PressLog>();

    const TapResult tap = UiControls::Tap("BtnStart");
    ASSERT_TRUE(tap) << tap.error;
    EXPECT_EQ(tap.hitObject, "BtnStart");
    // The canvas point (100, -300) is the pixel (640, 1260), as screen y runs downwards.
    EXPECT_EQ(tap.screenPoint, Screen({100, -300}));
    // Read before any frame runs, so the press is due at now + 1 and the release, which makes the
    // click, at now + 2.
    const long now = Time::FrameCount();
    engine.Frame();
    EXPECT_EQ(log->downs, std::vector<long>{now + 1});
    EXPECT_TRUE(log->ups.empty());
    EXPECT_EQ(clicks, 0);
    engine.Frame();
    EXPECT_EQ(log->ups, std::vector<long>{now + 2});
    EXPECT_EQ(clicks, 1);

    // Two taps asked for in the same frame run one after the other, each a whole click.
    int zooClicks = 0;
    MakeButton(nullptr, "BtnZoo", {-300, 300}, {120, 120}, &zooClicks);
    EXPECT_TRUE(UiControls::Tap("BtnZoo"));
    EXPECT_TRUE(UiControls::Tap("BtnStart"));
    // The time has to cover at least four frames, a press and a release for each of the two queued
    // taps.
    engine.RunFor(0.1);
    EXPECT_EQ(zooClicks, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log->downs.back(), log->ups.back() - 1);
}

TEST_F(UiControlsTest, ACoveredControlIsNotClickedAndTheTapNamesTheCover) {
    int clicks = 0;
    MakeButton(nullptr, "BtnStart", {0, 0}, {300, 120}, &clicks);
    // Sort order 100 puts this canvas above the shared one, which has order 0.
    Canvas* splashCanvas = MakeCanvas("SplashCanvas", 100);
    auto* splash = GameObject::Create("SplashImage", splashCanvas->transform(), true);
    Rect(splash)->Stretch();
    splash->AddComponent<RawImage>();

    const TapResult tap = UiControls::Tap("BtnStart");
    EXPECT_TRUE(tap.found);
    EXPECT_FALSE(tap.reachesControl);
    // A result converts to true only if the tap got through; being found is not enough.
    EXPECT_FALSE(tap);
    EXPECT_EQ(tap.hitObject, "SplashImage");
    EXPECT_NE(tap.error.find("covered by \"SplashImage\""), std::string::npos) << tap.error;
    // Frames are run after the refused tap to show that it queued no press.
    engine.RunFor(0.1);
    EXPECT_EQ(clicks, 0);

    splash->SetActive(false);   // the cover lifts: now the same tap lands
    EXPECT_TRUE(UiControls::Tap("BtnStart"));
    engine.RunFor(0.1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiControlsTest, FindSeesOnlyActiveVisibleControlsAndPrefersTheTopmost) {
    MakeButton(nullptr, "BtnZoo", {-300, 0}, {100, 100}, nullptr);
    Button* hidden = MakeButton(nullptr, "BtnHidden", {0, 0}, {100, 100}, nullptr);
    hidden->gameObject()->SetActive(false);
    Image* faded = MakeImage(nullptr, "FadedPanel", {0, 300}, {400, 200});
    // The zero alpha is set on the parent, so BtnFaded must be ruled out through its ancestors;
    // BtnPopup likewise through its parent's zero scale.
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    MakeButton(faded->transform(), "BtnFaded", {0, 0}, {100, 100}, nullptr);
    Image* popped = MakeImage(nullptr, "ClosedPopup", {0, -300}, {400, 200});
    Rect(popped)->SetLocalScale({0, 0, 1});
    MakeButton(popped->transform(), "BtnPopup", {0, 0}, {100, 100}, nullptr);
    MakeImage(nullptr, "Decoration", {300, 0}, {100, 100});   // an image is not a control

    EXPECT_NE(UiControls::Find("BtnZoo"), nullptr);
    for (const char* name : {"BtnHidden", "BtnFaded", "BtnPopup", "Decoration", "Nope"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(UiControls::Find(name), nullptr);
    }
    EXPECT_EQ(UiControls::VisibleControls(), std::vector<std::string>{"BtnZoo"});
    const TapResult missing = UiControls::Tap("BtnHidden");
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.error, "no active, visible control named \"BtnHidden\" (visible: BtnZoo)");

    // Two open popups with the same close button: the one in front is meant.
    Image* back = MakeImage(nullptr, "PopupBack", {0, 0}, {500, 500});
    MakeButton(back->transform(), "BtnClose", {0, 0}, {80, 80}, nullptr);
    Image* front = MakeImage(nullptr, "PopupFront", {0, 0}, {500, 500});
    // The two close buttons do not overlap, spanning -40..40 and 60..140 in x, so the choice has
    // to come from stacking order: PopupFront is the later sibling.
    Button* frontClose = MakeButton(front->transform(), "BtnClose", {100, 0}, {80, 80}, nullptr);
    EXPECT_EQ(UiControls::Find("BtnClose"), frontClose->gameObject());
}
