/*
 * A lost focus runs Pause, and a tap on the cover runs Resume once focus is back; in between,
 * Update reapplies the pause when others change the time scale or a new music source turns up.
 * _resumeScale and _duckedFrom hold the values from before the pause, so they are read before
 * anything is overwritten.
 */
#include "ui/FocusPause.h"

#include "core/SFXManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

void FocusPause::Configure(const Settings& settings) { _settings = settings; }

void FocusPause::Awake() {
    Singleton::Awake();
    engine::DontDestroyOnLoad(gameObject());
    if (_settings._cover) _settings._cover->SetActive(false);
}

void FocusPause::OnDestroy() {
    RestoreMusic();
    Singleton::OnDestroy();
}

void FocusPause::OnApplicationFocus(bool hasFocus) {
    _hasFocus = hasFocus;
    // A second loss of focus while still paused must not run Pause again: it would read the
    // stopped scale 0 as the one to restore.
    if (!hasFocus && !_paused) Pause();
    if (_settings._hint) _settings._hint->gameObject()->SetActive(CanResume());
}

void FocusPause::Pause() {
    _paused = true;
    _resumeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0);
    DuckMusic();
    if (_settings._cover) _settings._cover->SetActive(true);
    engine::Log::Info("paused: the app lost focus");
}

void FocusPause::OnClickResume() {
    if (CanResume()) Resume();
}

void FocusPause::Resume() {
    _paused = false;
    engine::Time::SetTimeScale(_resumeScale);
    RestoreMusic();
    if (_settings._cover) _settings._cover->SetActive(false);
    engine::Log::Info("resumed");
}

void FocusPause::Update() {
    if (!_paused) return;
    // A popup that closed (or the consent form that ended) meanwhile set its own scale: that one
    // is what the game should run at after the resume, but not before.
    if (const float scale = engine::Time::TimeScale(); scale != 0) {
        _resumeScale = scale;
        engine::Time::SetTimeScale(0);
    }
    // A scene load brings its own music source.
    SFXManager* sfx = SFXManager::Instance();
    if (sfx && sfx->MusicAudio() && sfx->MusicAudio() != _ducked.Get()) {
        // Restore first: DuckMusic overwrites _ducked and _duckedFrom, and the old source would
        // stay quiet if it lived on.
        RestoreMusic();
        DuckMusic();
    }
}

void FocusPause::DuckMusic() {
    SFXManager* sfx = SFXManager::Instance();
    engine::AudioSource* music = sfx ? sfx->MusicAudio() : nullptr;
    if (!music) return;
    _ducked = engine::Ref<engine::AudioSource>(music);
    // A volume of 0.8 drops to 0.2, and 0.8 is kept for the restore.
    _duckedFrom = music->volume;
    music->volume = _duckedFrom * MUSIC_DUCK;
}

void FocusPause::RestoreMusic() {
    if (engine::AudioSource* music = _ducked.Get()) music->volume = _duckedFrom;
    // Emptied so that a second call, as from OnDestroy after a resume, changes no volume.
    _ducked = {};
}
