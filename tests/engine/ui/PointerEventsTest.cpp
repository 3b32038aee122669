// Delivery of pointer events: button clicks need a down and an up on the same interactable
// button; handlers implemented by any component get down/up/enter/exit/drag from the first object
// walking up from the hit; a drag taken by a scroll view cancels the click it started on.
#include "UiTestScene.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

using namespace uitest;

namespace {

// A game-style control that reacts to the raw pointer (the hold button works like this).
struct PointerRecorder : Component, PointerDownHandler, PointerUpHandler, PointerEnterHandler, PointerExitHandler {
    std::vector<std::string>* log = nullptr;
    std::string id;
    void OnPointerDown(const PointerEventData&) override { log->push_back(id + ".down"); }
    void OnPointerUp(const PointerEventData& d) override {
        log->push_back(id + ".up" + (d.hitObject ? "@" + d.hitObject->Name() : "@none"));
    }
    void OnPointerEnter(const PointerEventData&) override { log->push_back(id + ".enter"); }
    void OnPointerExit(const PointerEventData&) override { log->push_back(id + ".exit"); }
};

class PointerEventsTest : public UiTest {};

}  // namespace

TEST_F(PointerEventsTest, AClickNeedsDownAndUpOnTheSameInteractableButton) {
    int a = 0, b = 0;
    Button* buttonA = MakeButton(nullptr, "BtnA", {-200, 0}, {150, 150}, &a);
    MakeButton(nullptr, "BtnB", {200, 0}, {150, 150}, &b);
    const glm::vec2 onA = Screen({-200, 0}), onB = Screen({200, 0}), nowhere = Screen({0, 500});

    Down(onA);
    EXPECT_EQ(a, 0);   // nothing on the down alone
    EXPECT_TRUE(buttonA->IsPressed());
    Up(onA);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(buttonA->IsPressed());

    Down(onA);
    Up(onB);   // slid across to the other button
    Down(onB);
    Up(nowhere);   // lifted off
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    Down(onA);
    MoveTo(nowhere);
    MoveTo(onA);   // came back before lifting
    Up(onA);
    EXPECT_EQ(a, 2);

    // Down and up delivered in one frame (a fast tap) still click.
    engine.GetInput().QueuePointer({PointerPhase::Down, onB, 0});
    engine.GetInput().QueuePointer({PointerPhase::Up, onB, 0});
    engine.Frame();
    EXPECT_EQ(b, 1);
}

TEST_F(PointerEventsTest, ButtonsThatAreNotInteractableAtDownOrUpDoNotClick) {
    int clicks = 0;
    Image* panel = MakeImage(nullptr, "Panel", {0, 0}, {400, 400});
    Button* button = MakeButton(panel->transform(), "Btn", {0, 0}, {100, 100}, &clicks);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    const glm::vec2 on = Screen({0, 0});

    button->interactable = false;
    Click(on);
    EXPECT_EQ(clicks, 0);

    button->interactable = true;
    group->interactable = false;   // the HUD's group switched off
    EXPECT_FALSE(button->IsInteractable());
    Click(on);
    EXPECT_EQ(clicks, 0);

    group->interactable = true;
    Down(on);
    button->interactable = false;   // locked while the finger is down (anti-spam)
    Up(on);
    Down(on);
    button->interactable = true;    // unlocked mid-press: the press began locked
    Up(on);
    EXPECT_EQ(clicks, 0);

    button->SetEnabled(false);
    Click(on);
    EXPECT_EQ(clicks, 0);
    button->SetEnabled(true);
    Click(on);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, EventsGoToTheFirstHandlerWalkingUpFromTheHit) {
    std::vector<std::string> log;
    Image* outer = MakeImage(nullptr, "Outer", {0, 0}, {400, 400});
    auto* outerRec = outer->gameObject()->AddComponent<PointerRecorder>();
    outerRec->log = &log;
    outerRec->id = "outer";
    Image* hold = MakeImage(outer->transform(), "Hold", {0, 0}, {100, 100});
    auto* holdRec = hold->gameObject()->AddComponent<PointerRecorder>();
    holdRec->log = &log;
    holdRec->id = "hold";
    // A caption that catches hits belongs to the control it sits on.
    auto* caption = GameObject::Create("Caption", hold->transform(), true)->AddComponent<Text>();
    caption->raycastTarget = true;
    Rect(caption)->sizeDelta = {60, 30};

    Down(Screen({0, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"outer.enter", "hold.enter", "hold.down"}));
    log.clear();
    MoveTo(Screen({150, 0}));   // off the hold button, still over the outer panel
    Up(Screen({150, 0}));       // the up goes to the object that got the down
    EXPECT_EQ(log, (std::vector<std::string>{"hold.exit", "hold.up@Outer", "outer.exit"}));
    log.clear();

    Down(Screen({150, 0}));
    Up(Screen({150, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"outer.enter", "outer.down", "outer.up@Outer", "outer.exit"}));
}

TEST_F(PointerEventsTest, DraggingAScrollViewFromAButtonScrollsAndDoesNotClick) {
    auto* view = MakeImage(nullptr, "View", {0, 0}, {400, 400})->gameObject();
    auto* scroll = view->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", view->transform(), true);
    Rect(content)->anchorMin = {0, 1};
    Rect(content)->anchorMax = {1, 1};
    Rect(content)->pivot = {0.5f, 1};
    Rect(content)->sizeDelta = {0, 1200};
    scroll->content = Rect(content);
    scroll->horizontal = false;
    int clicks = 0;
    MakeButton(content->transform(), "Row", {0, -100}, {300, 100}, &clicks);
    Rect(content->transform()->GetChild(0)->gameObject())->anchorMin = {0.5f, 1};
    Rect(content->transform()->GetChild(0)->gameObject())->anchorMax = {0.5f, 1};
    const glm::vec2 row = Screen({0, 100});

    Down(row);
    MoveTo(row + glm::vec2(0, -5));   // under the drag threshold: still a tap
    Up(row + glm::vec2(0, -5));
    EXPECT_EQ(clicks, 1);

    Down(row);
    MoveTo(row + glm::vec2(0, -150));   // finger up the screen: the list scrolls up
    EXPECT_TRUE(scroll->IsDragging());
    Up(row + glm::vec2(0, -150));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(scroll->IsDragging());
    EXPECT_NEAR(Rect(content)->anchoredPosition.y, 150, 1e-3f);
}

TEST_F(PointerEventsTest, AControlDestroyedOrHiddenMidPressGetsNothingMore) {
    int clicks = 0;
    Button* button = MakeButton(nullptr, "Btn", {0, 0}, {100, 100}, &clicks);
    Down(Screen({0, 0}));
    Destroy(button->gameObject());
    engine.Frame();
    Up(Screen({0, 0}));   // no crash, no click
    EXPECT_EQ(clicks, 0);

    Button* other = MakeButton(nullptr, "Other", {0, 0}, {100, 100}, &clicks);
    Down(Screen({0, 0}));
    other->gameObject()->SetActive(false);
    other->gameObject()->SetActive(true);   // hidden and shown again while the finger was down
    Up(Screen({0, 0}));
    EXPECT_EQ(clicks, 0);
}
