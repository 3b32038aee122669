// Base of the game's scene-wide managers: Instance() finds the one live, active T in the loaded
// scenes on demand (and re-finds it after a scene change replaced it). IsValid tells teardown code
// whether the manager may still be talked to.
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!_instance) _instance = engine::Ref<T>(engine::Engine::Get().FindObjectOfType<T>());
        return _instance.Get();
    }
    static bool Exists() { return static_cast<bool>(_instance); }
    static void Reset() { _instance.Reset(); }
    virtual void SetValid(bool isValid) { IsValid = isValid; }

    static inline bool IsValid = false;

protected:
    // Derived managers that override Awake/OnDestroy do their own creation/teardown.
    void Awake() override {
        _instance = engine::Ref<T>(engine::Engine::Get().FindObjectOfType<T>());
        SetValid(true);
    }
    void OnDestroy() override {
        IsValid = false;
        StopAllRoutines();
    }

    static inline engine::Ref<T> _instance;
};
