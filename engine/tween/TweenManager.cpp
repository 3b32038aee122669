// The tween pass. A tween that ends is dropped from the list, with whatever its callbacks
// captured, when the pass reaches it after it ended (never while one of its callbacks runs).
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager::~TweenManager() {
    for (auto* list : {&_tweens, &_pending}) {
        for (auto& t : *list) {
            if (!t) continue;
            t->KillSilently();
            t->ReleaseCallbacks();
        }
    }
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (_updating ? _pending : _tweens).push_back(std::move(tween));
}

namespace {
// How far ahead of the tween being advanced its successors' memory is requested: the tween
// objects first, then (once those arrived) their targets. Tweens live all over the heap, and at
// thousands of tweens the pass is bound by memory latency, not arithmetic.
constexpr size_t PREFETCH_TWEENS = 24;
constexpr size_t PREFETCH_TARGETS = 12;

bool Runs(const TweenCore& t) { return t.IsAlive() && !t.HasParent(); }
}  // namespace

void TweenManager::OnTweens(double dt, double unscaledDt) {
    _updating = true;
    // One pass advances every tween and packs the ones still running to the front. New tweens go
    // to _pending meanwhile, so the list does not grow under the loop; other calls that walk it
    // during the pass (kills from callbacks) skip the emptied slots.
    const size_t n = _tweens.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i + PREFETCH_TWEENS < n) {
            const auto address = reinterpret_cast<uintptr_t>(_tweens[i + PREFETCH_TWEENS].get());
            for (uintptr_t line = 0; line < 4; ++line) __builtin_prefetch(reinterpret_cast<const void*>(address + line * 64));
        }
        if (i + PREFETCH_TARGETS < n) _tweens[i + PREFETCH_TARGETS]->PrefetchTarget();
        TweenCore* t = _tweens[i].get();
        if (Runs(*t)) {
            try {
                t->Tick(t->IsUnscaled() ? unscaledDt : dt);
            } catch (const std::exception& e) {
                // One faulty setter or callback must not stop the other tweens or the frame.
                Log::Error("a tween failed and was ended: {}", e.what());
                t->KillSilently();
            }
        }
        if (Runs(*t)) {
            if (kept != i) _tweens[kept] = std::move(_tweens[i]);
            ++kept;
        } else {
            if (!t->HasParent()) t->ReleaseCallbacks();   // a sequence's children stay with it
            _tweens[i].reset();
        }
    }
    _tweens.resize(kept);
    _updating = false;
    for (auto& t : _pending) {
        if (Runs(*t)) {
            _tweens.push_back(std::move(t));
        } else if (!t->HasParent()) {
            t->ReleaseCallbacks();
        }
    }
    _pending.clear();
}

template <class F>
int TweenManager::KillWhere(F&& matches, bool complete) {
    int killed = 0;
    // Completion callbacks may create tweens (appended to the lists) or end others: walk by index
    // over the entries that existed when the call began, holding each one while it ends.
    for (auto* list : {&_tweens, &_pending}) {
        const size_t n = list->size();
        for (size_t i = 0; i < n && i < list->size(); ++i) {
            std::shared_ptr<TweenCore> t = (*list)[i];
            if (!t || !t->IsAlive() || t->HasParent() || !matches(*t)) continue;
            t->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int TweenManager::Kill(const Object* target, bool complete) {
    if (!target) return 0;
    const uint64_t id = target->InstanceId();
    return KillWhere([id](const TweenCore& t) { return t.TargetIs(id); }, complete);
}

int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore&) { return true; }, complete);
}

bool TweenManager::IsTweening(const Object* target) const {
    if (!target) return false;
    const uint64_t id = target->InstanceId();
    for (auto* list : {&_tweens, &_pending})
        for (const auto& t : *list)
            if (t && Runs(*t) && t->TargetIs(id)) return true;
    return false;
}

int TweenManager::Count() const {
    int count = 0;
    for (auto* list : {&_tweens, &_pending})
        for (const auto& t : *list)
            if (t && Runs(*t)) ++count;
    return count;
}

}  // namespace engine
