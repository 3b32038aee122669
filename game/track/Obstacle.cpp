// The bump the player hears when its animal cannot break an obstacle.
#include "track/Obstacle.h"

#include "core/SFXManager.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "racer/IAnimal.h"
#include "racer/ModelDataSO.h"
#include "racer/PlayerController.h"

void Obstacle::OnCollisionEnter(const engine::Collision& collision) {
    if (!_settings._isEnableSFX || !collision.gameObject) return;
    auto* racer = collision.gameObject->GetComponentInParent<PlayerController>();
    if (!racer || !racer->IsPlayer()) return;
    IAnimal* model = racer->CurrentModel();
    if (model && model->ModelStats()->TriggerObstacle()) return;   // the racer breaks it
    SFXManager::Play(Configs::SOUND_INDEX::OBSTACLE_BLOCK);
}
