// The screen overlay of a scene: opens every popup (created from its template on first use and
// reused), shows toasts, keeps the coin counter current and fronts the splash cover.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/IScreens.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

namespace engine {
class Transform;
class Text;
class GameObject;
}  // namespace engine
class SplashScreen;
class Popup;
class EndView;
class StartView;
class RateView;
class ConnectionView;
class PetView;
class RewardView;
class NewPetView;
class LoadErrorView;
struct LevelLoadFailure;
class Toast;
struct PetData;

class UIManager : public Singleton<UIManager>, public IScreens {
public:
    void ShowSettingView();
    void ShowRateView();
    void ShowStartView(const std::vector<Configs::ANIMAL_TYPE>& listAnimal);
    void ShowEndView(int rank);
    void ShowConnectionView() override;
    void ShowRewardView();
    void ShowPetView();
    void ShowNewPetView(const PetData& data, bool isEnableInter);
    void ShowLoadErrorView(const LevelLoadFailure& failure);
    void ShowToast(const std::string& message) override;
    void ShowSplash(bool isEnable, std::function<void()> callBack) override;
    bool IsCoverShowing() const override;
    bool IsConnectionBlocked() const override { return IsBlockConnection; }
    void UpdateCoin();

    SplashScreen* SplashScreenRef() const { return _settings._splashScreen.Get(); }

    // The start screen's reels have had their time (or were skipped): the race can be started.
    // The scene wires the race controls to it; the screens know no controls.
    engine::Event<> OnStartViewFinished;

    // What the scene's overlay builder makes for the manager, handed over once (Configure) before
    // it wakes.
    struct Settings {
        engine::Ref<SplashScreen> _splashScreen;
        engine::Ref<engine::Transform> _popup;     // parent of all popups
        engine::Ref<engine::Transform> _overLay;   // parent of toasts
        std::string _toast = "Prefabs/UI/Toast";   // toast template path
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }
    // The scene's coin counter, handed over by the scene's HUD builder (built after the overlay).
    void SetTextCoin(engine::Text* text);

    bool IsBlockConnection = false;

    // Cached popups (created once per scene, kept hidden between uses).
    engine::Ref<Popup> SettingView;
    engine::Ref<::EndView> EndView;
    engine::Ref<::StartView> StartView;
    engine::Ref<::RateView> RateView;
    engine::Ref<::ConnectionView> ConnectionView;
    engine::Ref<::PetView> PetView;
    engine::Ref<::RewardView> RewardView;
    engine::Ref<::NewPetView> NewPetView;
    engine::Ref<::LoadErrorView> LoadErrorView;

    bool AllowToast() const { return _allowToast; }

protected:
    void Awake() override;
    void OnDestroy() override;

    // Opening step shared by every popup: create from the template on first use, activate,
    // reset and bring to the front. Returns the popup component, or null if the template is missing.
    template <class T>
    T* PreparePopup(engine::Ref<T>& cache, const char* path);

private:
    engine::Routine CheckToast();

    Settings _settings;
    engine::Ref<engine::Text> _textCoin;
    bool _allowToast = true;
};
