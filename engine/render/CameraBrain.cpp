// Choice of the live virtual camera, blending and shake.
#include "engine/render/CameraBrain.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraSystem.h"

namespace engine {

namespace {

CameraState Blend(const CameraState& a, const CameraState& b, float t) {
    CameraState s;
    s.position = glm::mix(a.position, b.position, t);
    s.rotation = glm::slerp(a.rotation, b.rotation, t);
    if (a.fieldOfView > 0 && b.fieldOfView > 0) s.fieldOfView = a.fieldOfView + (b.fieldOfView - a.fieldOfView) * t;
    else s.fieldOfView = b.fieldOfView;
    return s;
}

}  // namespace

void CameraBrain::OnEnable() { Engine::Get().GetSubsystem<CameraSystem>().Add(this); }
void CameraBrain::OnDisable() {
    if (Engine::Exists()) Engine::Get().GetSubsystem<CameraSystem>().Remove(this);
}

void CameraBrain::Step(float dt) {
    Engine::Get().GetSubsystem<CameraSystem>().ActiveVirtualCameras(_candidates);
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : _candidates)
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationSerial() > best->ActivationSerial()))
            best = v;

    VirtualCamera* live = _live.Get();
    if (live && !live->IsActiveAndEnabled()) {   // switched off: any blend starts from the view on screen
        live->_live = false;
        _live = nullptr;
        live = nullptr;
    }
    if (best != live) {
        if (live) live->_live = false;
        if (best && _hasOutput && blendTime > 0 && !_cutNext) {
            // Blend from the camera that was live if nothing interrupted it, else from the view on screen.
            _blendFrom = _blending ? nullptr : live;
            _fromState = _output;
            _blending = true;
            _blendElapsed = 0;
        } else {
            _blending = false;
            _blendFrom = nullptr;
        }
        _live = best;
        if (best) best->_live = true;
    }
    if (!best) return;   // nothing to follow: the camera stays where it is
    if (_cutNext) {
        _cutNext = false;
        _blending = false;
        _blendFrom = nullptr;
    }

    CameraState target = best->State();
    if (_blending) {
        _blendElapsed += dt;
        if (VirtualCamera* from = _blendFrom.Get(); from && from->IsActiveAndEnabled()) _fromState = from->State();
        const float t = std::clamp(_blendElapsed / blendTime, 0.0f, 1.0f);
        const float eased = t * t * (3.0f - 2.0f * t);
        if (t >= 1.0f) {
            _blending = false;
            _blendFrom = nullptr;
        } else {
            target = Blend(_fromState, target, eased);
        }
    }
    _output = target;
    _hasOutput = true;

    _noiseClock += dt;
    glm::vec3 shakeOffset, shakeDegrees;
    best->NoiseAt(_noiseClock, shakeOffset, shakeDegrees);
    const glm::quat shakeRotation = glm::quat(glm::radians(shakeDegrees));
    transform()->SetPosition(target.position + target.rotation * shakeOffset);
    transform()->SetRotation(target.rotation * shakeRotation);
    if (target.fieldOfView > 0) {
        // Components keep their order and a later one never lands before it: while the one found
        // lives it is still the first Camera here.
        if (!_camera) _camera = GetComponent<Camera>();
        if (Camera* camera = _camera.Get()) camera->fieldOfView = target.fieldOfView;
    }
}

}  // namespace engine
