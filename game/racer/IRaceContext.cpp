// Finding the race context: any active component implementing the interface.
#include "racer/IRaceContext.h"

#include "engine/core/Engine.h"

IRaceContext* IRaceContext::Find() {
    static engine::Ref<engine::Component> cached;
    static IRaceContext* cachedContext = nullptr;   // the cached component as the interface (a cross-cast costs)
    static uint64_t engineId = 0;
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& e = engine::Engine::Get();
    if (engineId != e.Id()) {
        cached.Reset();
        engineId = e.Id();
    }
    if (engine::Component* c = cached.Get())
        if (c->gameObject()->activeInHierarchy()) return cachedContext;
    auto* found = e.FindObjectOfType<IRaceContext>();
    cached = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
    cachedContext = found;
    return found;
}
