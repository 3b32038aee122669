// Tween: a cheap, copyable handle to one running tween (or sequence) owned by the TweenManager.
// Setters chain: Tweens::Move(t, {0, 1, 0}, 0.4f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn).
// A handle stays valid after its tween ended: IsActive() turns false and every action is a no-op.
// A default-constructed handle refers to nothing and behaves the same way.
//
// Timing rules: a tween is first advanced in the frame it is created (in the tween phase, after
// Update), or in the next frame when it was created inside another tween's callback. Its start
// value is read when it starts, i.e. after its delay. Durations are seconds of game time, or of
// real time with SetUpdate(true); with SetSpeedBased() the duration argument is a speed instead
// (units per second, degrees per second for rotations).
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenCore;

enum class LoopType {
    Restart,       // every loop plays start -> end
    Yoyo,          // odd loops play back end -> start
    Incremental,   // every loop continues from the previous end, adding the change again
};

// How Rotate / LocalRotate reach the target angles.
enum class RotateMode {
    Fast,            // shortest way to the target orientation (at most 180 degrees per axis)
    FastBeyond360,   // the Euler angles themselves are interpolated: (0, 360, 0) is one full turn
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : _core(std::move(core)) {}

    // Settings. Ease, delay, loops, speed, relative and From must be set before the tween starts.
    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);    // curve over progress 0..1 -> eased progress
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);   // -1 = forever; 0 counts as 1
    Tween& SetUpdate(bool unscaledTime);            // true: runs on real time (ignores time scale)
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetRelative(bool relative = true);       // the end value is an offset from the start value
    Tween& From();                                  // animate from the end value back to the current one
    Tween& SetTarget(const Object* target);         // for Tweens::Kill(target); killed silently once the target is destroyed
    Tween& OnComplete(std::function<void()> callback);   // once, after the last loop (not on a plain Kill)
    Tween& OnUpdate(std::function<void()> callback);     // after every advance, once the value is set
    Tween& OnKill(std::function<void()> callback);       // when the tween ends for any reason but a destroyed target

    // State and control.
    bool IsActive() const;    // not yet ended (waiting in its delay, running or paused)
    bool IsPlaying() const;   // active and not paused
    // Ends the tween; with complete it first jumps to the end value and runs OnComplete. Safe
    // inside the tween's own callbacks.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    float Elapsed() const;    // seconds played since it started (delay excluded, all loops)
    float Duration() const;   // seconds of one loop; 0 for a speed-based tween that has not started

    bool Valid() const { return _core != nullptr; }
    TweenCore* Core() const { return _core.get(); }
    const std::shared_ptr<TweenCore>& SharedCore() const { return _core; }
    friend bool operator==(const Tween& a, const Tween& b) { return a._core == b._core; }

protected:
    std::shared_ptr<TweenCore> _core;
};

}  // namespace engine
