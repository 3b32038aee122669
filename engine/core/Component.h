// Base of every behaviour attached to a GameObject. The engine calls the lifecycle hooks in a fixed
// order (see Engine.h): Awake when the component first becomes active (or after the builder that
// created it returns), OnEnable/OnDisable as it or its object's hierarchy (de)activates, Start
// before its first Update, then FixedUpdate / Update / LateUpdate every frame while active and
// enabled, physics callbacks after each physics step, and OnDestroy once.
#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;

    // Behaviour switch: a disabled component gets no updates (its routines keep running).
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awoken, alive and its object active in the hierarchy. Kept as a flag that every
    // change of those inputs refreshes (the frame loops and subsystems ask it many times a frame).
    bool IsActiveAndEnabled() const { return _activeAndEnabled; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Timed routines owned by this component; they stop when it is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Lifecycle hooks (public so that the engine and tests can drive them; game code overrides).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // The run is ending, however it ends (the engine is going, its objects still live), or, in a
    // browser, the page is being hidden or left and may never run another frame: save what must
    // outlive the run. May come more than once (a page hidden, then shown, then closed).
    virtual void OnApplicationQuit() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    // Which hooks a subclass overrides is not knowable in C++; components that need no per-frame
    // call can say so to keep the frame loop short (e.g. UI graphics, colliders, renderers).
    virtual bool WantsUpdate() const { return true; }

    // Which of the per-frame hooks a class overrides, known at compile time from the type that
    // AddComponent creates: the frame loop calls only those (the others are the empty defaults
    // above, so skipping them changes nothing). A hook whose override cannot be told apart (an
    // ambiguous or inaccessible name) counts as overridden.
    enum Hook : uint8_t { HOOK_FIXED_UPDATE = 1, HOOK_UPDATE = 2, HOOK_LATE_UPDATE = 4, HOOK_ALL = 7 };
    template <class T> static constexpr uint8_t HooksOf();

private:
    friend class GameObject;
    friend class Engine;
    void RefreshActiveAndEnabled();   // after any input of IsActiveAndEnabled changed
    GameObject* _gameObject = nullptr;
    uint8_t _hooks = HOOK_ALL;
    bool _activeAndEnabled = false;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;   // OnEnable ran without a matching OnDisable
    bool _destroyQueued = false;
};

template <class T> constexpr uint8_t Component::HooksOf() {
    uint8_t hooks = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) hooks |= HOOK_FIXED_UPDATE;
    } else {
        hooks |= HOOK_FIXED_UPDATE;
    }
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) hooks |= HOOK_UPDATE;
    } else {
        hooks |= HOOK_UPDATE;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) hooks |= HOOK_LATE_UPDATE;
    } else {
        hooks |= HOOK_LATE_UPDATE;
    }
    return hooks;
}

}  // namespace engine
