// Optional companion of a ParticleSystem on the same object: the material its particles are drawn
// with and their sorting order. Without one, particles are drawn as soft round blobs, tinted by
// each particle's colour, in the transparent queue.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

class ParticleRenderer : public Component {
public:
    bool WantsUpdate() const override { return false; }

    std::shared_ptr<Material> material;   // nullptr: the default soft-blob material
    int sortingOrder = 0;
};

}  // namespace engine
