// The zoo's screen: the coin (banana) counter, the back and settings buttons, the enclosure info
// panel, the feed / close-up / back-from-close-up buttons, the floating joystick over the whole
// screen (under everything else, so buttons take their taps) and the first-visit movement hint.
#include <fmt/format.h>

#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuild.h"
#include "scenes/ZooSceneParts.h"
#include "ui/ToastBanana.h"
#include "ui/UIManager.h"
#include "zoo/FacesCamera.h"
#include "zoo/ZooInfoPanel.h"
#include "zoo/ZooManager.h"
#include "zoo/ZooPlayer.h"
#include "zoo/ZooStickInput.h"

namespace ZooSceneParts {

namespace {

const glm::vec4 WHITE{1, 1, 1, 1};
// Colours are RGBA in 0..1. WHITE serves as the neutral tint for art that brings its own colours;
// the others colour text.
const glm::vec4 INK{0.27f, 0.2f, 0.4f, 1};
const glm::vec4 GOLD{1, 0.84f, 0.2f, 1};
const glm::vec4 GREEN{0.2f, 0.62f, 0.25f, 1};
const glm::vec4 GREY{0.45f, 0.42f, 0.5f, 1};

using Handler = void (ZooManager::*)();

// Makes a button that calls a ZooManager method. `handler` must be the name of `fn`, as nothing
// checks that they match: "OnClickBack" is registered as "ZooManager.OnClickBack", whatever `fn`
// points to.
engine::Button* ZooButton(const std::string& name, engine::Transform* parent, ZooManager* zoo, const char* handler, Handler fn,
                          const char* art, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    // The click can come long after this call, so the lambda holds a Ref by value and tests it
    // each time; once the manager is gone, a click does nothing.
    engine::Ref<ZooManager> z(zoo);
    return UiBuild::Button(name, parent, std::string("ZooManager.") + handler, [z, fn] { if (z) (z.Get()->*fn)(); }, WHITE, size, position,
                           anchor, UiBuild::Art(art));
}

// Turns off tap handling and returns the same image, so it can wrap a creation call.
engine::Image* Plain(engine::Image* image) {
    image->raycastTarget = false;
    return image;
}

engine::Joystick* BuildJoystick(engine::Transform* hud) {
    // Fully transparent but still a raycast target, which is why it is not wrapped in Plain: this
    // area receives the touches for the stick.
    engine::Image* area = UiBuild::Image("Joystick", hud, {1, 1, 1, 0}, {1080, 1920});
    // Replaces the fixed size, so the touch area also covers screens that are not 9:16.
    area->rectTransform()->Stretch();
    auto* stick = area->gameObject()->AddComponent<engine::Joystick>();
    // The ring and the knob ignore touches, so a finger landing on them still reaches the area
    // that holds the Joystick. The knob is a child of the ring and moves along with it.
    engine::Image* bg = Plain(UiBuild::Image("JoystickBg", area->transform(), {1, 1, 1, 0.85f}, {300, 300}, {0, 0}, {0.5f, 0.5f},
                                             UiBuild::Art("joystick_bg")));
    engine::Image* knob = Plain(UiBuild::Image("JoystickKnob", bg->transform(), WHITE, {150, 150}, {0, 0}, {0.5f, 0.5f},
                                               UiBuild::Art("joystick_knob")));
    stick->background = engine::Ref<engine::RectTransform>(bg->rectTransform());
    stick->handle = engine::Ref<engine::RectTransform>(knob->rectTransform());
    stick->handleRange = 110;
    stick->deadZone = 0.1f;
    return stick;
}

ZooInfoPanel* BuildInfoPanel(engine::Transform* hud) {
    // Hangs from the top edge with its centre 500 units down, so it spans 280 to 720 and clears
    // the coin bar, which ends at 170. Its image lets touches through to the joystick area.
    engine::Image* window = Plain(UiBuild::Image("InfoPanel", hud, WHITE, {940, 440}, {0, -500}, {0.5f, 1}, UiBuild::Art("panel")));
    auto* panel = window->gameObject()->AddComponent<ZooInfoPanel>();
    ZooInfoPanel::Settings settings;
    engine::Transform* t = window->transform();
    // The window has two columns: the frame covers x -440 to -140, and the 520-wide texts centred
    // at 150 cover -110 to 410, inside the window's half width of 470.
    engine::Image* frame = Plain(UiBuild::Image("PreviewFrame", t, WHITE, {300, 300}, {-290, 0}, {0.5f, 0.5f}, UiBuild::Art("button_animal")));
    engine::Image* preview = Plain(UiBuild::Image("Preview", frame->transform(), WHITE, {256, 256}, {0, 8}));
    settings._imgPreview = engine::Ref<engine::Image>(preview);
    settings._txtName = UiBuild::Caption("TxtName", t, "", 72, {520, 100}, {150, 140});
    engine::Text* level = UiBuild::Text("TxtLevel", t, "", 48, INK, {520, 70}, {150, 60});
    settings._txtLevel = engine::Ref<engine::Text>(level);
    engine::Image* barBg = Plain(UiBuild::Image("ProgressBg", t, WHITE, {480, 52}, {150, -8}, {0.5f, 0.5f}, UiBuild::Art("progress_bar_bg")));
    engine::Image* fill = Plain(UiBuild::Image("Progress", barBg->transform(), WHITE, {480, 52}, {0, 0}, {0.5f, 0.5f},
                                               UiBuild::Art("progress_bar_fill")));
    // Must come after the Image call, which may have chosen Sliced for bordered art. Filled shows
    // a part of the picture, here growing from the left; the equal size and centred position make
    // a full bar cover its background exactly.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillOrigin = engine::Image::ORIGIN_LEFT;
    settings._progress = engine::Ref<engine::Image>(fill);
    UiBuild::Icon("Bolt", t, "icon_boost", {64, 64}, {-70, -84});
    settings._txtStats = UiBuild::Text("TxtStats", t, "", 50, GREEN, {460, 70}, {180, -84});
    settings._txtInfoNext = UiBuild::Text("TxtInfoNext", t, "", 40, GREY, {520, 60}, {150, -150});
    // Comes last, once the settings hold every widget created above.
    panel->Configure(settings);
    return panel;
}

// The world-space "+100" that rises over a fed enclosure.
engine::GameObject* BuildBananaToast(engine::Transform* parent) {
    // The `true` makes the transform a RectTransform, which the cast below relies on.
    engine::GameObject* go = engine::GameObject::Create("ToastBanana", parent, true);
    auto* canvas = go->AddComponent<engine::Canvas>();
    // Places the toast in the scene under `parent` rather than on the screen, so it is sized by
    // the local scale and gets no UIScaler.
    canvas->renderMode = engine::CanvasRenderMode::WorldSpace;
    auto* rt = static_cast<engine::RectTransform*>(go->transform());
    rt->sizeDelta = {300, 120};
    rt->SetLocalScale(glm::vec3(0.0016f));   // about 0.5 x 0.2 world units
    go->AddComponent<engine::CanvasGroup>();
    UiBuild::Icon("Banana", rt, "icon_banana", {110, 110}, {-95, 0});
    // Uses the same constant as the price on the feed button, so the two numbers cannot drift
    // apart.
    UiBuild::Caption("Amount", rt, fmt::format("+{}", ZooManager::COST), 96, {220, 120}, {45, 0}, GOLD);
    go->AddComponent<ToastBanana>();
    go->AddComponent<FacesCamera>();
    return go;
}

void BuildHint(engine::Transform* hud, ZooManager::Settings& settings) {
    auto* hint = UiBuild::Rect("TutorialMove", hud, {900, 400}, {0, -260});
    engine::Image* hand = UiBuild::Icon("Hand", hint, "icon_hand", {170, 170}, {-120, -40});
    // The hand glides from x -120 to 120 in 1.1 seconds and back again, 2.2 seconds for a full
    // swing; -1 repeats it without end. The height stays at -40.
    engine::Tweens::AnchorPos(hand->rectTransform(), {120, -40}, 1.1f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    UiBuild::Caption("Message", hint, TextKeys::ZOO_HINT, 64, {900, 100}, {0, 110});
    settings._tutorial = engine::Ref<engine::GameObject>(hint->gameObject());
}

}  // namespace

// Expects settings._player to be filled already, and fills in the screen's widgets for the
// zoo->Configure call that follows.
void BuildHud(ZooManager* zoo, ZooManager::Settings& settings, UIManager* ui) {
    engine::Canvas* canvas = UiBuild::ScreenCanvas("ZooHud", 5);   // under the overlay's popups and splash
    engine::Transform* hud = canvas->transform();

    // Has to be created before the other widgets: later siblings lie above it and get the touch
    // first.
    engine::Joystick* stick = BuildJoystick(hud);
    settings._joyStick = engine::Ref<engine::GameObject>(stick->gameObject());
    BuildHint(hud, settings);

    engine::Image* coinBar = Plain(UiBuild::Image("CoinBar", hud, WHITE, {340, 100}, {0, -120}, {0.5f, 1}, UiBuild::Art("toast_bg")));
    UiBuild::Icon("CoinIcon", coinBar->transform(), "icon_banana", {96, 96}, {-150, 0});
    engine::Text* coins = UiBuild::Caption("TextCoin", coinBar->transform(), "0", 60, {240, 100}, {30, 0}, GOLD);
    // Without a UI manager the counter keeps its "0". The label is registered before the update,
    // so that the update has a text to write to.
    if (ui) {
        ui->SetTextCoin(coins);
        ui->UpdateCoin();
    }

    // The back button waits off screen and slides in (ZooManager starts the slide).
    auto* backSlot = UiBuild::Rect("BackSlot", hud, {150, 157}, {110, -130}, {0, 1});
    // The slot marks the resting place, 110 units from the left edge. At -320 within it the
    // button's centre is at -210 and its right edge at -135, fully off screen.
    engine::Button* back = ZooButton("BtnBack", backSlot, zoo, "OnClickBack", &ZooManager::OnClickBack, "button_round", {150, 157},
                                     {-320, 0}, {0.5f, 0.5f});
    UiBuild::Icon("Icon", back->transform(), "icon_back", {90, 90}, {0, 8});
    settings._btnBack = engine::Ref<engine::RectTransform>(back->gameObject()->GetComponent<engine::Image>()->rectTransform());
    engine::Button* setting = ZooButton("BtnSetting", hud, zoo, "OnClickSetting", &ZooManager::OnClickSetting, "button_round", {150, 157},
                                        {-110, -130}, {1, 1});
    UiBuild::Icon("Icon", setting->transform(), "icon_settings", {90, 90}, {0, 8});

    ZooInfoPanel* panel = BuildInfoPanel(hud);
    settings._infoPanel = panel;

    engine::Button* feed = ZooButton("BtnFeed", hud, zoo, "OnClickFeed", &ZooManager::OnClickFeed, "button_yellow", {380, 190}, {-240, 250},
                                     {1, 0});
    // The button gets a material of its own, so changing its values affects no other image. The
    // image and the settings share one pointer, so what the manager sets through _btnMaterial
    // shows on the button.
    auto material = std::make_shared<engine::Material>("FeedButton");
    material->SetInt("_IsEnable", 0);
    feed->gameObject()->GetComponent<engine::Image>()->material = material;
    settings._btnMaterial = material;
    UiBuild::Icon("Icon", feed->transform(), "icon_banana", {100, 100}, {-110, 14});
    UiBuild::Caption("Label", feed->transform(), TextKeys::ZOO_FEED, 66, {200, 90}, {40, 36});
    UiBuild::Caption("Cost", feed->transform(), fmt::format("{}", ZooManager::COST), 44, {200, 60}, {40, -24}, GOLD);
    settings._btnFeed = engine::Ref<engine::GameObject>(feed->gameObject());

    engine::Button* detail = ZooButton("BtnDetail", hud, zoo, "OnClickDetail", &ZooManager::OnClickDetail, "button_round_green",
                                       {190, 200}, {190, 250}, {0, 0});
    UiBuild::Icon("Icon", detail->transform(), "icon_star", {100, 100}, {0, 12});
    UiBuild::Caption("Label", detail->transform(), TextKeys::ZOO_DETAIL, 44, {200, 60}, {0, -110});
    settings._btnDetail = engine::Ref<engine::GameObject>(detail->gameObject());

    // Has the same size, anchor and position as BtnDetail, so the two are meant to be shown in
    // turn. Both are passed to the manager as objects; if both were active, this later one would
    // lie on top.
    engine::Button* backDetail = ZooButton("BtnBackDetail", hud, zoo, "OnClickBackDetail", &ZooManager::OnClickBackDetail, "button_round",
                                           {190, 200}, {190, 250}, {0, 0});
    UiBuild::Icon("Icon", backDetail->transform(), "icon_back", {100, 100}, {0, 12});
    UiBuild::Caption("Label", backDetail->transform(), TextKeys::ZOO_BACK, 44, {200, 60}, {0, -110});
    settings._btnBackDetail = engine::Ref<engine::GameObject>(backDetail->gameObject());

    // A factory rather than a finished object: each call builds a new toast under the given
    // parent.
    settings._toast = [](engine::Transform* parent) { return BuildBananaToast(parent); };

    auto* steer = canvas->gameObject()->AddComponent<ZooStickInput>();
    // The settings are read at this moment, so _player must come from BuildPark and _tutorial from
    // BuildHint before this line; moving BuildHint below it would pass an empty hint.
    steer->Configure({._joystick = stick, ._player = settings._player, ._hint = settings._tutorial});
}

}  // namespace ZooSceneParts
