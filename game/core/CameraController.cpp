// Race camera: the follow/win switch through the animator's states, and the decaying shake.
#include "core/CameraController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/VirtualCamera.h"

void CameraController::Configure(const Settings& settings) { _settings = settings; }

void CameraController::Awake() {
    Singleton<CameraController>::Awake();
    _animator = GetComponent<engine::Animator>();
}

void CameraController::OnDisable() { StopShake(); }

// With an animator, a state it does not have is ignored. Without one, "WinCamera" turns the win
// camera on and the follow camera off, and any other name does the reverse.
void CameraController::PlayState(const char* state) {
    if (_animator && _animator->HasState(state)) _animator->Play(state);
    // Without an animator the state is applied to the cameras directly.
    const bool win = std::string_view(state) == "WinCamera";
    if (!_animator) {
        if (_settings._followCam) _settings._followCam->gameObject()->SetActive(!win);
        if (_settings._winCam) _settings._winCam->gameObject()->SetActive(win);
    }
}

void CameraController::ShakeCamera(float duration, float intensity) {
    // Compares full lengths, not the time left: a 0.5 s shake refuses a 0.2 s one until it ends,
    // while an equal or longer one replaces it.
    if (_currentShakeDuration > duration) return;   // a longer shake runs: keep it
    _currentShakeDuration = duration;
    // The old decay must stop first, or it would keep writing its own amplitude over the new one.
    StopAllRoutines();
    if (_settings._followCam) _settings._followCam->noiseAmplitude = intensity;
    StartRoutine(DelayStopShake(duration, intensity));
}

engine::Routine CameraController::DelayStopShake(float duration, float intensity) {
    float elapsed = 0;
    while (true) {
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        // A duration of zero or less counts as finished on the first frame, which also avoids the
        // division.
        const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        const float c = std::clamp(_settings._curve.Evaluate(t), 0.0f, 1.0f);
        // With intensity 2 and a curve value of 0.25, the amplitude is 1.5.
        if (_settings._followCam) _settings._followCam->noiseAmplitude = intensity * (1 - c);
        if (t >= 1) {
            // Set to zero outright, because a curve that ends below 1 would leave some noise
            // behind.
            if (_settings._followCam) _settings._followCam->noiseAmplitude = 0;
            _currentShakeDuration = 0;
            co_return;
        }
    }
}

void CameraController::StopShake() {
    StopAllRoutines();
    if (_settings._followCam) _settings._followCam->noiseAmplitude = 0;
    // Back to 0 so that ShakeCamera accepts a shake of any positive length again.
    _currentShakeDuration = 0;
}

void CameraController::ShowWinCamera() {
    PlayState("WinCamera");
    StopShake();
}

void CameraController::ResetCamera() { PlayState("FollowCamera"); }

void CameraController::CutToFollowCamera() {
    ResetCamera();
    // The cut follows the state change, so it applies to the switch to the follow camera.
    if (engine::Camera* camera = engine::Camera::Main())
        if (auto* brain = camera->GetComponent<engine::CameraBrain>()) brain->Cut();
}

void CameraController::SetTargetWinCam(engine::Transform* target) {
    if (_settings._winCam) {
        _settings._winCam->follow = target;
        _settings._winCam->lookAt = target;
    }
    PlayState("WinCamera");
    StopAllRoutines();   // a running shake stops decaying; its amplitude stays
}
