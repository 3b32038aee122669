// The zoo's world-space banana label over a fed enclosure: rises to local y 0.25 over 1 s, fades
// out after 0.5 s over 0.4 s, and destroys itself when the rise ends.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Canvas;
class CanvasGroup;
}  // namespace engine

class ToastBanana : public engine::Component {
public:
    bool WantsUpdate() const override { return false; }

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::CanvasGroup> _cvg;
};
