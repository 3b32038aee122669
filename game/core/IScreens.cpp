// Finding the scene's screens: the first active component implementing the interface, kept
// until it is destroyed or another engine runs.
#include "core/IScreens.h"

#include "engine/core/Engine.h"

IScreens* IScreens::Find() {
    static engine::Ref<engine::Component> cached;
    static IScreens* cachedScreens = nullptr;   // the cached component as the interface
    static uint64_t engineId = 0;
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& e = engine::Engine::Get();
    if (engineId != e.Id()) {
        cached.Reset();
        engineId = e.Id();
    }
    if (cached) return cachedScreens;
    IScreens* found = e.FindObjectOfType<IScreens>();
    cached = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
    cachedScreens = found;
    return found;
}
