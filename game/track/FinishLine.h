// The finish trigger: reports every racer that enters it to the race, celebrates the player's
// finish (mascot, confetti, the WIN event), and stops each racer where it leaves the volume.
#pragma once
#include <utility>

#include "engine/core/Component.h"

namespace engine {
class Animator;
class ParticleSystem;
}

class FinishLine : public engine::Component {
public:
    // The celebration the level builder made at the finish (both optional), handed over once as
    // the component is added.
    struct Settings {
        engine::Ref<engine::Animator> _mascot;        // trigger "Win" on the player's finish
        engine::Ref<engine::ParticleSystem> _confeti;
    };
    FinishLine() = default;
    explicit FinishLine(Settings settings) : _settings(std::move(settings)) {}
    const Settings& GetSettings() const { return _settings; }

    bool WantsUpdate() const override { return false; }
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

private:
    Settings _settings;
};
