// Switches the race view between the follow camera and the win camera, and shakes the follow
// camera (boosts, obstacle breaks) with a decay shaped by a curve.
#pragma once
#include "core/Singleton.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class VirtualCamera;
class Animator;
class Transform;
}

class CameraController : public Singleton<CameraController> {
public:
    static constexpr float SHAKE_INTENSITY = 2.0f;   // noise amplitude of an obstacle break
    static constexpr float SHAKE_DURATION = 0.5f;    // s

    void ShakeCamera(float duration, float intensity);
    void StopShake();
    void ShowWinCamera();
    void ResetCamera();
    // ResetCamera without the blend: a new level's first view (under the loading cover) starts
    // at the follow camera, not on a sweep from the last level's finish.
    void CutToFollowCamera();
    void SetTargetWinCam(engine::Transform* target);
    float CurrentShakeDuration() const { return _currentShakeDuration; }

    // What the scene's camera rig gives the controller, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::VirtualCamera> _followCam;
        engine::Ref<engine::VirtualCamera> _winCam;
        engine::AnimationCurve _curve;   // elapsed fraction 0..1 -> decay blend 0..1
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    void Awake() override;       // takes the animator on the same object
    void OnDisable() override;   // stops the shake
    bool WantsUpdate() const override { return false; }

private:
    engine::Routine DelayStopShake(float duration, float intensity);
    void PlayState(const char* state);

    Settings _settings;
    engine::Ref<engine::Animator> _animator;   // states "FollowCamera" and "WinCamera"
    float _currentShakeDuration = 0;           // s, 0 when no shake runs
};
