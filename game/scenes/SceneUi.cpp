/*
 * Builds in code the interface and sound objects that a scene needs: one canvas with popup,
 * overlay and splash layers, a pause cover on a canvas of its own, and the sound manager. The
 * pause cover and the sound manager are looked up first and built only if none exists, so repeated
 * calls are harmless, whereas Build makes a new canvas on each call. The splash and the list of
 * launch pictures share the same name helpers, so what is drawn ahead matches what the cover shows
 * first.
 */
#include "scenes/SceneUi.h"

#include <fmt/format.h>

#include "audio/GameSounds.h"
#include "core/SFXManager.h"
#include "art/UiArt.h"
#include "core/Strings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "scenes/UiBuild.h"
#include "ui/FocusPause.h"
#include "ui/LoadingText.h"
#include "ui/SplashScreen.h"
#include "ui/UIManager.h"

namespace SceneUi {

namespace {
// Looks are numbered from 1, so look 2 uses "splash_bg_2" and "splash_animal_2".
std::string SplashBg(int look) { return fmt::format("splash_bg_{}", look); }
std::string SplashAnimal(int look) { return fmt::format("splash_animal_{}", look); }
constexpr const char* LOGO = "logo";
constexpr const char* LOADING_PILL = "toast_bg";

SplashScreen* BuildSplash(engine::Transform* canvas) {
    auto* root = UiBuild::Stretch("Splash", canvas);
    auto* splash = root->gameObject()->AddComponent<SplashScreen>();
    auto* image = UiBuild::Stretch("SplashImage", root)->gameObject()->AddComponent<engine::RawImage>();
    image->color = {0.36f, 0.78f, 0.98f, 1};
    // One material object is shared by the cover and the background image, so a change to the wipe
    // reaches both at once. Giving either its own copy would let them drift apart.
    auto material = std::make_shared<engine::Material>("SplashWipe");
    image->material = material;
    auto* group = UiBuild::Stretch("CombineGroup", root);
    // The backgrounds are drawn at half the canvas size and stretched over it; they share the
    // cover's wipe so the look comes and goes with it.
    engine::Image* bg = UiBuild::Image("Bg", group, {1, 1, 1, 1}, {1080, 1920});
    bg->raycastTarget = false;
    bg->material = material;
    engine::Image* animal = UiBuild::Image("AnimalPreview", group, {1, 1, 1, 1}, {520, 520}, {0, 40});
    animal->raycastTarget = false;
    engine::Image* logo = UiBuild::Image("Logo", group, {1, 1, 1, 1}, {860, 382}, {0, 560});
    logo->raycastTarget = false;
    logo->preserveAspect = true;
    engine::Image* pill = UiBuild::Image("LoadingBg", group, {1, 1, 1, 1}, {460, 120}, {0, -640}, {0.5f, 0.5f}, UiBuild::Art(LOADING_PILL));
    pill->raycastTarget = false;
    engine::Text* loading = UiBuild::Caption("LoadingText", group, Strings::Get(TextKeys::LOADING), 64, {600, 100}, {0, -640});
    loading->gameObject()->AddComponent<LoadingText>();
    std::vector<SplashInfo> looks;
    for (int k = 1; k <= 3; ++k)
        looks.push_back({UiBuild::Art(SplashBg(k)), UiBuild::Art(SplashAnimal(k)), UiBuild::Art(LOGO)});
    // The launch cover shows the first look; the screen itself moves on to the next after each uncovering.
    bg->sprite = looks[0].Bg;
    animal->sprite = looks[0].Animal;
    logo->sprite = looks[0].Logo;
    // The list of looks is moved away here, so the first look has to be read from it before this
    // call.
    splash->Configure({
        ._splashImage = image,
        ._splashMaterial = material,
        ._combineGroup = group->gameObject(),
        ._animalPreview = animal,
        ._bgImage = bg,
        ._logo = logo,
        ._splashInfo = std::move(looks),
    });
    // Replaces the 520 by 520 box from above with the sprite's own size, and therefore has to come
    // after the sprite is assigned.
    animal->SetNativeSize();
    return splash;
}
}  // namespace

// Look 1 here is looks[0] in BuildSplash. If the cover is made to start with another look, this
// list has to follow, or the wrong pictures are prepared.
std::vector<std::string> LaunchPictures() { return {SplashBg(1), LOGO, SplashAnimal(1), LOADING_PILL}; }

// A name without a sprite is skipped, and the rest are still started.
void DrawLaunchPicturesAhead() {
    for (const std::string& name : LaunchPictures())
        if (const auto sprite = UiArt::Get(name)) sprite->texture->MakeAhead();
}

// Child order decides what is drawn on top: popups first, then the overlay, and the splash last
// because BuildSplash runs only when Configure is called. Building the splash earlier would put
// the other two layers above it.
UIManager* Build() {
    engine::Canvas* canvas = UiBuild::ScreenCanvas("Canvas", 10);
    engine::Transform* root = canvas->transform();
    auto* ui = canvas->gameObject()->AddComponent<UIManager>();
    auto* popups = UiBuild::Stretch("Popups", root);
    auto* overlay = UiBuild::Stretch("Overlay", root);
    ui->Configure({._splashScreen = BuildSplash(root), ._popup = popups, ._overLay = overlay});
    return ui;
}

FocusPause* BuildFocusPause() {
    if (FocusPause* existing = FocusPause::Instance()) return existing;
    engine::Canvas* canvas = UiBuild::ScreenCanvas("FocusPauseCanvas", 100);   // above every scene's canvases
    auto* pause = canvas->gameObject()->AddComponent<FocusPause>();
    engine::Button* cover = UiBuild::Button("BtnResume", canvas->transform(), "FocusPause.OnClickResume",
                                            [pause] { pause->OnClickResume(); }, {0.04f, 0.05f, 0.16f, 0.6f});
    cover->targetGraphic = nullptr;   // no press tint over the whole screen
    static_cast<engine::RectTransform*>(cover->transform())->Stretch();
    UiBuild::Caption("PausedTitle", cover->transform(), TextKeys::PAUSED_TITLE, 150, {900, 220}, {0, 120});
    engine::Text* hint = UiBuild::Caption("PausedHint", cover->transform(), TextKeys::PAUSED_HINT, 72, {900, 120}, {0, -80});
    pause->Configure({._cover = cover->gameObject(), ._hint = hint});
    // The hint is switched off separately from the cover that contains it, so activating the cover
    // alone brings up the title without the hint.
    hint->gameObject()->SetActive(false);
    cover->gameObject()->SetActive(false);
    return pause;
}

// Effects and music get separate audio sources, so looping applies to the music alone.
void BuildSfx() {
    if (SFXManager::Instance()) return;
    auto* go = engine::GameObject::Create("SFXManager");
    auto* sfx = go->AddComponent<SFXManager>();
    auto* sound = go->AddComponent<engine::AudioSource>();
    auto* music = go->AddComponent<engine::AudioSource>();
    music->loop = true;
    SFXManager::Settings settings{._soundAudio = sound, ._musicAudio = music};
    const auto& names = GameSounds::EffectNames();
    // Slot i holds the effect named at position i, so the order of the names matters. The loop
    // stops at the shorter of the two: with 12 names and 10 slots the last 2 names are left out,
    // and with fewer names the remaining slots keep their defaults.
    for (size_t i = 0; i < names.size() && i < settings._listSound.size(); ++i) settings._listSound[i] = engine::SoundSynth::Get(names[i]);
    sfx->Configure(settings);
}

}  // namespace SceneUi
