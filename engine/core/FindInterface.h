// Finds the running engine's first active component that implements the interface T (a game-side
// interface a lower layer asks through, e.g. the screens or the race context) and keeps it: the
// search and the cross-cast from Component to T are done again only when the kept one was
// destroyed, another engine runs, or (with `whileActive`) it left the active hierarchy.
#pragma once
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* FindInterface(bool whileActive) {
    static Ref<Component> kept;
    static T* keptAsT = nullptr;   // the kept component as the interface
    static uint64_t engineId = 0;
    if (!Engine::Exists()) return nullptr;
    Engine& e = Engine::Get();
    if (engineId != e.Id()) {
        kept.Reset();
        engineId = e.Id();
    }
    if (Component* c = kept.Get())
        if (!whileActive || c->gameObject()->activeInHierarchy()) return keptAsT;
    T* found = e.FindObjectOfType<T>();
    kept = Ref<Component>(dynamic_cast<Component*>(found));
    keptAsT = found;
    return found;
}

}  // namespace engine
