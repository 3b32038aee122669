/*
 * Runs the controls around a race as a cycle of UI states. SetupStartGame clears what the last
 * race left, UpdateGamePlayUI opens the start panel, OnClickStart swaps in the in-race HUD and
 * OnPlayerWin takes it away again. Taps pass from here to the race or to the racer's control, and
 * either may be absent. Saved unique keys decide what is a first time: the free boost, the zoo
 * button's unlocking and the tracking events. Switch taps share one lock, and the boost button's
 * ad icon doubles as the state that OnClickBoost reads.
 */
#include "controls/PlayerInput.h"

#include <charconv>
#include <string>

#include <fmt/format.h>

#include "controls/BtnBoost.h"
#include "controls/BtnSelectAnimal.h"
#include "core/GameManager.h"
#include "core/SFXManager.h"
#include "core/SavedKeys.h"
#include "core/UserData.h"
#include "core/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "racer/PlayerController.h"
#include "services/MediationManager.h"
#include "services/QM_Data.h"
#include "services/SDKManager.h"
#include "ui/AnimalPreview.h"
#include "ui/UIManager.h"

using QuillmoorSDK::SDKManager;

namespace {
void Sound(Configs::SOUND_INDEX index) {
    if (SFXManager* sfx = SFXManager::Instance()) sfx->PlaySound(index, 1);
}
// Ignores an empty reference, so callers can pass any Settings entry without testing it first.
void SetActive(const engine::Ref<engine::GameObject>& go, bool active) {
    if (go) go->SetActive(active);
}
}  // namespace

void PlayerInput::Configure(const Settings& settings) { _settings = settings; }

void PlayerInput::SetController(PlayerController* controller) { _controller = controller; }

PlayerController* PlayerInput::Controller() const { return _controller.Get(); }

void PlayerInput::Awake() {
    Singleton<PlayerInput>::Awake();
    if (GameManager* gm = GameManager::Instance()) gm->OnPlayerWin.Subscribe(this, [this] { OnPlayerWin(); });
}

// Starts with taps unlocked, so a lock whose EnableTouch never finished does not outlast a
// disable.
void PlayerInput::OnEnable() { _isEnableTouch = true; }

void PlayerInput::OnDisable() {
    if (GameManager::IsValid && GameManager::Exists()) GameManager::Instance()->OnPlayerWin.Unsubscribe(this);
}

// Puts every control in its pre-level state and leaves the start button hidden until
// UpdateGamePlayUI shows it. Clearing _isRaceWon here lets ShowTutorialHand work again after a
// finished race.
void PlayerInput::SetupStartGame() {
    _isRaceWon = false;
    SetActive(_settings._startGroup, true);
    SetActive(_settings._btnStart, false);
    SetActive(_settings._boostGroup, false);
    EnableIngameCV(false);
    HideTutorialHand();
    StopZooAnimation();
    _zooHandTween.Kill();
    // The zoo button must go back to its own parent as the overlay is switched off; left inside,
    // it would be hidden along with it.
    SpotlightZoo(false);
    SetActive(_settings._tutorialZoo, false);
    // The badge goes off before CheckBtnZoo runs, because that call may turn it on again through
    // PlayZooAnimation. StopZooAnimation resets only the pulse and leaves the badge alone.
    if (_settings._btnZoo && _settings._btnZoo->transform()->ChildCount() > 0) _settings._btnZoo->transform()->GetChild(0)->gameObject()->SetActive(false);
    CheckBtnZoo();
    _switchCount = 0;
}

// Fills the three slots from the race's animals in order, so slot i of both rows shows animal i.
// With two animals, slots 0 and 1 get their pictures and slot 2 disappears from both rows; with no
// race all three are hidden.
void PlayerInput::SetListAnimal() {
    const auto animals = _race ? _race->ListAnimal() : std::vector<Configs::ANIMAL_TYPE>{};
    for (size_t i = 0; i < 3; ++i) {
        BtnSelectAnimal* btn = _settings._listBtnAnimal[i].Get();
        BtnBoost* boost = _settings._listBoost[i].Get();
        const bool used = i < animals.size();
        if (btn) btn->gameObject()->SetActive(used);
        if (boost) boost->gameObject()->SetActive(used);
        if (!used) continue;
        auto sprite = AnimalPreview::Load(animals[i]);   // may be none: the images stay empty
        if (btn) btn->SetInfo(sprite);
        if (boost) boost->SetInfo(sprite);
    }
}

// The index is a button slot, compared with the racer's current model. Without a racer slot 0
// counts as current, so a tap on 0 is ignored while 1 and 2 still lock, count and sound.
void PlayerInput::OnClickChange(int index) {
    PlayerController* racer = _controller.Get();
    const int current = racer ? racer->CurrentModelIndex() : 0;
    if (!_isEnableTouch || index == current) return;   // ignored: no sound, not counted
    Sound(Configs::SOUND_INDEX::CLICK_ANIMAL);
    ++_switchCount;
    Utils::Vibrate();
    // The lock is set before the routine that lifts it starts, so further taps are refused from
    // this point on. An accepted tap at 1.0 s blocks the next one until about 1.4 s.
    _isEnableTouch = false;
    StartRoutine(EnableTouch());
    HideTutorialHand();
    // The racer switches (animated); the buttons follow it and the assist looks again (the scene
    // wires both to its switch event).
    if (racer) racer->Drive(racer->Control().WithSwitch(index));
    CheckUseHorse(index);
    CheckUseFish(index);
}

// Sets all three buttons, so the old selection is cleared in the same pass. A slot outside 0 to 2
// leaves none selected.
void PlayerInput::UpdateSelectedButton(int slot) {
    for (size_t i = 0; i < 3; ++i)
        if (_settings._listBtnAnimal[i]) _settings._listBtnAnimal[i]->ChangeState(static_cast<int>(i) == slot);
}

engine::Routine PlayerInput::EnableTouch() {
    co_await engine::WaitForSeconds(Configs::SPAM_DURATION);
    _isEnableTouch = true;
}

// Reports once per save: the key is written after the event, and later calls stop at the check.
// The test is on slot 1 and a level of at most 1, not on the animal that stands in the slot.
void PlayerInput::CheckUseHorse(int index) {
    GameManager* gm = GameManager::Instance();
    if (index != 1 || !gm || gm->Level > 1 || UserData::CheckUniqueKey(SavedKeys::FIRST_HORSE_USE)) return;
    SDKManager::AddTrackingEvent("First_horse_use");
    UserData::SetUniqueKey(SavedKeys::FIRST_HORSE_USE);
}

// Same scheme as CheckUseHorse, for slot 2 and levels up to 2.
void PlayerInput::CheckUseFish(int index) {
    GameManager* gm = GameManager::Instance();
    if (index != 2 || !gm || gm->Level > 2 || UserData::CheckUniqueKey(SavedKeys::FIRST_FISH_USE)) return;
    SDKManager::AddTrackingEvent("First_fish_use");
    UserData::SetUniqueKey(SavedKeys::FIRST_FISH_USE);
}

void PlayerInput::OnClickStart() {
    Sound(Configs::SOUND_INDEX::START);
    Sound(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    if (_race) _race->StartRace();
    EnableIngameCV(true);
}

// Fading the group does not cover the replay button, the gauge and the boost button, so they are
// switched one by one. The gauge is hidden in both directions, since only TriggerBoost shows it.
void PlayerInput::EnableIngameCV(bool isEnable) {
    if (_settings._inGameCV) {
        _settings._inGameCV->alpha = isEnable ? 1.0f : 0.0f;
        _settings._inGameCV->interactable = isEnable;
    }
    SetActive(_settings._btnReplay, isEnable);
    if (_settings._boostSlider) _settings._boostSlider->gameObject()->SetActive(false);
    EnableBtnBoost(isEnable);
}

// Null when there is no boost button or it has no child, so callers test the result.
engine::GameObject* PlayerInput::AdIcon() const {
    if (!_settings._btnBoost || _settings._btnBoost->transform()->ChildCount() == 0) return nullptr;
    return _settings._btnBoost->transform()->GetChild(0)->gameObject();
}

// The button exists from level 4 on, and only while the enable_boost setting is true. While
// enabled it shows one of two hints: the tutorial before the first boost was used, the ad icon
// afterwards. Disabled, it stays visible with both hints off.
void PlayerInput::EnableBtnBoost(bool isEnable) {
    if (!_settings._btnBoost) return;
    if (UserData::CurrentLevel() < 4 || !QuillmoorSDK::QM_Data::GetBoolData("enable_boost")) {
        _settings._btnBoost->gameObject()->SetActive(false);
        return;
    }
    _settings._btnBoost->gameObject()->SetActive(true);
    _settings._btnBoost->interactable = isEnable;
    const bool used = UserData::CheckUniqueKey(SavedKeys::IS_USED_BOOST);
    if (engine::GameObject* icon = AdIcon()) icon->SetActive(isEnable && used);
    SetActive(_settings._tutBoost, isEnable && !used);
}

// A tap ends in one of three ways: the free first boost, an ad while the icon shows, or a boost
// when the icon is hidden. A watched ad does not start the boost; it hides the icon, and the next
// tap then takes the last branch.
void PlayerInput::OnClickBoost() {
    if (!UserData::CheckUniqueKey(SavedKeys::IS_USED_BOOST)) {   // the first boost ever is free
        SDKManager::AddUniqueEvent(SavedKeys::FIRST_BOOST);
        TriggerBoost();
        UserData::SetUniqueKey(SavedKeys::IS_USED_BOOST);
        return;
    }
    engine::GameObject* icon = AdIcon();
    if (icon && icon->activeSelf()) {
        auto* mediation = QuillmoorSDK::MediationManager::Instance();
        if (!mediation) return;
        // The ad reports back later, when this controller may be gone, so the callback holds a Ref
        // and tests it before use.
        engine::Ref<PlayerInput> self(this);
        mediation->ShowRewarded([self](bool success) {
            if (!success || !self) return;   // failure: the icon stays, no boost
            if (engine::GameObject* adIcon = self->AdIcon()) adIcon->SetActive(false);
            if (self->_settings._boostNotifyEffect) self->_settings._boostNotifyEffect->SetTrigger("Play");
        });
        return;
    }
    SDKManager::AddTrackingEvent("Return_boost");
    TriggerBoost();
}

void PlayerInput::TriggerBoost() {
    Sound(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    if (_race) _race->OnPlayerBoost();
    engine::Slider* slider = _settings._boostSlider.Get();
    if (slider) {
        slider->gameObject()->SetActive(true);
        slider->SetValue(1);
    }
    // Disabled for the whole boost, so a second one cannot be started from the button while the
    // gauge runs.
    EnableBtnBoost(false);
    if (!slider) return;
    // Not cancelled when the race ends first: its completion then re-enables the button of a
    // HUD that is already faded out.
    engine::Ref<PlayerInput> self(this);
    engine::Ref<engine::Slider> sliderRef(slider);
    // The gauge falls evenly from 1 to 0 over 7 s, so it reads 0.5 after 3.5 s.
    engine::Tweens::Value<float>(1.0f, 0.0f, Configs::BOOST_DURATION, [sliderRef](float v) {
        if (sliderRef) sliderRef->SetValue(v);
    })
        .SetEase(engine::Ease::Linear)
        .SetTarget(slider)
        .OnComplete([self, sliderRef] {
            if (!self) return;
            self->EnableBtnBoost(true);
            if (sliderRef) sliderRef->gameObject()->SetActive(false);
        });
}

// Once the unlock key is saved the level no longer matters, and the button pulses only from 1000
// coins: 999 leaves it still. Without the key it stays hidden below level 3; the first call at
// level 3 or above unlocks it and pulses whatever the balance.
void PlayerInput::CheckBtnZoo() {
    StopZooAnimation();
    if (!_settings._btnZoo) return;
    if (UserData::CheckUniqueKey(SavedKeys::ENABLED_ZOO)) {
        _settings._btnZoo->SetActive(true);
        if (UserData::Coin() >= Configs::ZOO_ENABLE_THRESHOLD) PlayZooAnimation();
        return;
    }
    if (UserData::CurrentLevel() < 3) {
        _settings._btnZoo->SetActive(false);
        return;
    }
    _settings._btnZoo->SetActive(true);
    UserData::SetUniqueKey(SavedKeys::ENABLED_ZOO);
    PlayZooAnimation();
}

void PlayerInput::PlayZooAnimation() {
    if (!_settings._btnZoo) return;
    if (_settings._btnZoo->transform()->ChildCount() > 0) _settings._btnZoo->transform()->GetChild(0)->gameObject()->SetActive(true);
    _zooPulse.Kill();
    // The tween is given only its end scale, so the button returns to 1 first. Restarted in
    // mid-pulse at 1.1, it would otherwise swing between 1.1 and 1.2.
    _settings._btnZoo->transform()->SetLocalScale(glm::vec3(1));
    _zooPulse = engine::Tweens::Scale(_settings._btnZoo->transform(), 1.2f, 0.4f).SetLoops(-1, engine::LoopType::Yoyo);
}

void PlayerInput::StopZooAnimation() {
    _zooPulse.Kill();
    if (_settings._btnZoo) _settings._btnZoo->transform()->SetLocalScale(glm::vec3(1));
}

void PlayerInput::OnClickZoo() {
    Sound(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    if (GameManager* gm = GameManager::Instance()) gm->LoadScene(Configs::SCENE_INDEX::ZOO);
    StopZooAnimation();
    // The key is read before the next line sets it; the other way round, the first visit would be
    // reported as a return.
    SDKManager::AddTrackingEvent(UserData::CheckUniqueKey(SavedKeys::ENTER_ZOO) ? "Return_zoo" : "First_zoo");
    UserData::SetUniqueKey(SavedKeys::ENTER_ZOO);
}

void PlayerInput::SpotlightZoo(bool on) {
    if (!_settings._btnZoo || !_settings._tutorialZoo) return;
    engine::Transform* zoo = _settings._btnZoo->transform();
    if (on) {
        // A second call must not record the overlay as the button's home, or the way back would be
        // lost.
        if (zoo->Parent() == _settings._tutorialZoo->transform()) return;
        _zooHome = engine::Ref<engine::Transform>(zoo->Parent());
        _zooHomeIndex = zoo->GetSiblingIndex();
        _settings._tutorialZoo->transform()->SetAsLastSibling();   // over the start panel and the coin bar
        zoo->SetParent(_settings._tutorialZoo->transform(), false);   // both fill the HUD: the button stays put
        // Moved last so that the hand is drawn over the button just added to the overlay.
        if (_settings._handZooTut) _settings._handZooTut->SetAsLastSibling();
        return;
    }
    // Does nothing when the button was never moved or is already back, so SetupStartGame can call
    // it on each load.
    if (!_zooHome || zoo->Parent() == _zooHome.Get()) return;
    zoo->SetParent(_zooHome.Get(), false);
    // SetParent alone does not restore the old place among the siblings, so the recorded index is
    // put back too.
    zoo->SetSiblingIndex(_zooHomeIndex);
}

void PlayerInput::ShowTutorialZoo() {
    SetActive(_settings._tutorialZoo, true);
    SpotlightZoo(true);
    if (_settings._handZooTut && _settings._btnZoo) {
        const glm::vec3 at = _settings._btnZoo->transform()->Position();
        _settings._handZooTut->SetPosition(at + glm::vec3(0.35f, -0.35f, 0));
        // Stops the earlier loop first, so two tweens never move the hand at once. The new one
        // swings between offsets 0.35 and 0.7 from the button, 0.6 s each way.
        _zooHandTween.Kill();
        _zooHandTween = engine::Tweens::Move(_settings._handZooTut.Get(), at + glm::vec3(0.7f, -0.7f, 0), 0.6f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    PlayZooAnimation();
    UserData::SetUniqueKey(SavedKeys::IS_SHOW_TUT_ZOO_1);
}

void PlayerInput::HideTutorialZoo() {
    _zooHandTween.Kill();
    SpotlightZoo(false);
    SetActive(_settings._tutorialZoo, false);
    if (_race) _race->OnSkipTutZoo();
    SDKManager::AddTrackingEvent("Hide_tutorial_zoo");
}

void PlayerInput::ShowTutorialHand(int index) {
    if (!_settings._tutorialHand || index < 0 || index > 2 || !_settings._listBtnAnimal[static_cast<size_t>(index)]) return;
    // After the finish the animal buttons are gone, and a racer standing at the line looks
    // stuck to the assist: no hand until the next level.
    if (_isRaceWon) return;
    _settings._tutorialHand->SetActive(true);
    _settings._tutorialHand->transform()->SetPosition(_settings._listBtnAnimal[static_cast<size_t>(index)]->transform()->Position());
}

void PlayerInput::HideTutorialHand() { SetActive(_settings._tutorialHand, false); }

// The counterpart of SetupStartGame that makes the panel playable: it shows the start button, and
// the boost offers from level 2 on.
void PlayerInput::UpdateGamePlayUI() {
    SetActive(_settings._startGroup, true);
    SetActive(_settings._btnStart, true);
    SetActive(_settings._boostGroup, UserData::CurrentLevel() > 1);
    EnableIngameCV(false);
    if (_race) _race->CheckNewPet(1);
}

void PlayerInput::OnClickSetting() {
    Sound(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    if (UIManager* ui = UIManager::Instance()) ui->ShowSettingView();
}

void PlayerInput::OnClickPet() {
    Sound(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    if (UIManager* ui = UIManager::Instance()) ui->ShowPetView();
    if (UserData::CheckUniqueKey(SavedKeys::IS_CLICKED_SPIRIT)) {
        SDKManager::AddTrackingEvent("Return_spirit");
    } else {
        SDKManager::AddTrackingEvent("First_spirit");
        UserData::SetUniqueKey(SavedKeys::IS_CLICKED_SPIRIT);
    }
}

void PlayerInput::OnClickRestart() {
    Sound(Configs::SOUND_INDEX::BUTTON);
    Utils::Vibrate();
    if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(Configs::EVEN_TYPE::RESET);
    if (auto* mediation = QuillmoorSDK::MediationManager::Instance()) mediation->ShowInterstitials(false, {});
}

// Accepts a whole decimal number and raises anything below 1 to 1: "12" gives 12, "+7" gives 7 and
// "0" gives 1. The level is set before the restart is requested.
void PlayerInput::OnTestLevel() {
    if (!_settings._testInput) return;
    const std::string& text = _settings._testInput->text;
    int value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;   // an explicit sign is still a decimal integer
    const auto [end, ec] = std::from_chars(first, last, value);
    // Rejects overflow, trailing characters such as "12a", and an empty text or a lone plus sign.
    if (ec != std::errc() || end != last || first == last) return;   // not a number: nothing
    UserData::SetCurrentLevel(std::max(value, 1));
    OnClickRestart();
}

void PlayerInput::OnPlayerWin() {
    _isRaceWon = true;
    EnableIngameCV(false);
    HideTutorialHand();   // it pointed at an animal button that is gone; left, it shows dimmed under the end screen
}
