// Squash, stretch and press feedback for any button, with its own short lock against repeated
// squash/stretch. All tweens use a sine ease on unscaled time, so they work while paused.
// The offsets +-0.2 are absolute scale units added to the resting scale.
#pragma once
#include "engine/core/Component.h"

class AnimateButton : public engine::Component {
public:
    void ScaleIn();
    void ScaleOut();
    void OnPress(bool isPress);
    bool WantsUpdate() const override { return false; }

    // The button's tuning, handed over once (Configure) by whoever builds it.
    struct Settings {
        float _spamDuration = 0.3f;   // seconds a new squash/stretch is ignored
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }
    float RestingScale() const { return _scale; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine EnableAnimation();
    void Bounce(float offset);
    void ResetScale();
    Settings _settings;
    bool _enable = true;
    float _scale = 1;
};
