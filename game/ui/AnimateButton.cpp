/*
 * Plays scale tweens on a button around the resting scale read in Awake. Bounces go through a
 * real-time lock, while presses bypass it, and each new animation kills the running one first.
 * Enabling or disabling restores the resting scale and opens the lock.
 */
#include "ui/AnimateButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Tweens = engine::Tweens;
using engine::Ease;

void AnimateButton::Configure(const Settings& settings) { _settings = settings; }

// Only x is kept and ResetScale writes it to all three axes, so the button needs a uniform scale.
void AnimateButton::Awake() { _scale = transform()->LocalScale().x; }

void AnimateButton::ResetScale() {
    _enable = true;
    Tweens::Kill(transform());
    transform()->SetLocalScale(glm::vec3(_scale));
}

void AnimateButton::OnEnable() { ResetScale(); }

void AnimateButton::OnDisable() {
    ResetScale();
    StopAllRoutines();
}

engine::Routine AnimateButton::EnableAnimation() {
    _enable = false;
    co_await engine::WaitForSecondsRealtime(_settings._spamDuration);
    _enable = true;
}

void AnimateButton::Bounce(float offset) {
    if (!_enable) return;
    StartRoutine(EnableAnimation());
    Tweens::Kill(transform());
    engine::Transform* t = transform();
    const float rest = _scale;
    // From rest 1, an offset of 0.2 goes to 1.2 and back in 0.2 s, within the default 0.3 s lock.
    Tweens::Sequence()
        .Append(Tweens::Scale(t, rest + offset, 0.05f).SetEase(Ease::OutSine))
        .Append(Tweens::Scale(t, rest, 0.15f).SetEase(Ease::InSine))
        .SetTarget(t)
        .SetUpdate(true);
}

void AnimateButton::ScaleIn() { Bounce(-0.2f); }
void AnimateButton::ScaleOut() { Bounce(0.2f); }

void AnimateButton::OnPress(bool isPress) {
    Tweens::Kill(transform());
    if (isPress) Tweens::Scale(transform(), _scale - 0.2f, 0.05f).SetEase(Ease::OutSine).SetUpdate(true);
    else Tweens::Scale(transform(), _scale, 0.15f).SetEase(Ease::OutSine).SetUpdate(true);
}
