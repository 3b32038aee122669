/*
 * Starts a scale pop, a rise, a fade and a timed self-destruction side by side; none waits for
 * another, and their timings derive from `time`. OnDisable stops the tweens bound to the
 * transform.
 */
#include "ui/Toast.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace Tweens = engine::Tweens;
using engine::Ease;

void Toast::Configure(const Settings& settings) { _settings = settings; }

void Toast::ShowToast(const std::string& mess, float height, float time) {
    if (_settings._text) _settings._text->text = mess;
    transform()->SetLocalScale(glm::vec3(1));
    _duration = time;
    if (_settings._canvasGroup) {
        engine::CanvasGroup* group = _settings._canvasGroup.Get();
        // For a `time` of 3 the fade starts at 2 s and ends at 2.5 s. `time` should exceed 1, as
        // `time - 1` is also the length of the scale's settling step.
        Tweens::To([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0.0f, 0.5f)
            .SetDelay(time - 1)
            .SetTarget(group)
            .SetUpdate(true);
    }
    _sequence = Tweens::Sequence()
                    .Append(Tweens::Scale(transform(), 1.3f, 0.25f).SetEase(Ease::OutSine))
                    .Append(Tweens::Scale(transform(), 1.0f, time - 1).SetEase(Ease::InOutSine));
    _sequence.SetTarget(transform()).SetUpdate(true);
    // The rise is relative to the current position, so the caller must place the toast before
    // ShowToast.
    const glm::vec3 p = transform()->LocalPosition();
    Tweens::LocalMove(transform(), {p.x, p.y + height, p.z}, time).SetEase(Ease::OutSine).SetUpdate(true);
    // The extra 0.1 s lets the rise finish before the object goes.
    StartRoutine(DestroyAfter(time + 0.1));
}

engine::Routine Toast::DestroyAfter(double seconds) {
    co_await engine::WaitForSecondsRealtime(seconds);
    engine::Destroy(gameObject());
}

void Toast::OnDisable() {
    if (_sequence.Valid()) _sequence.Kill();
    Tweens::Kill(transform());
}
