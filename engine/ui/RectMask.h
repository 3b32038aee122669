// Clips its subtree to its own rectangle: the renderer scissors the children, and hit-testing
// ignores points outside it (a scrolled-away row of a list cannot be tapped). Disable the
// component to stop clipping.
#pragma once
#include "engine/core/Component.h"

namespace engine {

class RectMask : public Component {
public:
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
