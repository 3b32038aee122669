// Registration lists and the late step of the brains.
#include "engine/render/CameraSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

void CameraSystem::Add(VirtualCamera* c) {
    if (std::find(_cameras.begin(), _cameras.end(), c) == _cameras.end()) _cameras.push_back(c);
}
void CameraSystem::Remove(VirtualCamera* c) { std::erase(_cameras, c); }
void CameraSystem::Add(CameraBrain* b) {
    if (std::find(_brains.begin(), _brains.end(), b) == _brains.end()) _brains.push_back(b);
}
void CameraSystem::Remove(CameraBrain* b) { std::erase(_brains, b); }

void CameraSystem::ActiveVirtualCameras(std::vector<VirtualCamera*>& out) const {
    out.clear();
    for (VirtualCamera* c : _cameras)
        if (c->IsActiveAndEnabled()) out.push_back(c);
}

void CameraSystem::OnLateUpdate() {
    // Virtual cameras move first (once each, on game time), then every brain picks and blends.
    ActiveVirtualCameras(_activeScratch);
    for (VirtualCamera* c : _activeScratch) c->UpdateState(Time::DeltaTime());
    _brainScratch.assign(_brains.begin(), _brains.end());   // a step may enable or disable cameras
    for (CameraBrain* b : _brainScratch) {
        if (std::find(_brains.begin(), _brains.end(), b) == _brains.end() || !b->IsActiveAndEnabled()) continue;
        b->Step(b->ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
}

}  // namespace engine
