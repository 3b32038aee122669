// Sits on the Camera's object and drives it from the virtual cameras: every frame after
// LateUpdate (once CameraSystem has moved them) it makes the best one live (highest priority, ties to the most
// recently enabled), blends from the previous view to a newly live one over `blendTime` seconds
// (ease in and out; 0 = cut), adds the live camera's shake and writes the pose (and field of view)
// to the camera. A blend interrupted by another switch starts from the view on screen.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

class Camera;

class CameraBrain : public Component {
public:
    bool WantsUpdate() const override { return false; }

    float blendTime = 0.5f;         // seconds
    bool ignoreTimeScale = false;   // true: blends and shake run on real time (damping stays on game time)

    VirtualCamera* LiveCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // The next step shows the live camera as it is: a blend under way, or one that step would
    // start, is skipped (a new scene or level, where blending from the old view means nothing).
    void Cut() { _cutNext = true; }
    // Runs one step of `dt` seconds (CameraSystem calls it after LateUpdate).
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<VirtualCamera> _live;
    Ref<VirtualCamera> _blendFrom;   // the camera blended away from, while it still exists
    CameraState _fromState;          // its last pose, or the frozen view of an interrupted blend
    CameraState _output;             // last pose written, without shake
    bool _hasOutput = false;
    bool _blending = false;
    bool _cutNext = false;
    float _blendElapsed = 0.0f;      // seconds
    double _noiseClock = 0.0;        // seconds of shake time
    std::vector<VirtualCamera*> _candidates;   // this step's active virtual cameras (kept: no allocation per frame)
    Ref<Camera> _camera;                       // the first Camera on this object, while it lives
};

}  // namespace engine
