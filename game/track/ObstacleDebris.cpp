// Breaking an obstacle: collider off, pieces thrown apart and shrunk, smoke, then removal.
#include "track/ObstacleDebris.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

void ObstacleDebris::Awake() { _collider = GetComponent<engine::BoxCollider>(); }

void ObstacleDebris::TriggerObstacle() {
    if (_isBroken) return;   // broken at most once
    _isBroken = true;
    // The intact collider goes off before the pieces' own colliders come on below, so the barrier
    // stops blocking at once.
    if (_collider) _collider->SetEnabled(false);
    const glm::vec3 centre = transform()->Position() + glm::vec3(0, 0, EXPLOSION_OFFSET_Z);
    for (auto& piece : _settings._debris) {
        if (!piece) continue;
        for (auto* c : piece->gameObject()->GetComponents<engine::Collider>()) c->SetEnabled(true);
        // A kinematic body ignores forces, so this has to come before the explosion force.
        piece->SetKinematic(false);
        piece->AddExplosionForce(EXPLOSION_FORCE, centre, EXPLOSION_RADIUS, 0, engine::ForceMode::Force);
        // The shrink waits 1 s and runs 1 s, ending at 2 s, just when DelayDestroy removes the
        // object. Change the three constants together.
        engine::Tweens::Scale(piece->transform(), 0.0f, SHRINK_DURATION).SetEase(engine::Ease::InBack).SetDelay(SHRINK_DELAY);
    }
    if (_settings._smoke) _settings._smoke->Play();
    StartRoutine(DelayDestroy());
}

engine::Routine ObstacleDebris::DelayDestroy() {
    co_await engine::WaitForSeconds(DESTROY_DELAY);
    KillPieceTweens();
    if (_settings._smoke) _settings._smoke->Stop();
    engine::Destroy(gameObject());
}

void ObstacleDebris::KillPieceTweens() {
    for (auto& piece : _settings._debris)
        if (piece) engine::Tweens::Kill(piece->transform());
}

// Covers an object destroyed before the 2 s are up, when DelayDestroy never reaches its own kill.
void ObstacleDebris::OnDestroy() { KillPieceTweens(); }
