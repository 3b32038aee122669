// Base of the service layer's managers: Instance() returns the cached instance, else the first
// live one in the loaded scenes, else a new object carrying a new T (named after the type). Once
// an instance has been destroyed the layer is shutting down and Instance() answers null for good
// (within this engine run), so late callers cannot re-create it.
#pragma once
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace QuillmoorSDK {

template <class T>
class QM_Singleton : public engine::Component {
public:
    static T* Instance() {
        if (_isQuit && _quitEngine == engine::Engine::Get().Id()) return nullptr;
        if (_instance) return _instance.Get();
        engine::Engine& e = engine::Engine::Get();
        if (T* found = e.FindObjectOfType<T>()) {
            _instance = engine::Ref<T>(found);
            return found;
        }
        engine::GameObject* go = engine::GameObject::Create(T::TypeName());
        _instance = engine::Ref<T>(go->AddComponent<T>());
        return _instance.Get();
    }
    static bool Exists() { return static_cast<bool>(_instance); }
    static void Reset() { _instance.Reset(); }

protected:
    void OnDestroy() override {
        _isQuit = true;
        _quitEngine = engine::Engine::Get().Id();
    }

private:
    static inline engine::Ref<T> _instance;
    static inline bool _isQuit = false;
    // A new engine (a test, a restart of the app) starts a new life of the layer.
    static inline uint64_t _quitEngine = 0;
};

}  // namespace QuillmoorSDK
