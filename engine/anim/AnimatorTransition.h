// A move from one Animator state (or from any state) to another, taken on the first frame on which
// all of its conditions hold. Conditions read the animator's parameters or the time spent in the
// source state; a transition without conditions is taken at once. Built fluently by template code:
//     animator->AddTransition("Idle", "Win").WhenTrigger("Win");
//     animator->AddTransition(Animator::ANY_STATE, "Run").WhenBool("Run", true);
#pragma once
#include <string>
#include <vector>

namespace engine {

struct AnimatorCondition {
    enum class Kind { BoolEquals, IntEquals, FloatAbove, FloatBelow, Trigger, ExitTime };
    Kind kind = Kind::BoolEquals;
    std::string parameter;           // empty for ExitTime
    bool boolValue = false;          // BoolEquals
    int intValue = 0;                // IntEquals
    float threshold = 0;             // FloatAbove / FloatBelow (strict), ExitTime (normalized time)
};

class AnimatorTransition {
public:
    AnimatorTransition(std::string from, std::string to) : _from(std::move(from)), _to(std::move(to)) {}

    AnimatorTransition& WhenBool(const std::string& parameter, bool value);
    AnimatorTransition& WhenInt(const std::string& parameter, int value);
    AnimatorTransition& WhenFloatAbove(const std::string& parameter, float threshold);
    AnimatorTransition& WhenFloatBelow(const std::string& parameter, float threshold);
    // Holds while the trigger is set; taking the transition consumes (resets) the trigger.
    AnimatorTransition& WhenTrigger(const std::string& parameter);
    // Holds once the source state's normalized time reached `normalizedTime` (1 = end of one clip
    // pass). A state without a clip length counts as already past any exit time.
    AnimatorTransition& AfterExitTime(float normalizedTime);
    // Any-state transitions skip the state they lead to unless this is set, so a held bool does
    // not restart its state every frame.
    AnimatorTransition& AllowSelf(bool allow = true);

    const std::string& From() const { return _from; }   // Animator::ANY_STATE for any state
    const std::string& To() const { return _to; }
    const std::vector<AnimatorCondition>& Conditions() const { return _conditions; }
    bool SelfAllowed() const { return _allowSelf; }

private:
    std::string _from;
    std::string _to;
    std::vector<AnimatorCondition> _conditions;   // all must hold
    bool _allowSelf = false;
};

}  // namespace engine
