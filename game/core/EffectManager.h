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

    // What the scene's builder gives it, handed over once (Configure).
    struct Settings {
        std::function<engine::GameObject*(engine::Transform* parent)> _smokeEffect;   // builds one smoke effect object (the template)
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }
    bool WantsUpdate() const override { return false; }

private:
    Settings _settings;
};
