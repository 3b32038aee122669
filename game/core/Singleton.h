// Base of the game's scene-wide managers: Instance() finds the one live, active T in the loaded
// scenes on demand (and re-finds it after a scene change replaced it). IsValid tells teardown code
// whether the manager may still be talked to.
#pragma once
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

template <class T>
class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!_instance) {
            // A scene without this manager is asked every time (the racers ask for effects at each
            // switch): a miss is remembered until the engine's findable components change.
            engine::Engine& e = engine::Engine::Get();
            if (_missEngine == e.Id() && _missVersion == e.FindVersion()) return nullptr;
            _instance = engine::Ref<T>(e.FindObjectOfType<T>());
            if (!_instance) {
                _missEngine = e.Id();
                _missVersion = e.FindVersion();
            }
        }
        return _instance.Get();
    }
    static bool Exists() { return static_cast<bool>(_instance); }
    static void Reset() {
        _instance.Reset();
        _missEngine = 0;
    }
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
    static inline uint64_t _missEngine = 0;    // Id() of the engine whose search found nothing
    static inline uint64_t _missVersion = 0;   // its FindVersion() then
};
