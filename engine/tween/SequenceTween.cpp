// Sequence playback. The playhead moves over the timeline once per advance; every child whose
// span it enters or leaves is shown at the matching local position, in timeline order when moving
// forward and in reverse order when moving back, so that consecutive tweens of one property hand
// over cleanly (the earlier one ends before the later one reads its start value).
#include "engine/tween/SequenceTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Keeps a sequence's items sorted by start time, takes edits until playback starts, then shows the
// children as the playhead moves. Append, Join and Prepend only choose a time; Insert does the
// bookkeeping for tweens. In playback Render turns a position into a loop and a local time,
// MovePlayhead picks the visiting order, and Visit updates one item. The reached and completed
// flags of an item record what has been shown, and Rewind and JumpToEnd set them anew where a loop
// does not continue from the last one.
bool SequenceTween::CanEdit(const char* operation) const {
    if (_locked) {
        Log::Error("Sequence::{}: this sequence already joined another sequence; finish building it before adding it", operation);
        return false;
    }
    if (_started || !IsAlive()) {
        Log::Error("Sequence::{}: the sequence already started or ended; build it completely before its first update",
                   operation);
        return false;
    }
    return true;
}

// Reports the first problem found and changes nothing. The null test has to stay first, since the
// later ones dereference the tween.
bool SequenceTween::Accept(const std::shared_ptr<TweenCore>& tween, const char* operation) const {
    const char* problem = nullptr;
    if (!tween) problem = "the tween handle is empty";
    else if (tween.get() == this) problem = "a sequence cannot contain itself";
    else if (tween->HasParent()) problem = "the tween already belongs to a sequence";
    else if (tween->Started() || !tween->IsAlive()) problem = "the tween already started or ended; add tweens right after creating them";
    else if (tween->_speedBased) problem = "a speed-based tween has no fixed length; give it a duration instead";
    else if (tween->Loops() < 0) problem = "a tween that loops forever never ends; give it a loop count";
    if (problem) Log::Error("Sequence::{}: {}", operation, problem);
    return problem == nullptr;
}

void SequenceTween::Place(Item item) {
    // Items with equal times stay in the order they were added, so callbacks appended at one point
    // run in that order when playing forward.
    auto it = std::upper_bound(_items.begin(), _items.end(), item.at,
                               [](double at, const Item& i) { return at < i.at; });
    _items.insert(it, std::move(item));
}

void SequenceTween::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit("Insert") || !Accept(tween, "Insert")) return;
    if (!(at >= 0)) {
        Log::Error("Sequence::Insert: time {} s is before the timeline start; inserting at 0", at);
        at = 0;
    }
    Item item;
    // The child's delay becomes part of its start: inserted at 2 with delay 0.5 and length 1, it
    // plays from 2.5 to 3.5, and the sequence lasts at least 3.5.
    item.at = at + tween->Delay();
    item.length = tween->TotalLength();
    item.tween = tween;
    tween->_parent = this;
    // Start and length were copied above, so a later change to the child would not reach this
    // timeline. For a child sequence the lock makes CanEdit refuse such changes.
    tween->_locked = true;
    _duration = std::max(_duration, item.at + item.length);
    // Kept without the delay, so a joined tween counts its own delay from the same point.
    _lastAt = at;
    Place(std::move(item));
}

void SequenceTween::Append(const std::shared_ptr<TweenCore>& tween) {
    // Checked here as well as in Insert so that a refusal is logged under the name the caller
    // used.
    if (!CanEdit("Append") || !Accept(tween, "Append")) return;
    Insert(_duration, tween);
}

void SequenceTween::Join(const std::shared_ptr<TweenCore>& tween) {
    if (!CanEdit("Join") || !Accept(tween, "Join")) return;
    Insert(_lastAt, tween);
}

void SequenceTween::Prepend(const std::shared_ptr<TweenCore>& tween) {
    // The checks must come before the shift: a refusal only in Insert would leave all items moved
    // with an empty gap at the front.
    if (!CanEdit("Prepend") || !Accept(tween, "Prepend")) return;
    const double shift = tween->Delay() + tween->TotalLength();
    for (Item& i : _items) i.at += shift;
    _duration += shift;
    Insert(0, tween);
}

void SequenceTween::AppendInterval(double seconds) {
    if (!CanEdit("AppendInterval")) return;
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Error("Sequence::AppendInterval: {} s is not a length of time (expected 0 or more)", seconds);
        return;
    }
    // Only the end moves. _lastAt stays, so a following Join still lines up with the last added
    // tween, while Append starts after the pause.
    _duration += seconds;
}

void SequenceTween::AppendCallback(std::function<void()> callback) {
    if (!CanEdit("AppendCallback")) return;
    InsertCallback(_duration, std::move(callback));
}

void SequenceTween::InsertCallback(double at, std::function<void()> callback) {
    if (!CanEdit("InsertCallback")) return;
    if (!callback) {
        Log::Error("Sequence::InsertCallback: the callback is empty");
        return;
    }
    if (!(at >= 0) || !std::isfinite(at)) {
        Log::Error("Sequence::InsertCallback: time {} s is not on the timeline; inserting at 0", at);
        at = 0;
    }
    Item item;
    item.at = at;
    item.callback = std::move(callback);
    _duration = std::max(_duration, at);
    Place(std::move(item));
}

void SequenceTween::Render(double position, bool atLoopEnd, bool silent) {
    int loop;
    double progress;
    Split(position, atLoopEnd, loop, progress);
    // Plays every loop passed in this step to its end, so that a long step skips no callbacks or
    // completions. Those may end the sequence, hence the repeated IsAlive tests.
    while (_loop < loop && IsAlive()) {
        MovePlayhead(IsBackwardLoop(_loop) ? 0.0 : _duration, silent);
        ++_loop;
        // A yoyo loop carries on from where the last one stopped; the other types start over at 0,
        // so the items are put back first.
        if (GetLoopType() != LoopType::Yoyo) Rewind();
    }
    while (_loop > loop && IsAlive()) {   // only when an outer yoyo sequence plays this one back
        MovePlayhead(IsBackwardLoop(_loop) ? _duration : 0.0, silent);
        --_loop;
        if (GetLoopType() != LoopType::Yoyo) JumpToEnd();
    }
    if (!IsAlive()) return;
    // A quarter of the way into a backward loop of 4 s, the playhead stands at 3 s.
    const double local = IsBackwardLoop(loop) ? (1.0 - progress) * _duration : progress * _duration;
    MovePlayhead(local, silent);
}

void SequenceTween::MovePlayhead(double playhead, bool silent) {
    const size_t n = _items.size();
    // Equal counts as forward, so items starting at 0 are visited after a Rewind even if the
    // playhead stays at 0.
    if (playhead >= _playhead) {
        for (size_t i = 0; i < n && IsAlive(); ++i) Visit(_items[i], playhead, silent);
    } else {
        for (size_t i = n; i-- > 0 && IsAlive();) Visit(_items[i], playhead, silent);
    }
    _playhead = playhead;
}

void SequenceTween::Visit(Item& item, double playhead, bool silent) {
    const bool reach = playhead + TIME_EPSILON >= item.at;
    if (!item.tween) {   // a callback: runs whenever the playhead crosses its time
        // The flag changes on silent moves too; otherwise a callback passed silently would run
        // late, on the next audible visit.
        if (reach != item.reached) {
            item.reached = reach;
            if (!silent) Invoke(item.callback);
        }
        return;
    }
    TweenCore& child = *item.tween;
    if (!child.IsAlive()) return;
    if (!reach) {
        // Never entered, so there is nothing to undo.
        if (!item.reached) return;
        // Played back past its start: show its start value.
        item.reached = false;
        item.completed = false;
        if (!child.TargetAlive()) return;
        child.SetPositionAsChild(0);
        child.Render(0, false, silent);
        if (!silent) child.FireUpdate();
        return;
    }
    double local = playhead - item.at;
    const bool atEnd = local + TIME_EPSILON >= item.length;
    if (atEnd && item.completed) return;   // already standing at its end
    // reached is set only after a successful start, so a child that could not start is tried again
    // on the next visit while it is alive.
    if (!child.StartAsChild()) return;
    item.reached = true;
    if (!child.TargetAlive()) return;      // its object is gone: leave it alone
    // The epsilon can admit an item slightly before its start, which makes local negative, or
    // slightly before its end; both are snapped to the exact bound.
    local = atEnd ? item.length : std::max(0.0, local);
    child.SetPositionAsChild(local);
    child.Render(local, atEnd, silent);
    if (!silent) child.FireUpdate();
    // Falls back to false when the playhead returns inside the span, so the child completes again
    // the next time it reaches its end.
    item.completed = atEnd;
    if (atEnd && !silent && child.IsAlive()) child.FireComplete();
}

// Goes from last to first so that, where several children drive one property, the earliest writes
// last and its start value remains. Rendering is silent, and callback items only have their flags
// cleared.
void SequenceTween::Rewind() {
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->tween && it->reached && it->tween->IsAlive() && it->tween->TargetAlive()) {
            TweenCore& child = *it->tween;
            child.SetPositionAsChild(0);
            // A child sequence has to reset its own items and loop count as well, which one render
            // at 0 would not do without playing back through its loops.
            if (child.IsSequence()) child.ResetPlayback();
            else child.Render(0, false, true);
        }
        it->reached = false;
        it->completed = false;
    }
    _playhead = 0;
}

// Goes forward so that the latest child's end value remains. Callbacks are marked as reached
// without running, so they fire when the playhead then moves back across them.
void SequenceTween::JumpToEnd() {
    for (Item& item : _items) {
        item.reached = true;
        if (!item.tween) continue;
        TweenCore& child = *item.tween;
        if (!child.IsAlive() || !child.StartAsChild() || !child.TargetAlive()) continue;
        child.SetPositionAsChild(item.length);
        child.Render(item.length, true, true);
        item.completed = true;
    }
    _playhead = _duration;
}

void SequenceTween::ResetPlayback() {
    Rewind();
    _loop = 0;
}

void SequenceTween::OnEnded(bool silent) {
    // Children end with their sequence.
    for (Item& item : _items) {
        if (!item.tween || !item.tween->IsAlive()) continue;
        if (silent) item.tween->KillSilently();
        else item.tween->Kill(false);
    }
}

void SequenceTween::ReleaseCallbacks() {
    TweenCore::ReleaseCallbacks();
    for (Item& item : _items)
        if (item.tween) item.tween->ReleaseCallbacks();
    // Drops the sequence's own callbacks and its shares in the children. The loop above comes
    // first because a child may live on through another handle.
    _items.clear();
}

}  // namespace engine
