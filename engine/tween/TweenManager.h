// Runs every top-level tween once per frame in the engine's tween phase (after routines, before
// LateUpdate), each on the scaled or the unscaled clock. Reach it with
// Engine::Get().GetSubsystem<TweenManager>(); the Tweens:: functions do.
//
// Tweens advance in creation order. Tweens created while the manager is advancing (inside a
// tween callback) join at the end of that pass and first advance in the next frame. The update
// does not allocate once its lists have grown to the number of tweens in use.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenPool.h"

namespace engine {

class Object;
class TweenCore;

class TweenManager : public Subsystem {
public:
    TweenManager() = default;
    ~TweenManager() override;   // ends every tween silently

    void OnTweens(double dt, double unscaledDt) override;

    // Takes a new top-level tween.
    void Add(std::shared_ptr<TweenCore> tween);
    // Where new tweens are allocated (see TweenPool).
    const std::shared_ptr<TweenPool>& Pool() const { return _pool; }
    // Ends every top-level tween whose target is `target`; with complete, each first jumps to its
    // end and runs OnComplete. Answers how many were ended.
    int Kill(const Object* target, bool complete = false);
    int KillAll(bool complete = false);
    // Whether a top-level tween with that target is active (waiting, running or paused).
    bool IsTweening(const Object* target) const;
    // Active top-level tweens (a sequence counts once, its children not at all).
    int Count() const;

private:
    template <class F> int KillWhere(F&& matches, bool complete);

    std::shared_ptr<TweenPool> _pool = std::make_shared<TweenPool>();
    std::vector<std::shared_ptr<TweenCore>> _tweens;    // creation order
    std::vector<std::shared_ptr<TweenCore>> _pending;   // created during a pass
    bool _updating = false;
};

}  // namespace engine
