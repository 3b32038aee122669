// The shared state of one tween behind its Tween handles: timing (delay, duration, loops),
// easing, callbacks and the target it animates. Subclasses say how to read the start value
// (Capture) and how to show a point of the tween (Render / Apply). Owned by the TweenManager
// while it runs at the top level, or by the SequenceTween it joined.
//
// Positions are seconds since the tween started, excluding its delay, over all loops.
#pragma once
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class SequenceTween;

class TweenCore {
public:
    // Times are sums of frame steps: a tween of 0.4 s ends on the frame whose sum reaches 0.4
    // within this tolerance (seconds).
    static constexpr double TIME_EPSILON = 1e-6;

    explicit TweenCore(double duration) : _duration(duration) {}
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings (misuse is logged and ignored; see Tween.h for their meaning).
    void SetEase(Ease ease);
    void SetEaseCurve(const AnimationCurve& curve);
    void SetDelay(double seconds);
    void SetLoops(int loops, LoopType type);
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetSpeedBased(bool speedBased);
    void SetRelative(bool relative);
    void SetFrom();
    void SetTarget(const Object* target);
    void SetOnComplete(std::function<void()> f) { Callbacks().onComplete = std::move(f); }
    void SetOnUpdate(std::function<void()> f) { Callbacks().onUpdate = std::move(f); }
    void SetOnKill(std::function<void()> f) { Callbacks().onKill = std::move(f); }
    void SetPaused(bool paused) { _paused = paused; }

    // State.
    bool IsAlive() const { return _state == State::Waiting || _state == State::Running; }
    bool IsPaused() const { return _paused; }
    bool IsUnscaled() const { return _unscaled; }
    bool Started() const { return _started; }
    bool HasParent() const { return _parent != nullptr; }
    bool HasTarget() const { return _hasTarget; }
    bool TargetAlive() const { return !_hasTarget || (_targetAlive && *_targetAlive); }
    bool TargetIs(uint64_t instanceId) const { return _hasTarget && _targetId == instanceId && TargetAlive(); }
    double Position() const { return _position; }
    double Duration() const { return _started || !_speedBased ? _duration : 0.0; }
    double Delay() const { return _delay; }
    int Loops() const { return _loops; }
    // Duration of all loops; infinite for endless loops.
    double TotalLength() const {
        return _loops < 0 ? std::numeric_limits<double>::infinity() : _duration * _loops;
    }

    // Asks the memory system for the target's alive token and object ahead of this tween's update.
    void PrefetchTarget() const {
        if (!_targetObject) return;
        const auto address = reinterpret_cast<uintptr_t>(_targetObject);
        __builtin_prefetch(_targetAlive.get());
        __builtin_prefetch(reinterpret_cast<const void*>(address));
        __builtin_prefetch(reinterpret_cast<const void*>(address + 64));
    }
    // Advances a top-level tween by dt seconds of its clock (the TweenManager calls this).
    void Tick(double dt);
    // Ends it; with complete, at its end value and with OnComplete first.
    void Kill(bool complete);
    // Ends it without any callback (destroyed target, manager shut down).
    void KillSilently();
    // Drops the callbacks and accessors (and whatever they captured) of an ended tween.
    virtual void ReleaseCallbacks();

    // --- used by SequenceTween to drive its children ---
    bool StartAsChild();                 // reads the start values; false when it cannot start
    void SetPositionAsChild(double position) { _position = position; }
    void FireUpdate() { if (_callbacks) Invoke(_callbacks->onUpdate); }
    void FireComplete() { if (_callbacks) Invoke(_callbacks->onComplete); }
    // Shows the tween at `position`; atLoopEnd says a position on a loop boundary means the end of
    // the earlier loop. silent suppresses callbacks of nested sequence items.
    virtual void Render(double position, bool atLoopEnd, bool silent);
    // Forgets playback progress kept beyond the position (sequences: which items were passed).
    virtual void ResetPlayback() {}
    virtual bool IsSequence() const { return false; }

protected:
    enum class State { Waiting, Running, Completed, Killed };

    // Reads the start value and fixes start/end; false when the tween cannot run.
    virtual bool Capture() = 0;
    // Distance from start to end in the tween's units (for speed-based durations).
    virtual double Distance() const { return 0.0; }
    // Sets the value for loop index `loop` (0-based) at eased progress `eased`.
    virtual void Apply(int /*loop*/, float /*eased*/) {}
    // Called once when the tween ends; silent when no callbacks may run.
    virtual void OnEnded(bool /*silent*/) {}

    float EaseProgress(float t) const;
    // Splits a position into the loop index and the progress in that loop (0..1).
    void Split(double position, bool atLoopEnd, int& loop, double& progress) const;
    bool IsBackwardLoop(int loop) const { return _loopType == LoopType::Yoyo && (loop % 2) == 1; }
    LoopType GetLoopType() const { return _loopType; }
    bool IsRelative() const { return _relative; }
    bool IsFrom() const { return _from; }
    void Invoke(const std::function<void()>& f) { if (f) f(); }

private:
    friend class SequenceTween;
    bool Start();
    void Advance(double dt);
    void Finish();

    struct CallbackSet {
        std::function<void()> onComplete, onUpdate, onKill;
    };
    CallbackSet& Callbacks();

    // Fields read every frame come first, so that a running tween touches few cache lines.
    State _state = State::Waiting;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = DEFAULT_EASE;
    bool _unscaled = false;
    bool _paused = false;
    bool _started = false;
    bool _rendered = false;      // shown at least once since it started
    bool _hasTarget = false;
    bool _speedBased = false;
    bool _relative = false;
    bool _from = false;
    bool _locked = false;        // timing fixed by the sequence it joined
    int _loops = 1;              // -1 = forever
    double _duration;            // seconds per loop (the speed before a speed-based start)
    double _inverseDuration = 0; // 1 / _duration once started (0 for an empty duration)
    double _position = 0;
    std::shared_ptr<bool> _targetAlive;   // the target's alive token
    const Object* _targetObject = nullptr;   // only compared and prefetched, never dereferenced
    SequenceTween* _parent = nullptr;     // the sequence that owns this tween, if any
    std::unique_ptr<const AnimationCurve> _curve;   // overrides _ease when set
    std::unique_ptr<CallbackSet> _callbacks;       // created by the first callback set
    // Read before the start only, or rarely.
    double _delay = 0;           // seconds before the start
    double _delayElapsed = 0;
    uint64_t _targetId = 0;
};

}  // namespace engine
