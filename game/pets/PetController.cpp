/*
 * Chains one tween to the next: Start launches the first move, each completion launches another,
 * and OnDisable kills the one in flight.
 */
#include "pets/PetController.h"

#include "engine/core/Random.h"
#include "engine/tween/Tweens.h"

void PetController::Start() { SetTarget(); }

void PetController::OnDisable() { _move.Kill(); }

void PetController::SetTarget() {
    _target = engine::Random::InsideUnitSphere() * RADIUS;
    engine::Ref<PetController> self(this);
    _move = engine::Tweens::LocalMove(transform(), _target, SPEED)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetTarget(this)
                .OnComplete([self] {
                    // Asked at completion time, because the component may be gone or disabled by
                    // then.
                    if (self && self->IsActiveAndEnabled()) self->SetTarget();
                });
}
