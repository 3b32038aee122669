// Turns every live ParticleSystem into one mesh of camera-facing quads per frame (positions in
// world space, each particle's colour in the vertices, quads sorted back to front within the
// system), for the Renderer's transparent pass. Meshes are reused between frames; those of
// systems that stopped drawing are dropped.
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Material;
class Mesh;
class ParticleSystem;

class ParticleBatcher {
public:
    struct Batch {
        std::shared_ptr<Mesh> mesh;          // world space
        std::shared_ptr<Material> material;
        int sortingOrder = 0;
    };

    // One batch per active, enabled system with live particles. `cameraRight` and `cameraUp`
    // are the camera's world axes (unit).
    std::vector<Batch> Build(const glm::vec3& cameraPosition, const glm::vec3& cameraRight, const glm::vec3& cameraUp);

    // The soft round blob texture in an unlit transparent material, shared by systems without a ParticleRenderer.
    const std::shared_ptr<Material>& DefaultMaterial();

private:
    std::unordered_map<const ParticleSystem*, std::shared_ptr<Mesh>> _meshes;
    std::shared_ptr<Material> _defaultMaterial;
};

}  // namespace engine
