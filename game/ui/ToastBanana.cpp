/*
 * Plays the label's single animation from Start, with a delayed fade beside a rise whose
 * completion destroys the object.
 */
#include "ui/ToastBanana.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

void ToastBanana::Awake() {
    _cvg = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
    _canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
    // A world-space canvas is drawn with the scene's main camera; the renderer picks it when
    // none is named.
}

void ToastBanana::Start() {
    if (_cvg) {
        engine::Ref<engine::CanvasGroup> group(_cvg);
        // The fade ends at 0.5 + 0.4 = 0.9 s, just before the rise ends at 1 s and removes the
        // label.
        engine::Tweens::To<float>([group] { return group ? group->alpha : 0.0f; }, [group](float a) { if (group) group->alpha = a; }, 0.0f, 0.4f)
            .SetDelay(0.5f)
            .SetTarget(this);
    }
    engine::Ref<ToastBanana> self(this);
    engine::Tweens::LocalMoveY(transform(), 0.25f, 1.0f).OnComplete([self] {
        if (self) engine::Destroy(self->gameObject());
    });
}

void ToastBanana::OnDisable() {
    // Two calls are needed: the fade was given this component as its target, while the rise acts
    // on the transform.
    engine::Tweens::Kill(this);
    engine::Tweens::Kill(transform());
}
