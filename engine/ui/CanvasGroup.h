// Fades and gates a whole subtree: `alpha` multiplies the alpha of every graphic below it,
// `interactable` false turns off every control below it, `blocksRaycasts` false lets pointer hits
// pass through the subtree. Groups multiply up the hierarchy until a group that ignores its
// parents. A disabled group component counts as absent.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class Transform;

class CanvasGroup : public Component {
public:
    bool WantsUpdate() const override { return false; }

    float alpha = 1;               // 0..1 (clamped where used)
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the groups at and above `t`.
    static float EffectiveAlpha(const Transform* t);
    // Every group at and above `t` is interactable.
    static bool AllowsInteraction(const Transform* t);
    // Every group at and above `t` blocks raycasts.
    static bool AllowsRaycasts(const Transform* t);
};

}  // namespace engine
