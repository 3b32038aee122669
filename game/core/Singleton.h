// Base of the game's scene-wide managers: Instance() finds the one live, active T in the loaded
// scenes on demand (and re-finds it after a scene change replaced it). IsValid tells teardown code
// whether the manager may still be talked to.
#pragma once
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

template <class T>
class Singleton : public engine::Component {
public:
    Singleton() { ++_liveCount; }
    ~Singleton() override { --_liveCount; }

    static T* Instance() {
        // A scene without this manager is asked every time (the racers ask for effects at each
        // switch): with no T in existence at all, there is nothing to search for.
        engine::Engine& engine = engine::Engine::Get();
        if (!_instance && _liveCount > 0) _instance = engine::Ref<T>(engine.FindObjectOfType<T>());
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

private:
    // Every T (and subclass) is a Singleton<T>: this counts the ones constructed and not yet freed.
    static inline int _liveCount = 0;
};
