// Timing of one tween: delay, start capture, loops, completion and the kill rules. A tween's
// state only moves forward (Waiting -> Running -> Completed/Killed), and every callback runs
// after the state it reports is in place, so a callback that kills its own tween is harmless.
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {

// Turns clock steps into eased values. Tick uses up the delay, Start captures the values and
// settles the duration, and Advance moves the position and has Render show it through Split,
// EaseProgress and Apply. A sequence's child skips Tick and is started through StartAsChild. Every
// ending sets a final state before OnEnded runs, and IsAlive guards the later steps, so a tween
// ends once.
void TweenCore::SetEase(Ease ease) {
    if (IsSequence()) {
        Log::Warning("Tween::SetEase: a sequence plays its children at their own eases; {} is ignored", EaseName(ease));
        return;
    }
    _ease = ease;
    // EaseProgress prefers a curve over _ease, so an old curve would hide the new ease.
    _curve.reset();
}

void TweenCore::SetEaseCurve(const AnimationCurve& curve) {
    if (IsSequence()) {
        Log::Warning("Tween::SetEase: a sequence plays its children at their own eases; the curve is ignored");
        return;
    }
    // The tween keeps its own copy, so the caller's curve need not outlive the call.
    _curve = std::make_unique<const AnimationCurve>(curve);
}

void TweenCore::SetDelay(double seconds) {
    if (_locked) {
        Log::Error("Tween::SetDelay: the tween already joined a sequence; set the delay before adding it");
        return;
    }
    if (_started) {
        Log::Error("Tween::SetDelay: the tween already started; set the delay right after creating it");
        return;
    }
    // An infinite delay would never run out, so non-finite values become 0.
    _delay = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

void TweenCore::SetLoops(int loops, LoopType type) {
    if (_locked) {
        Log::Error("Tween::SetLoops: the tween already joined a sequence; set its loops before adding it");
        return;
    }
    if (IsSequence() && type == LoopType::Incremental) {
        Log::Warning("Tween::SetLoops: a sequence cannot loop incrementally; it loops with Restart");
        type = LoopType::Restart;
    }
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
}

void TweenCore::SetSpeedBased(bool speedBased) {
    if (IsSequence()) {
        Log::Error("Tween::SetSpeedBased: a sequence's length comes from its children; it cannot be speed-based");
        return;
    }
    if (_started || _locked) {
        Log::Error("Tween::SetSpeedBased: set it right after creating the tween, before it starts or joins a sequence");
        return;
    }
    _speedBased = speedBased;
}

void TweenCore::SetRelative(bool relative) {
    if (_started) {
        Log::Error("Tween::SetRelative: the tween already started; set it right after creating the tween");
        return;
    }
    _relative = relative;
}

void TweenCore::SetFrom() {
    if (_started) {
        Log::Error("Tween::From: the tween already started; call it right after creating the tween");
        return;
    }
    _from = true;
}

void TweenCore::SetTarget(const Object* target) {
    _hasTarget = target != nullptr;
    _targetId = target ? target->InstanceId() : 0;
    // The shared token lets TargetAlive answer without touching the object, which may already be
    // destroyed.
    _targetAlive = target ? target->AliveToken() : nullptr;
    _targetObject = target;
}

TweenCore::CallbackSet& TweenCore::Callbacks() {
    if (!_callbacks) _callbacks = std::make_unique<CallbackSet>();
    return *_callbacks;
}

float TweenCore::EaseProgress(float t) const { return _curve ? _curve->Evaluate(t) : Evaluate(_ease, t); }

void TweenCore::Split(double position, bool atLoopEnd, int& loop, double& progress) const {
    const int last = _loops < 0 ? std::numeric_limits<int>::max() : _loops - 1;
    if (_duration <= 0) {
        // An empty duration shows the end of the last loop at once. With two Yoyo loops that is
        // loop 1, a backward one, so the start value is shown.
        loop = _loops < 0 ? 0 : last;
        progress = 1;
        return;
    }
    const double q = std::max(0.0, position) * _inverseDuration;
    // q is never negative, so truncation is the floor (and much cheaper than std::floor).
    double whole = q < 9.0e15 ? static_cast<double>(static_cast<int64_t>(q)) : q;
    progress = q - whole;
    // With 0.5 s loops, position 1.0 gives whole 2 and progress 0, the start of loop 2; atLoopEnd
    // turns it into loop 1 at progress 1. The tolerance is in seconds, so it is scaled to a
    // fraction of a loop.
    if (atLoopEnd && whole > 0 && progress < TIME_EPSILON * _inverseDuration) {
        whole -= 1;
        progress = 1;
    }
    // Positions at or past the end stay on the last loop's end. For endless tweens this also keeps
    // the cast to int in range.
    if (whole >= static_cast<double>(last) + 1) {
        whole = last;
        progress = 1;
    }
    loop = static_cast<int>(whole);
}

void TweenCore::Render(double position, bool atLoopEnd, bool /*silent*/) {
    int loop = 0;
    double progress;
    if (position >= 0 && position < _duration) {
        progress = position * _inverseDuration;   // the first loop: the usual case
    } else {
        Split(position, atLoopEnd, loop, progress);
    }
    float t = static_cast<float>(progress);
    // Time is mirrored before easing, so a backward loop retraces the forward motion exactly.
    if (IsBackwardLoop(loop)) t = 1.0f - t;
    Apply(_loopType == LoopType::Incremental ? loop : 0, EaseProgress(t));
}

bool TweenCore::Start() {
    _started = true;
    _state = State::Running;
    // The state is already Running here, which KillSilently needs, as it ignores tweens that are
    // not alive.
    if (!Capture()) {
        KillSilently();
        return false;
    }
    // Until now _duration held the speed. Distance is asked only after Capture has fixed both
    // ends: 10 units at 5 per second last 2 s.
    if (_speedBased) {
        const double speed = _duration;
        if (speed > 0 && std::isfinite(speed)) {
            _duration = Distance() / speed;
        } else {
            Log::Error("Tween::SetSpeedBased: speed {} units per second must be above 0; the tween ends at once", speed);
            _duration = 0;
        }
    }
    if (_duration <= 0 && _loops < 0) _loops = 1;   // an endless loop of nothing would never end
    _inverseDuration = _duration > 0 ? 1.0 / _duration : 0.0;
    return true;
}

bool TweenCore::StartAsChild() {
    // Repeated calls do not capture the start values again.
    if (_started) return IsAlive();
    return Start();
}

void TweenCore::Tick(double dt) {
    if (!IsAlive() || _paused) return;
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    if (!_started) {
        _delayElapsed += dt;
        if (_delayElapsed + TIME_EPSILON < _delay) return;
        // With a 0.2 s delay and 0.15 s frames, the second frame passes 0.1 s on. The max covers a
        // delay accepted slightly early within the tolerance.
        dt = std::max(0.0, _delayElapsed - _delay);   // the rest of the frame after the delay
        if (!Start()) return;
    }
    Advance(dt);
}

void TweenCore::Advance(double dt) {
    const double total = TotalLength();
    const double next = _position + dt;
    const bool done = next + TIME_EPSILON >= total;
    // A frozen clock (time scale 0) changes nothing: do not re-apply a value someone else set.
    if (dt <= 0 && _rendered && !done) return;
    _position = done ? total : next;
    _rendered = true;
    Render(_position, done, false);
    // Render and onUpdate can run code that kills this tween; going on to Finish would then end it
    // twice.
    if (!IsAlive()) return;
    if (_callbacks) Invoke(_callbacks->onUpdate);
    if (!IsAlive()) return;
    if (done) Finish();
}

void TweenCore::Finish() {
    // Set first, so a Kill from inside onComplete returns at once and onKill runs once.
    _state = State::Completed;
    if (_callbacks) Invoke(_callbacks->onComplete);
    OnEnded(false);
    if (_callbacks) Invoke(_callbacks->onKill);
}

void TweenCore::Kill(bool complete) {
    if (!IsAlive()) return;
    if (!complete) {
        _state = State::Killed;
        OnEnded(false);
        if (_callbacks) Invoke(_callbacks->onKill);
        return;
    }
    if (!TargetAlive()) {
        KillSilently();
        return;
    }
    // Completing a tween still in its delay needs its start values first; if Start fails, it has
    // already ended the tween silently.
    if (!_started && !Start()) return;
    // An endless tween has no total to jump to. With 2 s loops at position 3.2, the else branch
    // gives (1 + 1) * 2 = 4, which Render shows as the end of loop 1 because atLoopEnd is true.
    if (_loops >= 0 || _duration <= 0) {
        _position = TotalLength();
    } else {
        // Endless loops end at the end of the loop they are in.
        _position = (std::floor(_position / _duration + TIME_EPSILON) + 1) * _duration;
    }
    Render(_position, true, false);
    if (!IsAlive()) return;
    Finish();
}

void TweenCore::KillSilently() {
    if (!IsAlive()) return;
    _state = State::Killed;
    OnEnded(true);
}

// A callback that captured a handle to its own tween forms a shared_ptr cycle; dropping it here
// lets the tween be freed.
void TweenCore::ReleaseCallbacks() {
    _callbacks.reset();
    _curve.reset();
}

}  // namespace engine
