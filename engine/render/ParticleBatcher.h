// Turns the live ParticleSystems into meshes of camera-facing quads per frame (positions in world
// space, each particle's colour in the vertices), one mesh and so one draw call for all the
// systems that share a material and sorting order, their quads sorted back to front together,
// for the Renderer's transparent pass. Meshes are reused between frames; those of looks no
// system draws any more are dropped.
#pragma once
#include <memory>
#include <map>
#include <utility>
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

    // One batch per material and sorting order of the enabled systems with live particles, in
    // the order their first system is found. `cameraRight` and `cameraUp` are the camera's world
    // axes (unit).
    std::vector<Batch> Build(const glm::vec3& cameraPosition, const glm::vec3& cameraRight, const glm::vec3& cameraUp);

    // The soft round blob texture in an unlit transparent material, shared by systems without a ParticleRenderer.
    const std::shared_ptr<Material>& DefaultMaterial();

private:
    std::map<std::pair<const Material*, int>, std::shared_ptr<Mesh>> _meshes;   // by material and sorting order
    std::shared_ptr<Material> _defaultMaterial;
};

}  // namespace engine
