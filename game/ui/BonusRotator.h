// The end screen's multiplier needle: its own animation sweeps the needle over the multiplier
// zones and calls SetBonus as it enters each one; the shown value reads "x{0}".
#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Text;
class Animator;
class Transform;
}  // namespace engine

class BonusRotator : public engine::Component {
public:
    void SetBonus(int value);
    void EnableAnimation(bool isEnable);   // animation speed 1 or 0
    int Bonus() const { return _bonus; }

    // What the end screen's template gives the needle, handed over once (Configure).
    struct Settings {
        engine::Ref<engine::Text> _textValue;
        engine::Ref<engine::Transform> _needle;   // turned to follow the animation's sweep (optional)
        float _sweepDegrees = 75;                 // needle angle at either end of the arc
    };
    void Configure(const Settings& settings);
    const Settings& GetSettings() const { return _settings; }

    // The needle's sweep as the animation's clip: one pass left to right and back over
    // SWEEP_SECONDS, with a SetBonus call as the needle enters each zone of `zones`.
    static constexpr float SWEEP_SECONDS = 2.8f;
    static void AuthorSweep(engine::Animator& animator, BonusRotator* rotator, const std::vector<int>& zones);

protected:
    void Awake() override;
    void Update() override;   // needle angle from the sweep's time

private:
    Settings _settings;
    engine::Ref<engine::Animator> _animator;   // its own, taken at creation
    int _bonus = 2;                            // multiplier before the first zone call
};
