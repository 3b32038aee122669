// The race controls and HUD of the main scene: the pre-race panel (start, boost offers, zoo,
// spirit-animal and settings buttons), the in-race HUD (animal buttons, boost with gauge,
// restart), the hints and the zoo tutorial, the coin counter, and the scene's sound manager.
#include <fmt/format.h>

#include "controls/BtnBoost.h"
#include "controls/BtnSelectAnimal.h"
#include "controls/PlayerAutopilot.h"
#include "controls/PlayerInput.h"
#include "core/GameSettings.h"
#include "core/SFXManager.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "scenes/SceneUi.h"
#include "scenes/UiBuild.h"
#include "ui/UIManager.h"

namespace {

// Builds the HUD as one tree under a single canvas and gives PlayerInput a handle to the parts it
// has to control. BuildHud creates the canvas and PlayerInput first, because the button handlers
// capture it; BuildRaceHud and BuildStartPanel then create their widgets and fill different fields
// of one shared settings struct, which is passed to Configure once both are done. Taps travel from
// a button to a PlayerInput method, or first to the small component sitting on a boost offer or
// animal button. Several objects start inactive and wait for other code to show them.
const glm::vec4 WHITE{1, 1, 1, 1};
const glm::vec4 INK{0.27f, 0.2f, 0.4f, 1};
const glm::vec4 GOLD{1, 0.84f, 0.2f, 1};

using Handler = void (PlayerInput::*)();

// Every HUD button is drawn art: `art` names its sprite (docs/art.md).
engine::Button* InputButton(const std::string& name, engine::Transform* parent, PlayerInput* input, const char* handler, Handler fn,
                            const char* art, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    // The handler text is only a label passed to UiBuild::Button; `fn` is what a tap runs, so
    // renaming a method means changing both. The reference is tested at tap time, so a button that
    // outlives its PlayerInput does nothing.
    engine::Ref<PlayerInput> in(input);
    return UiBuild::Button(name, parent, std::string("PlayerInput.") + handler, [in, fn] { if (in) (in.Get()->*fn)(); }, WHITE, size,
                           position, anchor, UiBuild::Art(art));
}

// A small pill with a caption, for the faces of the boost offers: a plain text (the price) or a
// text key (kept in the player's language).
template <class CaptionText>
engine::Image* Face(const char* name, engine::Transform* parent, const char* art, const CaptionText& caption, float captionX) {
    engine::Image* face = UiBuild::Image(name, parent, WHITE, {250, 96}, {0, -100}, {0.5f, 0.5f}, UiBuild::Art(art));
    // The pill lies over the offer's button, so it must not catch the tap meant for the button
    // beneath.
    face->raycastTarget = false;
    UiBuild::Caption("Label", face->transform(), caption, 46, {200, 80}, {captionX, 6});
    return face;
}

// Everything here hangs under StartGroup, so switching off that one object removes the start
// button, the offers, the side buttons and the developer row together.
void BuildStartPanel(engine::Transform* hud, PlayerInput* input, PlayerInput::Settings& settings) {
    auto* start = UiBuild::Stretch("StartGroup", hud);
    settings._startGroup = engine::Ref<engine::GameObject>(start->gameObject());
    // The layout keeps the middle of the screen clear: the racers wait on the line there. The
    // start button, the zoo and the spirits share the bottom row; the boost offers hang under
    // the level's progress bar at the top, where only the far track shows before the start.
    engine::Button* btnStart = InputButton("BtnStart", start, input, "OnClickStart", &PlayerInput::OnClickStart, "button_green", {500, 190},
                                           {0, 230}, {0.5f, 0});
    UiBuild::Caption("Label", btnStart->transform(), TextKeys::HUD_START, 92, {460, 150}, {0, 12});
    // Scene wiring: the panel leaves the screen when the race starts.
    engine::Ref<engine::GameObject> startRef(start->gameObject());
    // This is a second subscriber beside the OnClickStart handler that InputButton attached; one
    // starts the action in PlayerInput, the other only hides the panel.
    btnStart->OnClick.Subscribe(start, [startRef] { if (startRef) startRef->SetActive(false); });
    settings._btnStart = engine::Ref<engine::GameObject>(btnStart->gameObject());
    btnStart->gameObject()->SetActive(false);   // shown once the start screen has ended

    // The anchor is the top centre and y grows upwards, so -560 places the row below the top edge
    // however tall the screen is.
    auto* boostRow = UiBuild::Rect("BoostGroup", start, {1000, 300}, {0, -560}, {0.5f, 1});
    settings._boostGroup = engine::Ref<engine::GameObject>(boostRow->gameObject());
    for (int i = 0; i < 3; ++i) {
        // Centres sit at x -330, 0 and 330; with offers 300 wide that leaves gaps of 30, and the
        // whole group spans 960 of the row's 1000.
        auto* offerRect = UiBuild::Rect(fmt::format("Boost{}", i), boostRow, {300, 280}, {static_cast<float>(i - 1) * 330.0f, 0});
        offerRect->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* offer = offerRect->gameObject()->AddComponent<BtnBoost>();
        BtnBoost::Settings offerSettings;
        // The same index names the offer's objects, its own setting and its place in _listBoost,
        // so the three must stay in step.
        offerSettings._index = i;
        engine::Ref<BtnBoost> o(offer);
        // The tap goes to the offer's own BtnBoost component, not straight to PlayerInput as with
        // the buttons made by InputButton.
        engine::Button* tap = UiBuild::Button(fmt::format("BtnBoost{}", i), offerRect, "BtnBoost.OnClickBoost", [o] { if (o) o->OnClickBoost(); },
                                              WHITE, {300, 300}, {0, 0}, {0.5f, 0.5f}, UiBuild::Art("button_animal"));
        engine::Image* preview = UiBuild::Image("Preview", tap->transform(), WHITE, {190, 190}, {0, 40});
        preview->raycastTarget = false;
        preview->preserveAspect = true;
        offerSettings._previewImg = engine::Ref<engine::Image>(preview);
        UiBuild::Icon("BoostIcon", tap->transform(), "icon_boost", {90, 90}, {100, 110});
        // The coin, ad and got faces all occupy the same spot, so they are alternatives. Each is
        // handed over as a separate object so that BtnBoost can switch them one by one.
        engine::Image* coin = Face("CoinFace", tap->transform(), "button_yellow", fmt::format("{}", BtnBoost::COST), 24);
        UiBuild::Icon("Coin", coin->transform(), "icon_coin", {64, 64}, {-74, 6});
        engine::Image* ads = Face("AdsFace", tap->transform(), "button_blue", TextKeys::HUD_BOOST_FREE, 24);
        UiBuild::Icon("Ad", ads->transform(), "icon_ad", {64, 64}, {-74, 6});
        engine::Image* got = Face("AquiredGroup", tap->transform(), "button_green", TextKeys::HUD_BOOST_GOT, 22);
        UiBuild::Icon("Check", got->transform(), "icon_check", {58, 58}, {-86, 6});
        offerSettings._btnCoin = engine::Ref<engine::GameObject>(coin->gameObject());
        offerSettings._btnAds = engine::Ref<engine::GameObject>(ads->gameObject());
        offerSettings._aquiredGroup = engine::Ref<engine::GameObject>(got->gameObject());
        auto* fx = UiBuild::Rect("Effect", offerRect, {10, 10});
        auto* particles = fx->gameObject()->AddComponent<engine::ParticleSystem>();
        // With looping and play-on-awake both off, the effect stays silent when the offer appears
        // and runs only when something plays it.
        particles->settings.looping = false;
        particles->settings.playOnAwake = false;
        offerSettings._effect = engine::Ref<engine::ParticleSystem>(particles);
        // The struct is passed on only now, after the preview, faces and effect have all been
        // filled in; a new field has to be set above this call.
        offer->Configure(offerSettings);
        offerRect->gameObject()->SetActive(false);
        // The entry is assigned by index, not appended, so _listBoost must already have room for
        // three.
        settings._listBoost[static_cast<size_t>(i)] = engine::Ref<BtnBoost>(offer);
    }

    // The zoo and spirit-animal buttons flank the start button, their labels under them.
    engine::Button* zoo = InputButton("BtnZoo", start, input, "OnClickZoo", &PlayerInput::OnClickZoo, "button_round_yellow", {180, 190},
                                      {125, 270}, {0, 0});
    UiBuild::Icon("Icon", zoo->transform(), "icon_zoo", {120, 120}, {0, 14});
    engine::Image* badge = UiBuild::Icon("Badge", zoo->transform(), "badge_dot", {56, 56}, {72, 76});
    badge->gameObject()->SetActive(false);
    // The icon was created before the badge, so without this move child 0 would be the icon.
    badge->transform()->SetAsFirstSibling();   // first child: the attention badge
    UiBuild::Caption("Label", zoo->transform(), TextKeys::HUD_ZOO, 44, {220, 66}, {0, -122});
    settings._btnZoo = engine::Ref<engine::GameObject>(zoo->gameObject());
    engine::Button* pet = InputButton("BtnPet", start, input, "OnClickPet", &PlayerInput::OnClickPet, "button_round", {180, 190}, {-125, 270},
                                      {1, 0});
    UiBuild::Icon("Icon", pet->transform(), "icon_pet", {120, 120}, {0, 14});
    UiBuild::Caption("Label", pet->transform(), TextKeys::HUD_PETS, 44, {220, 66}, {0, -122});
    engine::Button* setting = InputButton("BtnSetting", start, input, "OnClickSetting", &PlayerInput::OnClickSetting, "button_round",
                                          {140, 147}, {-100, -240}, {1, 1});
    UiBuild::Icon("Icon", setting->transform(), "icon_settings", {88, 88}, {0, 8});
    // The developer's level jump (type a level, tap the button): only with --dev or "devTools" set.
    auto* dev = UiBuild::Stretch("TestLevel", start);
    engine::Image* fieldFace = UiBuild::Image("TestLevelInput", dev, WHITE, {180, 84}, {130, -330}, {0, 1}, UiBuild::Art("toast_bg"));
    auto* field = fieldFace->gameObject()->AddComponent<engine::InputField>();
    field->targetGraphic = fieldFace;
    // Six characters bound what can be typed, which also keeps the text within the small field.
    field->characterLimit = 6;
    engine::Text* testInput = UiBuild::Text("Text", fieldFace->transform(), "", 44, WHITE, {160, 70});
    field->textComponent = engine::Ref<engine::Text>(testInput);
    // PlayerInput gets the very Text the field writes to, so both work on one object and nothing
    // has to be copied when the button is tapped.
    settings._testInput = engine::Ref<engine::Text>(testInput);
    engine::Button* go = InputButton("BtnTestLevel", dev, input, "OnTestLevel", &PlayerInput::OnTestLevel, "button_gray", {130, 84},
                                     {300, -330}, {0, 1});
    UiBuild::Caption("Label", go->transform(), TextKeys::HUD_TEST_LEVEL, 40, {130, 70});
    // The row is built either way and merely switched off, so _testInput refers to a real object
    // even without developer tools. The setting is read once, here; a later change has no effect
    // on a HUD already built.
    dev->gameObject()->SetActive(GameSettings::Current().devTools);
}

// The animal buttons, boost button and gauge sit under InGame and share its canvas group. The
// restart button, the hand and the zoo tutorial are attached to the HUD root instead, so fading or
// blocking that group leaves them alone.
void BuildRaceHud(engine::Transform* hud, PlayerInput* input, PlayerInput::Settings& settings) {
    auto* inGame = UiBuild::Stretch("InGame", hud);
    auto* cv = inGame->gameObject()->AddComponent<engine::CanvasGroup>();
    settings._inGameCV = engine::Ref<engine::CanvasGroup>(cv);
    for (int i = 0; i < 3; ++i) {
        // One subscriber: the button's own component, which hands the tap to PlayerInput.OnClickChange.
        engine::Button* button = UiBuild::Button(fmt::format("BtnAnimal{}", i), inGame, "PlayerInput.OnClickChange", {}, WHITE, {280, 280},
                                                 {static_cast<float>(i - 1) * 320.0f, 220}, {0.5f, 0}, UiBuild::Art("button_animal"));
        auto* animal = button->gameObject()->AddComponent<BtnSelectAnimal>();
        BtnSelectAnimal::Settings buttonSettings;
        buttonSettings._index = i;
        buttonSettings._button = engine::Ref<engine::Button>(button);
        // The background is the image already on the button's own object, not a new child.
        buttonSettings._background = engine::Ref<engine::Image>(button->gameObject()->GetComponent<engine::Image>());
        const engine::Ref<BtnSelectAnimal> a(animal);
        // The component is created after the button, which is why the handler is subscribed here
        // and could not be passed to UiBuild::Button above. The reference guards against a tap
        // after the component has gone.
        button->OnClick.Subscribe(animal, [a] { if (a) a->OnClick(); });
        engine::Image* preview = UiBuild::Image("Preview", button->transform(), WHITE, {220, 220}, {0, 10});
        // The picture covers much of the button and would otherwise take its taps.
        preview->raycastTarget = false;
        preview->preserveAspect = true;
        buttonSettings._preview = engine::Ref<engine::Image>(preview);
        // At 320 the frame stands 20 out on each side of the 280 button. The buttons are also 320
        // apart, so frames on two neighbours would just meet; a larger frame or tighter spacing
        // would make them overlap.
        engine::Image* border = UiBuild::Icon("Border", button->transform(), "frame_select", {320, 320});
        border->fillCenter = false;   // the button shows through the frame's clear middle
        // The preview already exists at this point, so the frame has to be moved to come before it
        // among the button's children.
        border->transform()->SetAsFirstSibling();
        buttonSettings._border = engine::Ref<engine::GameObject>(border->gameObject());
        animal->Configure(buttonSettings);
        // Hidden only after Configure has run, so a button that is shown later already has its
        // index and images.
        button->gameObject()->SetActive(false);
        settings._listBtnAnimal[static_cast<size_t>(i)] = engine::Ref<BtnSelectAnimal>(animal);
    }

    engine::Button* boost = InputButton("BtnBoost", inGame, input, "OnClickBoost", &PlayerInput::OnClickBoost, "button_orange", {220, 200},
                                        {-150, 560}, {1, 0});
    UiBuild::Icon("Icon", boost->transform(), "icon_boost", {100, 100}, {0, 30});
    engine::Image* adIcon = UiBuild::Icon("AdIcon", boost->transform(), "icon_ad", {76, 76}, {82, 82});
    // Moved ahead of the icon created just before it, so code that takes the first child gets the
    // ad icon.
    adIcon->transform()->SetAsFirstSibling();   // first child: the ad icon
    UiBuild::Caption("Label", boost->transform(), TextKeys::HUD_BOOST, 50, {200, 70}, {0, -42});
    settings._btnBoost = engine::Ref<engine::Button>(boost);
    auto* notify = UiBuild::Rect("BoostNotify", boost->transform(), {200, 200});
    auto* notifyAnim = notify->gameObject()->AddComponent<engine::Animator>();
    notifyAnim->AddState("Idle");
    notifyAnim->AddState("Play", 0.6f, false);
    notifyAnim->DeclareTrigger("Play");
    // "Play" is used for two things, a state and the trigger that leads to it from "Idle";
    // renaming one does not rename the other.
    notifyAnim->AddTransition("Idle", "Play").WhenTrigger("Play");
    settings._boostNotifyEffect = engine::Ref<engine::Animator>(notifyAnim);
    // The first-use hint above the button: a child, so it goes wherever the button goes (the
    // levels without the button show no hint for it).
    engine::Text* tut = UiBuild::Caption("TutBoost", boost->transform(), TextKeys::HUD_BOOST_TUTORIAL, 48, {320, 80}, {0, 150}, GOLD, {0.17f, 0.13f, 0.27f, 1});
    settings._tutBoost = engine::Ref<engine::GameObject>(tut->gameObject());

    engine::Image* gaugeBg = UiBuild::Image("BoostSlider", inGame, WHITE, {620, 56}, {0, 480}, {0.5f, 0}, UiBuild::Art("progress_bar_bg"));
    auto* slider = gaugeBg->gameObject()->AddComponent<engine::Slider>();
    // The slider serves as a display: it takes no input itself, and its background and fill let
    // taps through, so its value changes only from code.
    slider->interactable = false;
    engine::Image* fill = UiBuild::Image("Fill", gaugeBg->transform(), {1, 0.75f, 0.3f, 1}, {100, 100}, {0, 0}, {0.5f, 0.5f},
                                         UiBuild::Art("progress_bar_fill"));
    fill->raycastTarget = false;
    // The slider is told which rectangle is its fill; without this link a change of value would
    // have nothing to resize.
    slider->fillRect = engine::Ref<engine::RectTransform>(fill->rectTransform());
    gaugeBg->raycastTarget = false;
    settings._boostSlider = engine::Ref<engine::Slider>(slider);

    engine::Button* replay = InputButton("BtnReplay", hud, input, "OnClickRestart", &PlayerInput::OnClickRestart, "button_round", {140, 147},
                                         {100, -240}, {0, 1});
    UiBuild::Icon("Icon", replay->transform(), "icon_restart", {88, 88}, {0, 8});
    settings._btnReplay = engine::Ref<engine::GameObject>(replay->gameObject());

    // One hand serves the HUD. It hangs from the root, not from a particular animal button, so it
    // can be moved over whichever button is to be pointed out.
    engine::Image* hand = UiBuild::Icon("TutorialHand", hud, "icon_hand", {150, 150});
    settings._tutorialHand = engine::Ref<engine::GameObject>(hand->gameObject());

    auto* zooTut = UiBuild::Stretch("TutorialZoo", hud);
    engine::Ref<PlayerInput> in(input);
    // The dismiss button doubles as the dimmed backdrop: it is stretched over the screen with a
    // colour of 0.7 opacity, so a tap on it anywhere closes the tutorial.
    engine::Button* dismiss = UiBuild::Button("BtnHideTutorialZoo", zooTut, "PlayerInput.HideTutorialZoo",
                                              [in] { if (in) in->HideTutorialZoo(); }, {0.04f, 0.05f, 0.16f, 0.7f});
    // transform() yields the base type while Stretch belongs to RectTransform. The cast is
    // unchecked and holds only as long as UiBuild::Button makes objects with a RectTransform.
    static_cast<engine::RectTransform*>(dismiss->transform())->Stretch();
    UiBuild::Caption("Message", zooTut, TextKeys::HUD_ZOO_TUTORIAL, 70, {900, 120}, {0, 200});
    engine::Image* zooHand = UiBuild::Icon("Hand", zooTut, "icon_hand", {150, 150});
    // Handed over as a transform, unlike the race hand, which is passed as a game object.
    settings._handZooTut = engine::Ref<engine::Transform>(zooHand->transform());
    settings._tutorialZoo = engine::Ref<engine::GameObject>(zooTut->gameObject());
    // Built complete but switched off, since otherwise the backdrop would cover the HUD and catch
    // its taps from the start.
    zooTut->gameObject()->SetActive(false);
}

}  // namespace

namespace MainSceneParts {

// The returned PlayerInput is what the scene connects to the race and the screens afterwards, so
// this has to run before that wiring. `ui` may be null; only the coin counter depends on it.
PlayerInput* BuildHud(engine::Scene&, UIManager* ui) {
    SceneUi::BuildSfx();
    engine::Canvas* canvas = UiBuild::ScreenCanvas("HudCanvas", 5);   // under the overlay's popups and splash
    engine::Transform* hud = canvas->transform();
    auto* input = canvas->gameObject()->AddComponent<PlayerInput>();
    canvas->gameObject()->AddComponent<PlayerAutopilot>();
    PlayerInput::Settings settings;
    // The race HUD is built first, so the start panel comes after it among the root's children;
    // swapping the calls would change that sibling order.
    BuildRaceHud(hud, input, settings);
    BuildStartPanel(hud, input, settings);
    // Configure comes after both builders because each fills only its own part of the struct;
    // called between them, it would receive empty references for the start panel.
    input->Configure(settings);
    // The counter belongs to the root, so hiding StartGroup or fading InGame does not take it
    // away.
    engine::Image* coinBar = UiBuild::Image("CoinBar", hud, WHITE, {340, 100}, {0, -120}, {0.5f, 1}, UiBuild::Art("toast_bg"));
    coinBar->raycastTarget = false;
    UiBuild::Icon("CoinIcon", coinBar->transform(), "icon_coin", {96, 96}, {-150, 0});
    engine::Text* coins = UiBuild::Caption("TextCoin", coinBar->transform(), "0", 60, {240, 100}, {30, 0}, GOLD);
    if (ui) {
        // The text is registered before UpdateCoin so that the refresh can reach it. Without a UI
        // manager the counter keeps its initial "0".
        ui->SetTextCoin(coins);
        ui->UpdateCoin();
    }
    return input;
}

}  // namespace MainSceneParts
