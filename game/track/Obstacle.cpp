// The bump the player hears when its animal cannot break an obstacle.
#include "track/Obstacle.h"

#include "core/SFXManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "track/ITrackRacer.h"

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
    if (!_settings._isEnableSFX || !collision.gameObject) return;
    auto* racer = collision.gameObject->GetComponentInParent<ITrackRacer>();
    if (!racer || !racer->IsPlayer()) return;
    if (racer->BreaksObstacles()) return;
    SFXManager::Play(Configs::SOUND_INDEX::OBSTACLE_BLOCK);
}
