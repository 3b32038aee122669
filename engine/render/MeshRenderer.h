// Draws the MeshFilter's mesh on the same object with a shared Material, in the object's world
// pose. Drawn while the object is active, the component enabled and `visible` set. Order: by render
// queue (the material's unless overridden here), then sortingOrder, then (transparent queues) back
// to front by distance from the camera. Small detail can set a draw distance: beyond it, where it
// would cover a few pixels at most, the scene pass leaves it out.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
public:
    bool WantsUpdate() const override { return false; }

    std::shared_ptr<Material> material;   // shared; Clone() it to vary one object
    bool visible = true;
    bool castShadows = false;             // no shadow pass is drawn; kept so content can state it
    int renderQueue = -1;                 // -1: the material's renderQueue
    int sortingOrder = 0;                 // lower first within a queue
    float drawDistance = 0;               // metres from the camera to the nearest point of the world bounds; 0: any

    int EffectiveQueue() const;
    // World-space box around the mesh; an empty box at the object's position without a mesh.
    Bounds WorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
