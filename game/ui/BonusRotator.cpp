#include "ui/BonusRotator.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

namespace {
// Position of the needle along the arc, 0 (left end) .. 1 (right end), at `t` seconds of the sweep.
float SweepPosition(float t) {
    const float half = BonusRotator::SWEEP_SECONDS / 2;
    t = std::fmod(std::max(t, 0.0f), BonusRotator::SWEEP_SECONDS);
    return t <= half ? t / half : 2 - t / half;
}
}  // namespace

void BonusRotator::Configure(const Settings& settings) { _settings = settings; }

void BonusRotator::Awake() { _animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

void BonusRotator::SetBonus(int value) {
    _bonus = value;
    if (_settings._textValue) _settings._textValue->text = fmt::format("x{}", value);
}

void BonusRotator::EnableAnimation(bool isEnable) {
    if (_animator) _animator->SetSpeed(isEnable ? 1.0f : 0.0f);
}

void BonusRotator::Update() {
    if (!_settings._needle || !_animator) return;
    const float p = SweepPosition(_animator->StateTime());
    _settings._needle->SetLocalEulerAngles({0, 0, _settings._sweepDegrees * (1 - 2 * p)});   // left end is +degrees
}

void BonusRotator::AuthorSweep(engine::Animator& animator, BonusRotator* rotator, const std::vector<int>& zones) {
    animator.AddState("Sweep", SWEEP_SECONDS, true);
    if (zones.empty()) return;
    engine::Ref<BonusRotator> self(rotator);
    const int n = static_cast<int>(zones.size());
    const float step = SWEEP_SECONDS / 2 / static_cast<float>(n);   // s the needle spends in a zone per pass
    auto call = [self](int value) {
        return [self, value] {
            if (self) self->SetBonus(value);
        };
    };
    // Going right the needle enters zone k at k * step; coming back it enters zone k - 1 at
    // half + (n - k) * step.
    for (int k = 0; k < n; ++k) animator.AddClipEvent("Sweep", static_cast<float>(k) * step, call(zones[static_cast<size_t>(k)]));
    for (int k = n - 1; k >= 1; --k)
        animator.AddClipEvent("Sweep", SWEEP_SECONDS / 2 + static_cast<float>(n - k) * step, call(zones[static_cast<size_t>(k - 1)]));
}
