// Controls that follow a dragging finger: the floating joystick (appears where pressed, direction
// of length at most 1, hidden and zero on release) and the scroll view (clamped to its content).
#include "UiTestScene.h"

#include <fmt/format.h>

#include "engine/ui/Joystick.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace uitest;

namespace {

class JoystickScrollTest : public UiTest {
protected:
    void ExpectVec(glm::vec2 actual, glm::vec2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    }
};

}  // namespace

TEST_F(JoystickScrollTest, TheJoystickAppearsUnderTheFingerAndReportsAClampedDirection) {
    Image* area = MakeImage(nullptr, "JoystickArea", {0, -400}, {1080, 1000});
    area->color.a = 0;
    auto* stick = area->gameObject()->AddComponent<Joystick>();
    Image* bg = MakeImage(area->transform(), "Background", {0, 0}, {200, 200});
    bg->raycastTarget = false;
    Image* knob = MakeImage(bg->transform(), "Handle", {0, 0}, {80, 80});
    knob->raycastTarget = false;
    stick->background = Rect(bg);
    stick->handle = Rect(knob);
    std::vector<std::string> events;
    stick->OnPressed.Subscribe(this, [&] { events.push_back("pressed"); });
    stick->OnDragged.Subscribe(this, [&](glm::vec2 d) { events.push_back(fmt::format("drag {:.2f},{:.2f}", d.x, d.y)); });
    stick->OnReleased.Subscribe(this, [&] { events.push_back("released"); });
    engine.Frame();
    EXPECT_FALSE(bg->gameObject()->activeSelf());   // hidden until pressed

    const glm::vec2 press = Screen({200, -300});
    Down(press);
    EXPECT_TRUE(bg->gameObject()->activeSelf());
    ExpectVec(UiControls::ScreenPointOf(Rect(bg)), press);
    ExpectVec(stick->Direction(), {0, 0});

    MoveTo(press + glm::vec2(50, 0));   // half the 100-unit range to the right
    ExpectVec(stick->Direction(), {0.5f, 0});
    MoveTo(press + glm::vec2(300, -400));   // far up-right: clamped to length 1
    ExpectVec(stick->Direction(), {0.6f, 0.8f});
    EXPECT_NEAR(stick->Horizontal(), 0.6f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.8f, 1e-4f);
    ExpectVec(Rect(knob)->anchoredPosition, {60, 80});   // the handle stays on the rim

    Up(press + glm::vec2(300, -400));
    EXPECT_FALSE(bg->gameObject()->activeSelf());
    ExpectVec(stick->Direction(), {0, 0});
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "drag 0.50,0.00", "drag 0.60,0.80", "released"}));

    // Hidden mid-drag, it lets go rather than steering on by itself.
    Down(press);
    MoveTo(press + glm::vec2(0, 80));
    area->gameObject()->SetActive(false);
    EXPECT_FALSE(stick->IsPressed());
    ExpectVec(stick->Direction(), {0, 0});
}

TEST_F(JoystickScrollTest, ScrollingIsClampedToTheContentAndReportedAsANormalizedPosition) {
    Image* view = MakeImage(nullptr, "PetList", {0, 0}, {400, 400});
    view->gameObject()->AddComponent<RectMask>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = GameObject::Create("Content", view->transform(), true);
    Rect(content)->anchorMin = {0, 1};
    Rect(content)->anchorMax = {1, 1};
    Rect(content)->pivot = {0.5f, 1};
    Rect(content)->sizeDelta = {0, 1200};   // 800 units more than the view
    scroll->content = Rect(content);
    scroll->horizontal = false;
    engine.Frame();
    ExpectVec(scroll->NormalizedPosition(), {0, 1});   // at the top

    const glm::vec2 start = Screen({0, -150});
    Down(start);
    MoveTo(start + glm::vec2(40, -300));   // up by 300 (sideways ignored)
    EXPECT_NEAR(Rect(content)->anchoredPosition.y, 300, 1e-3f);
    EXPECT_NEAR(Rect(content)->anchoredPosition.x, 0, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0.625f, 1e-4f);
    MoveTo(start + glm::vec2(0, -2000));   // far past the bottom of the list
    EXPECT_NEAR(Rect(content)->anchoredPosition.y, 800, 1e-3f);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 0, 1e-4f);
    MoveTo(start + glm::vec2(0, 2000));    // and past the top
    EXPECT_NEAR(Rect(content)->anchoredPosition.y, 0, 1e-3f);
    MoveTo(start + glm::vec2(0, -100));    // the content follows the finger again at once
    EXPECT_NEAR(Rect(content)->anchoredPosition.y, 100, 1e-3f);
    Up(start + glm::vec2(0, -100));

    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_NEAR(Rect(content)->anchoredPosition.y, 400, 1e-3f);

    Rect(content)->sizeDelta = {0, 300};   // rows removed: shorter than the view, pinned to the top
    engine.Frame();
    EXPECT_NEAR(Rect(content)->anchoredPosition.y, 0, 1e-3f);
}
