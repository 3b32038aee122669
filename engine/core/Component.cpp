/*
 * Keeps a component's cached active flag in step with its inputs and passes enable changes and
 * routine calls on to the current Engine. SetEnabled refreshes the flag before any hook runs, so
 * OnEnable and OnDisable already see the new state. Routines can start only while the object is
 * active in the hierarchy.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Component::RefreshActiveAndEnabled() {
    _activeAndEnabled = _enabled && _awoken && _gameObject && _gameObject->activeInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    RefreshActiveAndEnabled();
    if (!_gameObject || !_gameObject->activeInHierarchy() || IsDestroyed()) return;
    Engine& engine = Engine::Get();
    if (enabled) {
        if (!_awoken) {
            // During a build Awake is left to EndBuild. Awaken also calls OnEnable, because
            // _enabled is already true here.
            if (engine._buildDepth == 0) engine.Awaken(this);
        } else {
            engine.Enable(this);
        }
    } else {
        engine.Disable(this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_gameObject || !_gameObject->activeInHierarchy() || IsDestroyed()) {
        // Like editors' engines: an inactive object cannot run routines.
        return {};
    }
    return Engine::Get().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    if (handle) Engine::Get().Routines().Stop(handle);
}

void Component::StopAllRoutines() { Engine::Get().Routines().StopAll(this); }

}  // namespace engine
