// Particle quads. Local-space particles follow their object's full transform; sizes stay in
// metres (a quad's edge) whatever the object's scale.
#include "engine/render/ParticleBatcher.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
constexpr int BLOB_SIZE = 32;   // pixels of the default particle texture
}

// Built on the first call and then handed out as the same pointer. Build() compares materials by
// pointer, so systems that fall back to it can share one batch.
const std::shared_ptr<Material>& ParticleBatcher::DefaultMaterial() {
    if (_defaultMaterial) return _defaultMaterial;
    auto texture = Texture::Create("ParticleBlob", BLOB_SIZE, BLOB_SIZE);
    for (int y = 0; y < BLOB_SIZE; ++y) {
        for (int x = 0; x < BLOB_SIZE; ++x) {
            // Samples the pixel's centre on a -1..1 scale, which keeps the blob symmetric: x = 0
            // gives -0.96875 and x = 31 gives 0.96875.
            const float dx = (static_cast<float>(x) + 0.5f) / BLOB_SIZE * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / BLOB_SIZE * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // Smoothstep falloff: alpha eases to 0 at the circle's rim, and the clamp above keeps
            // the corners at 0. At distance 0.5, a = 0.5 and alpha is 128.
            texture->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(255 * a * a * (3 - 2 * a)))});
        }
    }
    _defaultMaterial = std::make_shared<Material>("Unlit");
    _defaultMaterial->name = "ParticleDefault";
    _defaultMaterial->texture = std::move(texture);
    _defaultMaterial->renderQueue = Material::TRANSPARENT_QUEUE;
    _defaultMaterial->SetInt("_Cull", 0);
    return _defaultMaterial;
}

// Gathers quads per look first, then writes one mesh per look. The returned meshes are the cached
// ones, so the next call rewrites them in place for any look still drawn.
std::vector<ParticleBatcher::Batch> ParticleBatcher::Build(const glm::vec3& cameraPosition, const glm::vec3& cameraRight,
                                                           const glm::vec3& cameraUp) {
    // The live particles of every system, in world space, grouped by how they are drawn.
    struct Quad {
        glm::vec3 centre;
        // Points into the system's own particle vector, so it holds only while no system spawns or
        // removes particles.
        const Particle* particle;
        float distance;
    };
    struct Group {
        Batch batch;
        std::vector<Quad> quads;
    };
    std::vector<Group> groups;
    for (ParticleSystem* system : Engine::Get().FindObjectsOfType<ParticleSystem>()) {
        if (!system->Enabled() || system->ParticleCount() == 0) continue;
        // A missing or disabled ParticleRenderer leaves these defaults; an enabled one without a
        // material still sets the sorting order.
        Batch look{nullptr, DefaultMaterial(), 0};
        if (auto* pr = system->GetComponent<ParticleRenderer>(); pr && pr->Enabled()) {
            if (pr->material) look.material = pr->material;
            look.sortingOrder = pr->sortingOrder;
        }
        auto group = std::find_if(groups.begin(), groups.end(), [&look](const Group& g) {
            return g.batch.material == look.material && g.batch.sortingOrder == look.sortingOrder;
        });
        // Inserting may reallocate the vector, so the iterator is taken from insert's result.
        if (group == groups.end()) group = groups.insert(groups.end(), Group{look, {}});
        const bool local = system->settings.simulationSpace == ParticleSpace::Local;
        const glm::mat4 toWorld = system->transform()->LocalToWorldMatrix();
        for (const Particle& p : system->Particles()) {
            const glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
            group->quads.push_back({centre, &p, glm::distance(centre, cameraPosition)});
        }
    }

    std::vector<Batch> batches;
    std::map<std::pair<const Material*, int>, std::shared_ptr<Mesh>> kept;
    // With right (1, 0, 0) and up (0, 1, 0) the cross product is (0, 0, 1), so the normal becomes
    // (0, 0, -1).
    const glm::vec3 facing = -glm::normalize(glm::cross(cameraRight, cameraUp));   // towards the camera
    for (Group& group : groups) {
        // Back to front over all the group's systems, so one system's puffs blend correctly over
        // another's wherever they mingle.
        std::stable_sort(group.quads.begin(), group.quads.end(), [](const Quad& a, const Quad& b) { return a.distance > b.distance; });
        const std::pair<const Material*, int> key{group.batch.material.get(), group.batch.sortingOrder};
        // A look not drawn in the previous call gets a null entry here, filled just below.
        std::shared_ptr<Mesh>& mesh = _meshes[key];
        if (!mesh) {
            mesh = std::make_shared<Mesh>();
            mesh->name = group.batch.material->name + " particles";
        }
        // All five arrays are emptied together, since MarkChanged() throws when an attribute
        // outnumbers the positions. Clearing keeps their capacity for reuse.
        mesh->positions.clear();
        mesh->normals.clear();
        mesh->colors.clear();
        mesh->uvs.clear();
        mesh->indices.clear();
        for (const Quad& q : group.quads) {
            const Particle& p = *q.particle;
            const glm::vec3 r = cameraRight * (p.size * 0.5f), u = cameraUp * (p.size * 0.5f);
            // Index of this quad's first corner, read before the corners are added.
            const uint32_t base = static_cast<uint32_t>(mesh->positions.size());
            // Top-left, top-right, bottom-right, bottom-left as the camera sees them.
            for (const glm::vec3& corner : {q.centre - r + u, q.centre + r + u, q.centre + r - u, q.centre - r - u}) {
                mesh->positions.push_back(corner);
                mesh->normals.push_back(facing);
                mesh->colors.push_back(p.color);
            }
            mesh->uvs.insert(mesh->uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            // Two triangles sharing the top-left to bottom-right diagonal; the second quad has
            // base 4 and gives 4, 5, 6 and 4, 6, 7.
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        // Raises the version, so the renderer uploads the rewritten arrays, and recomputes the
        // bounds.
        mesh->MarkChanged();
        kept[key] = mesh;
        group.batch.mesh = mesh;
        batches.push_back(std::move(group.batch));
    }
    // Replacing the cache lets go of meshes whose look was absent this time.
    _meshes = std::move(kept);
    return batches;
}

}  // namespace engine
