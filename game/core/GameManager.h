// The application's spine: created with the load scene and kept for the whole run. Applies the
// start-up settings, starts the consent flow (and through it the ad services), holds the main
// scene back while an app-open ad may show, changes scenes behind the splash cover, watches the
// network connection and carries the six game events.
#pragma once
#include <memory>

#include "core/Configs.h"
#include "core/IGameServices.h"
#include "core/Singleton.h"
#include "engine/core/Event.h"

class GameManager : public Singleton<GameManager> {
public:
    static constexpr int CHECK_CONNECTION_LEVEL = 4;
    static constexpr float CHECK_CONNECTION_INTERVAL = 0.5f;   // s of real time between checks

    void EmitEvent(Configs::EVEN_TYPE eventType);
    void LoadScene(Configs::SCENE_INDEX scene);
    void StartGame();
    void StopWaitOpenAd();
    bool IsConnected() const { return _isConneted; }
    bool IsLoadingScene() const { return _isLoadingScene; }
    bool IsRequireConnection() const { return _isRequireConnection; }

    // Scene-set, before the manager wakes: the services it starts and asks (core/IGameServices.h).
    void SetServices(std::unique_ptr<IGameServices> services) { _services = std::move(services); }

    // What the load scene gives the manager besides its services, handed over once (Configure).
    struct Settings {
        // The load scene's splash cover (a ui SplashScreen, held as a component: core knows no
        // screens); the screens read it when their own scene has none.
        engine::Ref<engine::Component> _splashScreen;
    };
    void Configure(const Settings& settings) { _settings = settings; }
    const Settings& GetSettings() const { return _settings; }

    engine::Event<> OnPlayerWin;
    engine::Event<> OnReset;
    engine::Event<> OnCoinChanged;
    engine::Event<> OnAudioChange;
    engine::Event<> OnPetTimeChange;
    engine::Event<> OnPetChange;

    bool IsWaitOpenAd = true;   // never set back to true once cleared
    int Level = 0;              // the level last loaded or about to be loaded

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Settings _settings;
    void OnRemoteConfigAquired();
    engine::Routine LoadAsynch(Configs::SCENE_INDEX scene);
    engine::Routine WaitForOpenAds();
    engine::Routine CheckConnection();
    void CheckInternetConnection();

    std::unique_ptr<IGameServices> _services;
    bool _isConneted = false;
    bool _isRequireConnection = true;
    bool _isStartCheckConnection = false;
    bool _isLoadingScene = false;
    engine::RoutineHandle _waitOpenAd;
};
