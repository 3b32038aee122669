// The active spirit animal's count-down. One instance lives for the whole run (it sits on the load
// scene's game-manager object, which survives every scene change), so the time keeps running
// across scene loads. Each second of game time it takes one second off, announces
// PET_TIME_CHANGED, and one second after reaching 0 clears "CurrentPet" (PET_CHANGED) with the
// toast "SPIRIT ANIMAL TIME OUT!". The remaining seconds are saved as "CachePetTime" whenever a
// count-down is (re)started, when the app loses focus and when the run ends (however it ends: a
// closed window, a script's quit, a time limit, a browser page hidden or left); enabling the
// component resumes from the saved value, so time spent with the app closed does not count, and
// a restart does not give back the time played since the last save.
#pragma once
#include "core/Singleton.h"
#include "core/TextKeys.h"

class GameManager;

class PetTimeController : public Singleton<PetTimeController> {
public:
    static constexpr TextKey TIME_OUT_TOAST = TextKeys::TOAST_PET_TIME_OUT;   // "SPIRIT ANIMAL TIME OUT!"

    int PetTime() const { return _petTime; }   // remaining seconds; 0 without a spirit animal
    // Starts, restarts or clears the count-down: stops every running routine first (one chain
    // only), saves `time`, then counts from it while a spirit animal is chosen. A time of 0 or
    // less clears the choice at once.
    void SetPetTime(int time);

    // What the load scene gives the timer, handed over once (Configure).
    struct Settings {
        engine::Ref<GameManager> _gameManager;   // the ticks are announced through it (the live game manager when unset)
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

protected:
    void OnEnable() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

private:
    engine::Routine CountDownTime();
    GameManager* Manager() const;

    Settings _settings;
    int _petTime = 0;
};
