// Spawns the puff of smoke that hides a racer's transformation.
#pragma once
#include <functional>

#include "core/Singleton.h"

namespace engine {
class GameObject;
class Transform;
}

class EffectManager : public Singleton<EffectManager> {
public:
    // Creates the smoke under `parent` at local position zero; the effect removes itself.
    engine::GameObject* ShowSmokeTransition(engine::Transform* parent);

    // Scene-set: builds one smoke effect object (the template).
    std::function<engine::GameObject*(engine::Transform* parent)> _smokeEffect;
    bool WantsUpdate() const override { return false; }
};
