// The finish trigger: reports every racer that enters it to the race, celebrates the player's
// finish (mascot, confetti, the WIN event), and stops each racer where it leaves the volume.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Animator;
class ParticleSystem;
}

class FinishLine : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // Template-set (both optional).
    engine::Ref<engine::Animator> _mascot;
    engine::Ref<engine::ParticleSystem> _confeti;
};
