// The loading caption with growing dots: "加载中", "加载中.", "加载中..", "加载中..." (the
// "loading" text of the player's language), each for INTERVAL seconds, over and over while active.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
}

class LoadingText : public engine::Component {
public:
    static constexpr float INTERVAL = 0.25f;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopAllRoutines(); }

private:
    engine::Routine AnimateText();
    engine::Ref<engine::Text> _text;
};
