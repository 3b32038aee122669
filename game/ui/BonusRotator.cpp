#include "ui/BonusRotator.h"

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"

void BonusRotator::Awake() { _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

void BonusRotator::SetBonus(int value) {
    _bonus = value;
    if (_textValue) _textValue->text = fmt::format("x{}", value);
}

void BonusRotator::EnableAnimation(bool isEnable) {
    if (_animator) _animator->SetSpeed(isEnable ? 1.0f : 0.0f);
}
