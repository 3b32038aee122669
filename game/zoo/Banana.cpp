/*
 * Starts the hop and a delayed shrink together, and lets the shrink's completion remove the
 * object.
 */
#include "zoo/Banana.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

void Banana::MovePosition(const glm::vec3& end) {
    engine::Tweens::Jump(transform(), end, JUMP_POWER, 1, DURATION).SetEase(engine::Ease::OutSine);
    engine::Ref<Banana> self(this);
    // Delay and shrink add up to 0.3 + 0.2 = 0.5 s, equal to DURATION; change them together.
    engine::Tweens::Scale(transform(), 0.0f, SHRINK_TIME).SetDelay(SHRINK_DELAY).OnComplete([self] {
        if (self) engine::Destroy(self->gameObject());
    });
}

void Banana::OnDestroy() { engine::Tweens::Kill(transform()); }
