// The main scene's single controller of what the player touches around a race: the pre-race
// panel (start, per-animal boost offers, zoo, spirit-animal and settings buttons), the in-race
// HUD (three animal buttons, the boost button with its gauge, restart), the pointer-hand hint and
// the one-time zoo tutorial. Turns taps into requests on the race (IRaceControlsHost) and, for the animal
// buttons, into the human racer's RacerControl; holds the one debounce of animal taps (0.4 s
// after an accepted switch, every animal button locked), keeps the race's count of accepted
// switches and records the first-use flags. The buttons' selection follows the racer's animal.
#pragma once
#include <array>
#include <memory>

#include "controls/IRaceControlsHost.h"
#include "core/Singleton.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Text;
class CanvasGroup;
class Transform;
class Slider;
class Button;
class Animator;
}  // namespace engine
class BtnSelectAnimal;
class BtnBoost;
class PlayerController;

class PlayerInput : public Singleton<PlayerInput> {
public:
    // What the scene builds for these controls, handed over once (Configure) while the scene is
    // built, before the first level load. An absent entry leaves its control silent.
    struct Settings {
        std::array<engine::Ref<BtnSelectAnimal>, 3> _listBtnAnimal;
        std::array<engine::Ref<BtnBoost>, 3> _listBoost;
        engine::Ref<engine::GameObject> _startGroup;
        engine::Ref<engine::GameObject> _btnStart;
        engine::Ref<engine::GameObject> _boostGroup;
        engine::Ref<engine::GameObject> _btnReplay;
        engine::Ref<engine::Text> _testInput;             // level number entry (testing)
        engine::Ref<engine::CanvasGroup> _inGameCV;       // the in-race HUD
        engine::Ref<engine::GameObject> _btnZoo;          // first child: attention badge
        engine::Ref<engine::GameObject> _tutorialHand;
        engine::Ref<engine::GameObject> _tutorialZoo;
        engine::Ref<engine::Transform> _handZooTut;
        engine::Ref<engine::Slider> _boostSlider;         // 0..1 gauge of the running boost
        engine::Ref<engine::Button> _btnBoost;            // first child: the ad icon
        engine::Ref<engine::Animator> _boostNotifyEffect; // trigger "Play" once an ad unlocked the next boost
        engine::Ref<engine::GameObject> _tutBoost;
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    // The race these controls stand over (the scene's wiring hands it over; none = no race).
    void SetRace(std::shared_ptr<IRaceControlsHost> race) { _race = std::move(race); }
    IRaceControlsHost* Race() const { return _race.get(); }
    // The human's racer, whose control the animal buttons write (handed over by the wiring too).
    void SetController(PlayerController* controller);
    PlayerController* Controller() const;

    void SetupStartGame();
    void SetListAnimal();
    void ShowTutorialZoo();
    void HideTutorialZoo();
    void UpdateGamePlayUI();
    void ShowTutorialHand(int index);
    void HideTutorialHand();
    void OnPlayerWin();
    // The selection border on the button of `slot` only: the racer's animal is now that slot.
    void UpdateSelectedButton(int slot);
    int SwitchCount() const { return _switchCount; }

    // Tap handlers.
    void OnClickStart();
    void OnClickChange(int index);
    void OnClickBoost();
    void OnClickZoo();
    void OnClickSetting();
    void OnClickPet();
    void OnClickRestart();
    void OnTestLevel();

    bool IsEnableTouch() const { return _isEnableTouch; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CheckBtnZoo();
    void PlayZooAnimation();
    void StopZooAnimation();
    void EnableIngameCV(bool isEnable);
    void EnableBtnBoost(bool isEnable);
    void TriggerBoost();
    void CheckUseHorse(int index);
    void CheckUseFish(int index);
    engine::GameObject* AdIcon() const;
    engine::Routine EnableTouch();
    // The zoo tutorial's spotlight: while on, the zoo button stands in the tutorial's overlay
    // (drawn over the dimming with its hand; every other control stays under it); off, it is
    // back in the start panel where it was.
    void SpotlightZoo(bool on);

    Settings _settings;
    std::shared_ptr<IRaceControlsHost> _race;
    engine::Ref<PlayerController> _controller;
    int _switchCount = 0;      // accepted switches in the current race
    bool _isEnableTouch = true;// false during the 0.4 s debounce after an accepted switch
    bool _isRaceWon = false;   // from the human's finish to the next level load: no pointing hand
    engine::Tween _zooPulse;
    engine::Tween _zooHandTween;
    engine::Ref<engine::Transform> _zooHome;   // the zoo button's own parent while it is in the spotlight
    int _zooHomeIndex = 0;
};
