// The transformation smoke.
#include "core/EffectManager.h"

#include "engine/core/GameObject.h"

void EffectManager::Configure(const Settings& settings) { _settings = settings; }

// Returns null when no builder was configured or the builder made nothing, so a caller must test
// the result before using it.
engine::GameObject* EffectManager::ShowSmokeTransition(engine::Transform* parent) {
    if (!_settings._smokeEffect) return nullptr;
    engine::GameObject* smoke = _settings._smokeEffect(parent);
    if (!smoke) return nullptr;
    smoke->transform()->SetParent(parent, false);
    smoke->transform()->SetLocalPosition({0, 0, 0});
    return smoke;
}
