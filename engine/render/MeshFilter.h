// Holds the mesh a MeshRenderer on the same object draws. Meshes are shared: many filters may
// point at one mesh (every crate of a level, say).
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshFilter : public Component {
public:
    bool WantsUpdate() const override { return false; }

    std::shared_ptr<Mesh> mesh;
    void SetMesh(Mesh value) { mesh = std::make_shared<Mesh>(std::move(value)); }
};

}  // namespace engine
