// Static batches: grouping by material and cell, and the deferred mesh made from the pieces.
#include "engine/render/StaticBatch.h"

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

struct Source {
    std::shared_ptr<Mesh> mesh;
    glm::mat4 toBatch;   // the piece's pose in the batch's frame
};

// The pieces' meshes joined in order. A piece made only for this is let go again: drawn through
// the batch, its own arrays are never read.
Mesh Join(const std::vector<Source>& sources, const std::string& name) {
    MeshBuilder joined;
    for (const Source& s : sources) {
        const bool wasDeferred = s.mesh->IsDeferred();
        s.mesh->Realize();
        joined.Add(*s.mesh, s.toBatch);
        if (wasDeferred) s.mesh->ReleaseGeometry();
    }
    return joined.Build(name);
}

}  // namespace

std::vector<GameObject*> StaticBatch::Combine(const std::vector<StaticPiece>& pieces, Transform* parent, float cellSize) {
    if (!std::isfinite(cellSize) || cellSize <= 0)
        throw std::invalid_argument(fmt::format("static batch: cell size {} (expected a positive number of metres)", cellSize));
    using Key = std::tuple<const Material*, int, int, int, int, int>;   // material, queue, order, cell x, y, z
    std::map<Key, std::vector<MeshRenderer*>> groups;
    std::vector<Key> firstSeen;   // batches in the order of their first piece
    for (const StaticPiece& p : pieces) {
        MeshRenderer* r = p.renderer;
        if (!r || !r->material || !r->visible || !r->Enabled() || !r->gameObject()->activeInHierarchy() || r->drawDistance > 0) continue;
        auto* filter = r->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) continue;
        const glm::ivec3 cell = glm::ivec3(glm::floor(p.where / cellSize + 0.5f));
        const Key key{r->material.get(), r->EffectiveQueue(), r->sortingOrder, cell.x, cell.y, cell.z};
        auto& group = groups[key];
        if (group.empty()) firstSeen.push_back(key);
        group.push_back(r);
    }
    const glm::mat4 toParent = parent ? glm::inverse(parent->LocalToWorldMatrix()) : glm::mat4(1.0f);
    std::vector<GameObject*> made;
    for (const Key& key : firstSeen) {
        const std::vector<MeshRenderer*>& group = groups[key];
        if (group.size() < 2) continue;
        const std::shared_ptr<Material>& material = group.front()->material;
        std::vector<Source> sources;
        for (MeshRenderer* r : group) {
            sources.push_back({r->GetComponent<MeshFilter>()->mesh, toParent * r->transform()->LocalToWorldMatrix()});
            r->SetEnabled(false);
        }
        const std::string name = fmt::format("StaticBatch_{}_{}", material->name, made.size());
        GameObject* batch = GameObject::Create(name, parent);
        batch->AddComponent<MeshFilter>()->mesh = Mesh::Deferred(name, [sources, name] { return Join(sources, name); });
        auto* renderer = batch->AddComponent<MeshRenderer>();
        renderer->material = material;
        renderer->renderQueue = group.front()->renderQueue;
        renderer->sortingOrder = group.front()->sortingOrder;
        made.push_back(batch);
    }
    return made;
}

}  // namespace engine
