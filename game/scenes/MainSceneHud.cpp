// The race controls and HUD of the main scene: the pre-race panel (start, boost offers, zoo,
// spirit-animal and settings buttons), the in-race HUD (animal buttons, boost with gauge,
// restart), the hints and the zoo tutorial, the coin counter, and the scene's sound manager.
#include <fmt/format.h>

#include "controls/BtnBoost.h"
#include "controls/BtnSelectAnimal.h"
#include "controls/PlayerAutopilot.h"
#include "controls/PlayerInput.h"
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
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "scenes/MainSceneParts.h"
#include "scenes/UiBuild.h"
#include "ui/UIManager.h"

namespace {

const glm::vec4 INK{0.25f, 0.25f, 0.3f, 1};
const glm::vec4 GREEN{0.3f, 0.75f, 0.35f, 1};
const glm::vec4 GOLD{1, 0.8f, 0.2f, 1};
const glm::vec4 BLUE{0.35f, 0.6f, 0.95f, 1};

using Handler = void (PlayerInput::*)();

engine::Button* InputButton(const std::string& name, engine::Transform* parent, PlayerInput* input, const char* handler, Handler fn,
                            glm::vec4 color, glm::vec2 size, glm::vec2 position, glm::vec2 anchor) {
    engine::Ref<PlayerInput> in(input);
    return UiBuild::Button(name, parent, std::string("PlayerInput.") + handler, [in, fn] { if (in) (in.Get()->*fn)(); }, color, size,
                           position, anchor);
}

void BuildSfx() {
    if (SFXManager::Instance()) return;   // the race half placed one already
    auto* go = engine::GameObject::Create("SFXManager");
    auto* sfx = go->AddComponent<SFXManager>();
    auto* sound = go->AddComponent<engine::AudioSource>();
    auto* music = go->AddComponent<engine::AudioSource>();
    music->loop = true;
    const auto& names = engine::SoundSynth::EffectNames();
    for (size_t i = 0; i < names.size() && i < sfx->_listSound.size(); ++i) sfx->_listSound[i] = engine::SoundSynth::Get(names[i]);
    sfx->_soundAudio = engine::Ref<engine::AudioSource>(sound);
    sfx->_musicAudio = engine::Ref<engine::AudioSource>(music);
}

void BuildStartPanel(engine::Transform* hud, PlayerInput* input) {
    auto* start = UiBuild::Stretch("StartGroup", hud);
    input->_startGroup = engine::Ref<engine::GameObject>(start->gameObject());
    engine::Button* btnStart = InputButton("BtnStart", start, input, "OnClickStart", &PlayerInput::OnClickStart, GREEN, {520, 180},
                                           {0, 260}, {0.5f, 0});
    UiBuild::Text("Label", btnStart->transform(), "开始", 80, {1, 1, 1, 1}, {520, 180});
    // Scene wiring: the panel leaves the screen when the race starts.
    engine::Ref<engine::GameObject> startRef(start->gameObject());
    btnStart->OnClick.Subscribe(start, [startRef] { if (startRef) startRef->SetActive(false); });
    input->_btnStart = engine::Ref<engine::GameObject>(btnStart->gameObject());
    btnStart->gameObject()->SetActive(false);   // shown once the start screen has ended

    auto* boostRow = UiBuild::Rect("BoostGroup", start, {1000, 300}, {0, 560}, {0.5f, 0});
    input->_boostGroup = engine::Ref<engine::GameObject>(boostRow->gameObject());
    for (int i = 0; i < 3; ++i) {
        auto* offerRect = UiBuild::Rect(fmt::format("Boost{}", i), boostRow, {300, 280}, {static_cast<float>(i - 1) * 330.0f, 0});
        offerRect->gameObject()->AddComponent<engine::CanvasGroup>();
        auto* offer = offerRect->gameObject()->AddComponent<BtnBoost>();
        offer->_index = i;
        engine::Ref<BtnBoost> o(offer);
        engine::Button* tap = UiBuild::Button(fmt::format("BtnBoost{}", i), offerRect, "BtnBoost.OnClickBoost", [o] { if (o) o->OnClickBoost(); },
                                              {1, 1, 1, 0.9f}, {300, 280});
        engine::Image* preview = UiBuild::Image("Preview", tap->transform(), {1, 1, 1, 1}, {160, 160}, {0, 40});
        preview->raycastTarget = false;
        preview->preserveAspect = true;
        offer->_previewImg = engine::Ref<engine::Image>(preview);
        engine::Image* coin = UiBuild::Image("CoinFace", tap->transform(), GOLD, {240, 70}, {0, -95});
        UiBuild::Text("Label", coin->transform(), fmt::format("{}", BtnBoost::COST), 44, INK, {240, 70});
        engine::Image* ads = UiBuild::Image("AdsFace", tap->transform(), BLUE, {240, 70}, {0, -95});
        UiBuild::Text("Label", ads->transform(), "广告", 44, {1, 1, 1, 1}, {240, 70});
        engine::Image* got = UiBuild::Image("AquiredGroup", tap->transform(), GREEN, {240, 70}, {0, -95});
        UiBuild::Text("Label", got->transform(), "已加速", 44, {1, 1, 1, 1}, {240, 70});
        for (engine::Image* face : {coin, ads, got}) face->raycastTarget = false;
        offer->_btnCoin = engine::Ref<engine::GameObject>(coin->gameObject());
        offer->_btnAds = engine::Ref<engine::GameObject>(ads->gameObject());
        offer->_aquiredGroup = engine::Ref<engine::GameObject>(got->gameObject());
        auto* fx = UiBuild::Rect("Effect", offerRect, {10, 10});
        auto* particles = fx->gameObject()->AddComponent<engine::ParticleSystem>();
        particles->settings.looping = false;
        particles->settings.playOnAwake = false;
        offer->_effect = engine::Ref<engine::ParticleSystem>(particles);
        offerRect->gameObject()->SetActive(false);
        input->_listBoost[static_cast<size_t>(i)] = engine::Ref<BtnBoost>(offer);
    }

    engine::Button* zoo = InputButton("BtnZoo", start, input, "OnClickZoo", &PlayerInput::OnClickZoo, {0.95f, 0.55f, 0.2f, 1}, {200, 200},
                                      {140, 420}, {0, 0});
    engine::Image* badge = UiBuild::Image("Badge", zoo->transform(), {0.95f, 0.2f, 0.2f, 1}, {50, 50}, {80, 80});
    badge->raycastTarget = false;
    badge->gameObject()->SetActive(false);
    badge->transform()->SetAsFirstSibling();   // first child: the attention badge
    UiBuild::Text("Label", zoo->transform(), "动物园", 44, {1, 1, 1, 1}, {200, 80}, {0, -60});
    input->_btnZoo = engine::Ref<engine::GameObject>(zoo->gameObject());
    InputButton("BtnPet", start, input, "OnClickPet", &PlayerInput::OnClickPet, {0.7f, 0.45f, 0.9f, 1}, {200, 200}, {-140, 420}, {1, 0});
    InputButton("BtnSetting", start, input, "OnClickSetting", &PlayerInput::OnClickSetting, {0.6f, 0.6f, 0.65f, 1}, {140, 140}, {-100, -240},
                {1, 1});
    engine::Text* testInput = UiBuild::Text("TestLevelInput", start, "", 40, INK, {160, 70}, {120, -330}, {0, 1});
    input->_testInput = engine::Ref<engine::Text>(testInput);
    InputButton("BtnTestLevel", start, input, "OnTestLevel", &PlayerInput::OnTestLevel, {0.85f, 0.85f, 0.85f, 0.6f}, {90, 70}, {260, -330},
                {0, 1});
}

void BuildRaceHud(engine::Transform* hud, PlayerInput* input) {
    auto* inGame = UiBuild::Stretch("InGame", hud);
    auto* cv = inGame->gameObject()->AddComponent<engine::CanvasGroup>();
    input->_inGameCV = engine::Ref<engine::CanvasGroup>(cv);
    for (int i = 0; i < 3; ++i) {
        engine::Ref<PlayerInput> in(input);
        engine::Button* button = UiBuild::Button(fmt::format("BtnAnimal{}", i), inGame, "PlayerInput.OnClickChange",
                                                 [in, i] { if (in) in->OnClickChange(i); }, {1, 1, 1, 1}, {280, 280},
                                                 {static_cast<float>(i - 1) * 320.0f, 220}, {0.5f, 0});
        auto* animal = button->gameObject()->AddComponent<BtnSelectAnimal>();
        animal->_index = i;
        animal->_button = engine::Ref<engine::Button>(button);
        animal->_background = engine::Ref<engine::Image>(button->gameObject()->GetComponent<engine::Image>());
        engine::Ref<BtnSelectAnimal> a(animal);
        button->OnClick.Subscribe(animal, [a] { if (a) a->OnClick(); });
        engine::Image* preview = UiBuild::Image("Preview", button->transform(), {1, 1, 1, 1}, {220, 220});
        preview->raycastTarget = false;
        preview->preserveAspect = true;
        animal->_preview = engine::Ref<engine::Image>(preview);
        engine::Image* border = UiBuild::Image("Border", button->transform(), GOLD, {300, 300});
        border->raycastTarget = false;
        border->transform()->SetAsFirstSibling();
        animal->_border = engine::Ref<engine::GameObject>(border->gameObject());
        button->gameObject()->SetActive(false);
        input->_listBtnAnimal[static_cast<size_t>(i)] = engine::Ref<BtnSelectAnimal>(animal);
    }

    engine::Button* boost = InputButton("BtnBoost", inGame, input, "OnClickBoost", &PlayerInput::OnClickBoost, {1, 0.55f, 0.1f, 1}, {200, 200},
                                        {-140, 560}, {1, 0});
    engine::Image* adIcon = UiBuild::Image("AdIcon", boost->transform(), BLUE, {70, 50}, {60, 70});
    adIcon->raycastTarget = false;
    adIcon->transform()->SetAsFirstSibling();   // first child: the ad icon
    UiBuild::Text("Label", boost->transform(), "加速", 50, {1, 1, 1, 1}, {200, 80});
    input->_btnBoost = engine::Ref<engine::Button>(boost);
    auto* notify = UiBuild::Rect("BoostNotify", boost->transform(), {200, 200});
    auto* notifyAnim = notify->gameObject()->AddComponent<engine::Animator>();
    notifyAnim->AddState("Idle");
    notifyAnim->AddState("Play", 0.6f, false);
    notifyAnim->DeclareTrigger("Play");
    notifyAnim->AddTransition("Idle", "Play").WhenTrigger("Play");
    input->_boostNotifyEffect = engine::Ref<engine::Animator>(notifyAnim);
    engine::Text* tut = UiBuild::Text("TutBoost", inGame, "免费加速!", 44, GOLD, {300, 80}, {-140, 700}, {1, 0});
    input->_tutBoost = engine::Ref<engine::GameObject>(tut->gameObject());

    engine::Image* gaugeBg = UiBuild::Image("BoostSlider", inGame, {0, 0, 0, 0.4f}, {600, 40}, {0, 480}, {0.5f, 0});
    auto* slider = gaugeBg->gameObject()->AddComponent<engine::Slider>();
    slider->interactable = false;
    engine::Image* fill = UiBuild::Image("Fill", gaugeBg->transform(), {1, 0.55f, 0.1f, 1});
    fill->raycastTarget = false;
    slider->fillRect = engine::Ref<engine::RectTransform>(fill->rectTransform());
    gaugeBg->raycastTarget = false;
    input->_boostSlider = engine::Ref<engine::Slider>(slider);

    engine::Button* replay = InputButton("BtnReplay", hud, input, "OnClickRestart", &PlayerInput::OnClickRestart, {0.6f, 0.6f, 0.65f, 1},
                                         {140, 140}, {100, -240}, {0, 1});
    input->_btnReplay = engine::Ref<engine::GameObject>(replay->gameObject());

    engine::Image* hand = UiBuild::Image("TutorialHand", hud, {1, 0.9f, 0.75f, 1}, {120, 140});
    hand->raycastTarget = false;
    input->_tutorialHand = engine::Ref<engine::GameObject>(hand->gameObject());

    auto* zooTut = UiBuild::Stretch("TutorialZoo", hud);
    engine::Ref<PlayerInput> in(input);
    engine::Button* dismiss = UiBuild::Button("BtnHideTutorialZoo", zooTut, "PlayerInput.HideTutorialZoo",
                                              [in] { if (in) in->HideTutorialZoo(); }, {0, 0, 0, 0.6f});
    static_cast<engine::RectTransform*>(dismiss->transform())->Stretch();
    UiBuild::Text("Message", zooTut, "去动物园看看吧!", 64, {1, 1, 1, 1}, {800, 120}, {0, 200});
    engine::Image* zooHand = UiBuild::Image("Hand", zooTut, {1, 0.9f, 0.75f, 1}, {120, 140});
    zooHand->raycastTarget = false;
    input->_handZooTut = engine::Ref<engine::Transform>(zooHand->transform());
    input->_tutorialZoo = engine::Ref<engine::GameObject>(zooTut->gameObject());
    zooTut->gameObject()->SetActive(false);
}

}  // namespace

namespace MainSceneParts {

void BuildHud(engine::Scene&, UIManager* ui) {
    BuildSfx();
    engine::Canvas* canvas = UiBuild::ScreenCanvas("HudCanvas", 5);   // under the overlay's popups and splash
    engine::Transform* hud = canvas->transform();
    auto* input = canvas->gameObject()->AddComponent<PlayerInput>();
    canvas->gameObject()->AddComponent<PlayerAutopilot>();
    BuildRaceHud(hud, input);
    BuildStartPanel(hud, input);
    engine::Image* coinBar = UiBuild::Image("CoinBar", hud, {0, 0, 0, 0.35f}, {320, 100}, {0, -120}, {0.5f, 1});
    coinBar->raycastTarget = false;
    engine::Text* coins = UiBuild::Text("TextCoin", coinBar->transform(), "0", 60, GOLD, {300, 100});
    if (ui) {
        ui->_textCoin = engine::Ref<engine::Text>(coins);
        ui->UpdateCoin();
    }
}

}  // namespace MainSceneParts
