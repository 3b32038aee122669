/*
 * Plays effects through one audio source and music through another, both handed over with the
 * clips by Configure. The sound setting is read when an effect is requested, the music setting
 * whenever PlayMusic runs. Starting a scene's music goes through SetupMusicBg, which prefetches,
 * sets the clip and then calls PlayMusic. Looping sounds owned by others are reached only through
 * the four events.
 */
#include "core/SFXManager.h"

#include "core/UserData.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

void SFXManager::Configure(const Settings& settings) { _settings = settings; }

void SFXManager::Awake() {
    _instance = engine::Ref<SFXManager>(this);
    SetValid(true);
}

void SFXManager::Play(Configs::SOUND_INDEX soundIndex) {
    if (SFXManager* s = Instance()) s->PlaySound(soundIndex, 1);
}

void SFXManager::PlaySound(Configs::SOUND_INDEX soundIndex, float volume) {
    if (!UserData::IsSound()) return;
    const auto i = static_cast<size_t>(soundIndex);
    // An index past the table, an empty slot or a missing source means silence, not an error.
    if (i >= _settings._listSound.size() || !_settings._listSound[i] || !_settings._soundAudio) return;
    _settings._soundAudio->PlayOneShot(_settings._listSound[i], volume);
}

void SFXManager::PlayAudioData(const Clip& clip, float volume) {
    if (!UserData::IsSound() || !clip || !_settings._soundAudio) return;
    _settings._soundAudio->PlayOneShot(clip, volume);
}

void SFXManager::PlayDelayedSound(Configs::SOUND_INDEX soundIndex, float delay) {
    if (!UserData::IsSound()) return;   // the setting is not consulted again when the delay ends
    StartRoutine(DelaySound(soundIndex, delay));
}

engine::Routine SFXManager::DelaySound(Configs::SOUND_INDEX soundIndex, float delay) {
    co_await engine::WaitForSeconds(delay);
    // Checked after the wait, against the settings as they stand then, because nothing was checked
    // when the delay began.
    const auto i = static_cast<size_t>(soundIndex);
    if (i < _settings._listSound.size() && _settings._listSound[i] && _settings._soundAudio) _settings._soundAudio->PlayOneShot(_settings._listSound[i], 1);
}

// The clip has to be set before PlayMusic, which plays whatever the source holds.
void SFXManager::SetupMusicBg(const Clip& clip) {
    PrefetchClips(clip);
    if (_settings._musicAudio) _settings._musicAudio->SetClip(clip);
    PlayMusic();
}

void SFXManager::PrefetchClips(const Clip& music) {
    // In the order a player meets them: the music from the first frame, then the start screen's
    // sounds (the button click, the roller's ticks), then the other effects. What the settings
    // keep silent is not made.
    auto& device = engine::Engine::Get().GetSubsystem<engine::AudioDevice>();
    if (UserData::IsMusic()) device.Prefetch(music);
    if (!UserData::IsSound()) return;
    device.Prefetch(_settings._listSound[static_cast<size_t>(Configs::SOUND_INDEX::BUTTON)]);
    device.Prefetch(_settings._listSound[static_cast<size_t>(Configs::SOUND_INDEX::SPIN)]);
    for (const Clip& effect : _settings._listSound) device.Prefetch(effect);
}

// Applies the current music setting, starting or stopping the source to match it. Delayed sounds
// are cancelled first, even when there is no music source.
void SFXManager::PlayMusic() {
    StopAllRoutines();   // cancels delayed sounds still waiting
    if (!_settings._musicAudio) return;
    if (UserData::IsMusic()) _settings._musicAudio->Play();
    else _settings._musicAudio->Stop();
}

void SFXManager::StopSFXAudio() {
    if (_settings._soundAudio) _settings._soundAudio->Stop();
}

void SFXManager::PauseAudio(bool isPause) {
    for (auto* source : {_settings._soundAudio.Get(), _settings._musicAudio.Get()}) {
        if (!source) continue;
        if (isPause) source->Pause();
        else source->UnPause();
    }
    // Raised even when both sources are missing, so listeners with their own sources still follow
    // the pause.
    if (isPause) PauseSoundFX.Invoke();
    else UnPauseSoundFX.Invoke();
}

// Touches neither source: it only tells the listeners to start or stop, according to the sound
// setting.
void SFXManager::ReplayAudio() {
    if (UserData::IsSound()) PlaySoundFX.Invoke();
    else StopSoundFX.Invoke();
}
