// Finding the race context: any active component implementing the interface.
#include "racer/IRaceContext.h"

#include "engine/core/Engine.h"

IRaceContext* IRaceContext::Find() {
    static engine::Ref<engine::Component> cached;
    static uint64_t engineId = 0;
    if (!engine::Engine::Exists()) return nullptr;
    engine::Engine& e = engine::Engine::Get();
    if (engineId != e.Id()) {
        cached.Reset();
        engineId = e.Id();
    }
    if (engine::Component* c = cached.Get())
        if (c->gameObject()->activeInHierarchy()) return dynamic_cast<IRaceContext*>(c);
    auto* found = e.FindObjectOfType<IRaceContext>();
    cached = engine::Ref<engine::Component>(dynamic_cast<engine::Component*>(found));
    return found;
}
