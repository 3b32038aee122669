// Fluent construction of Animator transitions; evaluation lives in Animator.cpp, which owns the
// parameters the conditions read.
#include "engine/anim/AnimatorTransition.h"

namespace engine {

// Conditions pile up in call order on one transition, and the returned reference is that same
// object, so every link of a chain adds to it.
AnimatorTransition& AnimatorTransition::WhenBool(const std::string& parameter, bool value) {
    // The braces fill AnimatorCondition by position (kind, parameter, boolValue, intValue,
    // threshold), so reordering its fields would send these values to the wrong members.
    _conditions.push_back({AnimatorCondition::Kind::BoolEquals, parameter, value, 0, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenInt(const std::string& parameter, int value) {
    _conditions.push_back({AnimatorCondition::Kind::IntEquals, parameter, false, value, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloatAbove(const std::string& parameter, float threshold) {
    _conditions.push_back({AnimatorCondition::Kind::FloatAbove, parameter, false, 0, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenFloatBelow(const std::string& parameter, float threshold) {
    _conditions.push_back({AnimatorCondition::Kind::FloatBelow, parameter, false, 0, threshold});
    return *this;
}

AnimatorTransition& AnimatorTransition::WhenTrigger(const std::string& parameter) {
    _conditions.push_back({AnimatorCondition::Kind::Trigger, parameter, false, 0, 0});
    return *this;
}

AnimatorTransition& AnimatorTransition::AfterExitTime(float normalizedTime) {
    // The exit time travels in threshold, the field the float comparisons also use, so the kind
    // decides what it means.
    _conditions.push_back({AnimatorCondition::Kind::ExitTime, {}, false, 0, normalizedTime});
    return *this;
}

// This sets a flag and adds no condition, so its place in the chain does not matter and the last
// call wins.
AnimatorTransition& AnimatorTransition::AllowSelf(bool allow) {
    _allowSelf = allow;
    return *this;
}

}  // namespace engine
