// Particle quads. Local-space particles follow their object's full transform; sizes stay in
// metres (a quad's edge) whatever the object's scale.
#include "engine/render/ParticleBatcher.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
// Rebuilds one quad mesh per drawable particle system on each Build call and pairs it with a
// material and sorting order. Particle centres are brought into world space, sorted by distance
// from the camera and expanded along the camera's axes. _meshes carries the mesh objects from one
// call to the next, while the default material is created on first use and then kept.
constexpr int BLOB_SIZE = 32;   // pixels of the default particle texture
}

const std::shared_ptr<Material>& ParticleBatcher::DefaultMaterial() {
    if (_defaultMaterial) return _defaultMaterial;
    auto texture = Texture::Create("ParticleBlob", BLOB_SIZE, BLOB_SIZE);
    for (int y = 0; y < BLOB_SIZE; ++y) {
        for (int x = 0; x < BLOB_SIZE; ++x) {
            // Samples at pixel centres, mapping the texture to -1..1 on both axes, so the blob is
            // symmetric about its middle.
            const float dx = (static_cast<float>(x) + 0.5f) / BLOB_SIZE * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / BLOB_SIZE * 2 - 1;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            // The smoothstep curve flattens the fade at the centre and the rim: a = 0.5 gives
            // alpha 128, and pixels beyond distance 1 are fully transparent.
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

std::vector<ParticleBatcher::Batch> ParticleBatcher::Build(const glm::vec3& cameraPosition, const glm::vec3& cameraRight,
                                                           const glm::vec3& cameraUp) {
    std::vector<Batch> batches;
    std::unordered_map<const ParticleSystem*, std::shared_ptr<Mesh>> kept;
    for (ParticleSystem* system : Engine::Get().FindObjectsOfType<ParticleSystem>()) {
        if (!system->Enabled() || system->ParticleCount() == 0) continue;
        const auto& particles = system->Particles();
        const bool local = system->settings.simulationSpace == ParticleSpace::Local;
        const glm::mat4 toWorld = system->transform()->LocalToWorldMatrix();
        std::vector<glm::vec3> centres(particles.size());
        for (size_t i = 0; i < particles.size(); ++i)
            centres[i] = local ? glm::vec3(toWorld * glm::vec4(particles[i].position, 1.0f)) : particles[i].position;
        std::vector<size_t> order(particles.size());
        std::iota(order.begin(), order.end(), 0);
        // Sorts indices, leaving the system's own particles in place. Farthest come first because
        // blending needs what lies behind drawn earlier; stability keeps ties in their stored
        // order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return glm::distance(centres[a], cameraPosition) > glm::distance(centres[b], cameraPosition);
        });

        // The mesh is refilled in place, so a Batch kept from an earlier call sees its contents
        // change.
        std::shared_ptr<Mesh>& mesh = _meshes[system];
        if (!mesh) mesh = std::make_shared<Mesh>();
        mesh->name = system->gameObject()->Name() + " particles";
        mesh->positions.clear();
        mesh->normals.clear();
        mesh->colors.clear();
        mesh->uvs.clear();
        mesh->indices.clear();
        // With right = +x and up = +y this is -z, facing a camera that looks along +z.
        const glm::vec3 facing = -glm::normalize(glm::cross(cameraRight, cameraUp));   // towards the camera
        for (size_t i : order) {
            const Particle& p = particles[i];
            const glm::vec3 r = cameraRight * (p.size * 0.5f), u = cameraUp * (p.size * 0.5f);
            const uint32_t base = static_cast<uint32_t>(mesh->positions.size());
            // Top-left, top-right, bottom-right, bottom-left as the camera sees them.
            for (const glm::vec3& corner : {centres[i] - r + u, centres[i] + r + u, centres[i] + r - u, centres[i] - r - u}) {
                mesh->positions.push_back(corner);
                mesh->normals.push_back(facing);
                mesh->colors.push_back(p.color);
            }
            mesh->uvs.insert(mesh->uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
            mesh->indices.insert(mesh->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        mesh->MarkChanged();
        kept[system] = mesh;

        Batch batch{mesh, DefaultMaterial(), 0};
        // A disabled ParticleRenderer counts as absent. An enabled one without a material still
        // sets the sorting order.
        if (auto* pr = system->GetComponent<ParticleRenderer>(); pr && pr->Enabled()) {
            if (pr->material) batch.material = pr->material;
            batch.sortingOrder = pr->sortingOrder;
        }
        batches.push_back(std::move(batch));
    }
    // Only systems drawn in this call are carried over, which also drops the raw pointer keys of
    // destroyed systems.
    _meshes = std::move(kept);
    return batches;
}

}  // namespace engine
