// Joins the renderer's draw list while enabled.
#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"

namespace engine {

// Tells the renderer which queue and world box to use, and keeps the component registered from
// OnEnable to OnDisable. A negative renderQueue defers to the material, or to the geometry queue
// without one.
int MeshRenderer::EffectiveQueue() const {
    if (renderQueue >= 0) return renderQueue;
    return material ? material->renderQueue : Material::GEOMETRY_QUEUE;
}

Bounds MeshRenderer::WorldBounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) {
        const glm::vec3 p = transform()->Position();
        return {p, p};
    }
    return filter->mesh->GetBounds().Transformed(transform()->LocalToWorldMatrix());
}

void MeshRenderer::OnEnable() { Engine::Get().GetSubsystem<Renderer>().Add(this); }
void MeshRenderer::OnDisable() {
    // The engine may already be gone when a component is disabled, leaving no list to be removed
    // from.
    if (Engine::Exists()) Engine::Get().GetSubsystem<Renderer>().Remove(this);
}

}  // namespace engine
