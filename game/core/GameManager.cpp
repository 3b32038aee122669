/*
 * Carries the game from launch to the main scene: Awake registers the instance and listens for
 * remote values, then Start pays a pending reward and runs the consent flow. Scene changes go
 * through LoadScene, which raises the splash cover first and then runs LoadAsynch as a routine.
 * While IsWaitOpenAd holds, a finished main-scene load starts a ten-second wait, and
 * StopWaitOpenAd ends that wait and loads the main scene again. The first finished load also
 * starts the connection check loop.
 */
#include "core/GameManager.h"

#include "core/IScreens.h"
#include "core/StorageNotice.h"
#include "core/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"

void GameManager::Awake() {
    IsWaitOpenAd = true;
    _instance = engine::Ref<GameManager>(this);
    SetValid(true);
    engine::Engine& e = engine::Engine::Get();
    e.targetFrameRate = 60;
    e.vSyncCount = 0;
    e.multiTouchEnabled = false;
    engine::DontDestroyOnLoad(gameObject());
    StorageNotice::Install();   // a write the disk refuses is told to the player, once in a while
    if (_services) _services->ListenRemoteValues(this, [this] { OnRemoteConfigAquired(); });
}

// The remote-value callback holds a plain pointer to this manager, so listening has to stop before
// the object goes away.
void GameManager::OnDestroy() {
    StorageNotice::Remove();
    if (_services) _services->StopListening(this);
    Singleton<GameManager>::OnDestroy();
}

void GameManager::Start() {
    UserData::PayPendingReward();   // a race whose end screen was closed with the app
    // The consent flow can finish much later, so startAds holds a Ref and tests it instead of
    // relying on the manager still being there.
    engine::Ref<GameManager> self(this);
    auto startAds = [self] {
        if (self && self->_services) self->_services->StartAds();
    };
    auto pause = [] { engine::Time::SetTimeScale(0); };
    auto resume = [] { engine::Time::SetTimeScale(1); };
    if (!_services || !_services->AskConsent(startAds, pause, resume))
        engine::Log::Error("GameManager: the load scene has no UMPManager; ads stay off");
}

void GameManager::OnRemoteConfigAquired() {
    _isRequireConnection = _services->RequireConnection();   // heard only through the services
    engine::Log::Info("Get is require connection {}", _isRequireConnection);
}

void GameManager::EmitEvent(Configs::EVEN_TYPE eventType) {
    switch (eventType) {
        case Configs::EVEN_TYPE::WIN: OnPlayerWin.Invoke(); break;
        case Configs::EVEN_TYPE::RESET: OnReset.Invoke(); break;
        case Configs::EVEN_TYPE::COIN_CHANGED: OnCoinChanged.Invoke(); break;
        case Configs::EVEN_TYPE::AUDIO_CHANGED: OnAudioChange.Invoke(); break;
        case Configs::EVEN_TYPE::PET_TIME_CHANGED: OnPetTimeChange.Invoke(); break;
        case Configs::EVEN_TYPE::PET_CHANGED: OnPetChange.Invoke(); break;
        default: break;   // not an event
    }
}

// The loading flag goes up before the cover does, which keeps the connection popup away from the
// request until LoadAsynch finishes.
void GameManager::LoadScene(Configs::SCENE_INDEX scene) {
    _isLoadingScene = true;
    IScreens* screens = IScreens::Find();
    engine::Ref<GameManager> self(this);
    auto load = [self, scene] {
        if (self) self->StartRoutine(self->LoadAsynch(scene));
    };
    if (screens) screens->ShowSplash(true, load);
    else load();   // no cover in this scene: load straight away
}

engine::Routine GameManager::LoadAsynch(Configs::SCENE_INDEX scene) {
    auto op = engine::Engine::Get().Scenes().LoadSceneAsync(static_cast<int>(scene));
    while (!op->isDone) co_await engine::NextFrame();
    engine::Log::Info("Load Scene done");
    if (IsWaitOpenAd && scene == Configs::SCENE_INDEX::MAIN) {
        // Loading the main scene again during the wait restarts the ten seconds, so two countdowns
        // never run side by side.
        if (_waitOpenAd) StopRoutine(_waitOpenAd);
        _waitOpenAd = StartRoutine(WaitForOpenAds());
    }
    _isLoadingScene = false;
    // The check loop has no end, so this flag lets only the first finished load start it; later
    // loads would otherwise each add another loop.
    if (!_isStartCheckConnection) {
        _isStartCheckConnection = true;
        StartRoutine(CheckConnection());
    }
}

engine::Routine GameManager::WaitForOpenAds() {
    co_await engine::WaitForSecondsRealtime(10);   // real time: the consent form may pause the game
    if (IsWaitOpenAd) StopWaitOpenAd();
}

void GameManager::StartGame() {
    Level = UserData::CurrentLevel();
    LoadScene(Configs::SCENE_INDEX::MAIN);
}

void GameManager::StopWaitOpenAd() {
    if (!IsWaitOpenAd) return;   // the main scene is loaded by this path at most once
    if (_waitOpenAd) {
        // On a timeout this call comes from inside the routine being stopped. An exception from
        // the stop is only logged, so the main scene still gets loaded below.
        try {
            StopRoutine(_waitOpenAd);
        } catch (const std::exception&) {
            engine::Log::Info("Couroutine wait open ad error");
        }
        _waitOpenAd = {};
    }
    // Cleared before LoadScene: with the flag still set, LoadAsynch would start another wait after
    // the load, and that wait would load the scene again.
    IsWaitOpenAd = false;
    if (_services) _services->ResetInterstitialTimer();
    Level = UserData::CurrentLevel();
    LoadScene(Configs::SCENE_INDEX::MAIN);
}

engine::Routine GameManager::CheckConnection() {
    // One check every half second of real time, for the rest of the run (also while paused).
    for (;;) {
        CheckInternetConnection();
        co_await engine::WaitForSecondsRealtime(CHECK_CONNECTION_INTERVAL);
    }
}

// Refreshes the connection state and, when offline, may raise the popup. It stays down behind a
// cover, during a load or while already open. Level 3 plays on offline, level 4 gets the popup;
// the requirement is on until remote values say otherwise.
void GameManager::CheckInternetConnection() {
    if (engine::Engine::Get().GetPlatform().Reachability() != engine::NetworkReachability::NotReachable) {
        _isConneted = true;
        return;
    }
    _isConneted = false;
    IScreens* screens = IScreens::Find();
    if (!screens) return;
    if (!screens->IsCoverShowing() && !_isLoadingScene && !screens->IsConnectionBlocked() && _isRequireConnection &&
        Level >= CHECK_CONNECTION_LEVEL)
        screens->ShowConnectionView();
}
