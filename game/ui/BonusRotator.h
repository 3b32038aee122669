// The end screen's multiplier needle: its own animation sweeps the needle over the multiplier
// zones and calls SetBonus as it enters each one; the shown value reads "x{0}".
#pragma once
#include "engine/core/Component.h"

namespace engine {
class Text;
class Animator;
}  // namespace engine

class BonusRotator : public engine::Component {
public:
    void SetBonus(int value);
    void EnableAnimation(bool isEnable);   // animation speed 1 or 0
    int Bonus() const { return _bonus; }
    bool WantsUpdate() const override { return false; }

    engine::Ref<engine::Text> _textValue;   // template-set

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> _animator;   // its own, taken at creation
    int _bonus = 2;                            // multiplier before the first zone call
};
