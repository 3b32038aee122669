// A terrain segment's running direction, top mark, and ambient loop under the sound settings.
#include "track/TerrainInfo.h"

#include "core/SFXManager.h"
#include "core/UserData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

glm::vec3 TerrainInfo::TeleportPosition() const {
    return _settings._teleportMark ? _settings._teleportMark->Position() : transform()->Position();
}

glm::vec3 TerrainInfo::Forward() const { return transform()->Forward(); }

void TerrainInfo::PauseSound() { if (_settings._audio) _settings._audio->Pause(); }
void TerrainInfo::UnPauseSound() { if (_settings._audio) _settings._audio->UnPause(); }
void TerrainInfo::PlaySound() { if (_settings._audio) _settings._audio->Play(); }
void TerrainInfo::StopSound() { if (_settings._audio) _settings._audio->Stop(); }

void TerrainInfo::Start() {
    // A segment without a loop never subscribes, so _subscribed stays false and OnDestroy has
    // nothing to undo.
    if (!_settings._audio) return;
    // Only this first play asks for the sound setting. The handlers below act on the source
    // without checking it, so whoever raises the events decides.
    if (UserData::IsSound()) _settings._audio->Play();
    SFXManager* sfx = SFXManager::Instance();
    if (!sfx) return;
    // The component's address is both the captured pointer and the key of the subscription.
    // OnDestroy removes all four by that key, or a later event would call into a destroyed
    // component.
    sfx->PauseSoundFX.Subscribe(this, [this] { PauseSound(); });
    sfx->UnPauseSoundFX.Subscribe(this, [this] { UnPauseSound(); });
    sfx->PlaySoundFX.Subscribe(this, [this] { PlaySound(); });
    sfx->StopSoundFX.Subscribe(this, [this] { StopSound(); });
    _subscribed = true;
}

void TerrainInfo::OnDestroy() {
    if (!_settings._audio || !_subscribed || !SFXManager::IsValid) return;
    SFXManager* sfx = SFXManager::Instance();
    if (!sfx) return;
    sfx->PauseSoundFX.Unsubscribe(this);
    sfx->UnPauseSoundFX.Unsubscribe(this);
    sfx->PlaySoundFX.Unsubscribe(this);
    sfx->StopSoundFX.Unsubscribe(this);
}
