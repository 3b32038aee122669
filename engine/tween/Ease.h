// Easing functions: map a tween's linear progress t in [0, 1] to an eased progress. Every ease
// starts at exactly 0 and ends at exactly 1; the Back and Elastic families overshoot in between
// (Back by the customary 1.70158 factor). Tweens use OutQuad unless told otherwise.
#pragma once

namespace engine {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
    InExpo, OutExpo, InOutExpo,
};

inline constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// Eased progress for t (clamped to [0, 1]).
float Evaluate(Ease ease, float t);

// The enumerator's name ("OutBack"), for logs and error messages.
const char* EaseName(Ease ease);

}  // namespace engine
