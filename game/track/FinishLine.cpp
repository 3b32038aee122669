// The finish trigger: report, celebrate the player's finish, stop racers on leaving.
#include "track/FinishLine.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "racer/IRaceContext.h"
#include "racer/PlayerController.h"

namespace {
PlayerController* RacerOf(engine::Collider* other) {
    if (!other || other->IsTrigger()) return nullptr;
    return other->gameObject()->GetComponentInParent<PlayerController>();
}
}  // namespace

void FinishLine::OnTriggerEnter(engine::Collider* other) {
    PlayerController* racer = RacerOf(other);
    if (!racer) return;
    if (IRaceContext* race = IRaceContext::Find()) race->OnPlayerFinish(racer);
    if (!racer->IsPlayer()) return;
    if (_settings._mascot) _settings._mascot->SetTrigger("Win");
    if (_settings._confeti) _settings._confeti->Play();
    if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(Configs::EVEN_TYPE::WIN);
}

void FinishLine::OnTriggerExit(engine::Collider* other) {
    PlayerController* racer = RacerOf(other);
    if (racer && !racer->IsFinishedRace) racer->StopRace();
}
