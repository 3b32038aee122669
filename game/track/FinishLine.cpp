// The finish trigger: report, celebrate the player's finish, stop racers on leaving.
#include "track/FinishLine.h"

#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "track/ITrackRacer.h"

namespace {
// Trigger colliders are ignored, so only a solid collider counts. The racer is looked up through
// the parents, and null means something else touched the line.
ITrackRacer* RacerOf(engine::Collider* other) {
    if (!other || other->IsTrigger()) return nullptr;
    return other->gameObject()->GetComponentInParent<ITrackRacer>();
}
}  // namespace

void FinishLine::OnTriggerEnter(engine::Collider* other) {
    ITrackRacer* racer = RacerOf(other);
    if (!racer) return;
    // Comes before the player check so that rivals are reported too.
    racer->EnterFinish();
    if (!racer->IsPlayer()) return;
    if (_settings._mascot) _settings._mascot->SetTrigger("Win");
    if (_settings._confeti) _settings._confeti->Play();
    if (GameManager* gm = GameManager::Instance()) gm->EmitEvent(Configs::EVEN_TYPE::WIN);
}

// Uses the same filter as entering, with no player check, so rivals are stopped as well.
void FinishLine::OnTriggerExit(engine::Collider* other) {
    if (ITrackRacer* racer = RacerOf(other)) racer->LeaveFinish();
}
