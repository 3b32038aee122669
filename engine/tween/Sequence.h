// Handle of a sequence: a timeline of tweens and callbacks that plays as one tween (loops, delay,
// unscaled time, OnComplete ...; no ease of its own). Build it completely before its first update:
//     Sequence s = Tweens::Sequence();
//     s.Append(Tweens::Scale(t, 1.3f, 0.25f)).Append(Tweens::Scale(t, 1.0f, 0.5f)).OnComplete(done);
// The sequence owns what it holds: the added tweens no longer run on their own, and end with it.
#pragma once
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

class SequenceTween;

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceTween> core);

    Sequence& Append(const Tween& tween);                 // after everything so far
    Sequence& Join(const Tween& tween);                   // together with the tween added last
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& Prepend(const Tween& tween);                // before everything, which moves later
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The common settings, returning the sequence for further chaining.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetUpdate(bool unscaledTime) { Tween::SetUpdate(unscaledTime); return *this; }
    Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
    Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
    Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
    Sequence& OnKill(std::function<void()> f) { Tween::OnKill(std::move(f)); return *this; }

private:
    SequenceTween* Timeline() const;
};

}  // namespace engine
