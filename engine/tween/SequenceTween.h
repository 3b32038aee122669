// A tween made of other tweens and callbacks placed on a timeline. It owns its children: they are
// advanced only through it, start (read their start values) when the playhead first reaches them,
// and end with it. The sequence plays its timeline linearly (no ease of its own); loops restart
// the timeline (children back at their start values) or play it back and forth (Yoyo).
// Callbacks run whenever the playhead passes them, in either direction.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceTween : public TweenCore {
public:
    SequenceTween() : TweenCore(0.0) {}

    // Timeline edits; only before the sequence starts or joins another sequence. A tween can join
    // one sequence, before it started, and must have a finite loop count and a fixed duration.
    void Append(const std::shared_ptr<TweenCore>& tween);
    void Join(const std::shared_ptr<TweenCore>& tween);       // starts with the previously added tween
    void Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void Prepend(const std::shared_ptr<TweenCore>& tween);    // everything else moves later
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(double at, std::function<void()> callback);

    bool IsSequence() const override { return true; }
    void Render(double position, bool atLoopEnd, bool silent) override;
    void ResetPlayback() override;
    void ReleaseCallbacks() override;

protected:
    bool Capture() override { return true; }
    void OnEnded(bool silent) override;

private:
    struct Item {
        double at = 0;        // seconds from the timeline start (the child's delay folded in)
        double length = 0;    // the child's length (all its loops); 0 for callbacks
        std::shared_ptr<TweenCore> tween;   // or
        std::function<void()> callback;
        bool reached = false;     // the playhead is at or past `at`
        bool completed = false;   // the child stands at its end
    };
    bool CanEdit(const char* operation) const;
    bool Accept(const std::shared_ptr<TweenCore>& tween, const char* operation) const;
    void Place(Item item);
    void MovePlayhead(double playhead, bool silent);
    void Visit(Item& item, double playhead, bool silent);
    void Rewind();      // back at the timeline start, children at their start values, silently
    void JumpToEnd();   // at the timeline end, children at their end values, silently

    std::vector<Item> _items;   // sorted by `at`; equal times keep insertion order
    double _lastAt = 0;         // start of the most recently added tween (for Join)
    double _playhead = 0;       // timeline position last shown, 0.._duration
    int _loop = 0;              // loop index last shown
};

}  // namespace engine
