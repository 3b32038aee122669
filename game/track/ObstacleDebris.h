// The breakable body of an obstacle: on a break its collider goes, its pieces fly apart under an
// explosion force and shrink away, smoke puffs, and the object is destroyed 2 s later.
#pragma once
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Rigidbody;
class ParticleSystem;
class BoxCollider;
}

class ObstacleDebris : public engine::Component {
public:
    static constexpr float EXPLOSION_FORCE = 300;      // N at the centre
    static constexpr float EXPLOSION_RADIUS = 0.4f;    // m
    static constexpr float EXPLOSION_OFFSET_Z = -0.065f;
    static constexpr float SHRINK_DELAY = 1.0f;        // s
    static constexpr float SHRINK_DURATION = 1.0f;     // s
    static constexpr float DESTROY_DELAY = 2.0f;       // s of game time

    // The pieces the level builder made for this obstacle, handed over once as the component is added.
    struct Settings {
        std::vector<engine::Ref<engine::Rigidbody>> _debris;   // kinematic, colliders off until the break
        engine::Ref<engine::ParticleSystem> _smoke;             // optional
    };
    ObstacleDebris() = default;
    explicit ObstacleDebris(Settings settings) : _settings(std::move(settings)) {}
    const Settings& GetSettings() const { return _settings; }

    void TriggerObstacle();
    bool IsBroken() const { return _isBroken; }
    engine::BoxCollider* IntactCollider() const { return _collider.Get(); }

    bool WantsUpdate() const override { return false; }
    void Awake() override;       // takes the intact collider of the object
    void OnDestroy() override;   // stops the pieces' tweens first

private:
    engine::Routine DelayDestroy();
    void KillPieceTweens();

    Settings _settings;
    engine::Ref<engine::BoxCollider> _collider;
    bool _isBroken = false;
};
