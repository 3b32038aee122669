// The tween pass. Ended tweens stay in the list until the pass is over (so a callback may end any
// tween, itself included, without invalidating the loop) and are dropped, with whatever their
// callbacks captured, when the list is compacted.
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenCore.h"

namespace engine {

TweenManager::~TweenManager() {
    for (auto* list : {&_tweens, &_pending}) {
        for (auto& t : *list) {
            t->KillSilently();
            t->ReleaseCallbacks();
        }
    }
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (_updating ? _pending : _tweens).push_back(std::move(tween));
}

void TweenManager::OnTweens(double dt, double unscaledDt) {
    _updating = true;
    const size_t n = _tweens.size();   // new tweens go to _pending, so this list does not grow
    for (size_t i = 0; i < n; ++i) {
        TweenCore* t = _tweens[i].get();
        if (!t->IsAlive() || t->HasParent()) continue;
        try {
            t->Tick(t->IsUnscaled() ? unscaledDt : dt);
        } catch (const std::exception& e) {
            // One faulty setter or callback must not stop the other tweens or the frame.
            Log::Error("a tween failed and was ended: {}", e.what());
            t->KillSilently();
        }
    }
    _updating = false;
    Compact();
}

void TweenManager::Compact() {
    auto ended = [](const std::shared_ptr<TweenCore>& t) {
        if (t->HasParent()) return true;   // owned by its sequence now
        if (t->IsAlive()) return false;
        t->ReleaseCallbacks();
        return true;
    };
    std::erase_if(_tweens, ended);
    for (auto& t : _pending)
        if (!ended(t)) _tweens.push_back(std::move(t));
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
            if (!t->IsAlive() || t->HasParent() || !matches(*t)) continue;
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
            if (t->IsAlive() && !t->HasParent() && t->TargetIs(id)) return true;
    return false;
}

int TweenManager::Count() const {
    int count = 0;
    for (auto* list : {&_tweens, &_pending})
        for (const auto& t : *list)
            if (t->IsAlive() && !t->HasParent()) ++count;
    return count;
}

}  // namespace engine
