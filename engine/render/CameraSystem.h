// Keeps the enabled virtual cameras and camera brains. After the components' LateUpdate (so
// targets have moved for the frame) and before rendering it moves every virtual camera towards
// its targets, then steps every brain.
#pragma once
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class CameraBrain;
class VirtualCamera;

class CameraSystem : public Subsystem {
public:
    int Order() const override { return 50; }
    void OnLateUpdate() override;

    void Add(VirtualCamera* camera);
    void Remove(VirtualCamera* camera);
    void Add(CameraBrain* brain);
    void Remove(CameraBrain* brain);
    // Enabled virtual cameras on active objects, in the order they were enabled, into `out`
    // (replacing its contents: per-frame callers reuse one buffer).
    void ActiveVirtualCameras(std::vector<VirtualCamera*>& out) const;

private:
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraBrain*> _brains;
    // Per-frame working copies, kept to avoid an allocation per frame.
    std::vector<VirtualCamera*> _activeScratch;
    std::vector<CameraBrain*> _brainScratch;
};

}  // namespace engine
