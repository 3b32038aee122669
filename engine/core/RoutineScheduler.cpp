/*
 * Drives coroutines from their first step to the destruction of their frames. Start runs a routine
 * up to its first wait; an awaiter records that wait in the promise, Resume copies it into the
 * entry, and Tick resumes the entry once Ready finds the wait over. Finish destroys the frame and
 * stops nested routines. Dead entries stay in the list until no tick is walking it.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Wake times are sums of frame steps; a tiny tolerance keeps a 0.25 s wait from slipping a frame.
constexpr double WAKE_TOLERANCE = 1e-6;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::GameTime;
    h.promise().wakeAt = Time::GameTime() + seconds;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::RealTime;
    h.promise().wakeAt = Time::RealtimeSinceStartup() + seconds;
}

bool Routine::await_suspend(Handle awaiting) {
    auto& scheduler = Engine::Get().Routines();
    // The awaiting routine is the one being resumed now, so the current id names the parent. Start
    // runs the child at once, up to its first wait, before the parent has suspended for good.
    const uint64_t parent = scheduler.CurrentId();
    Component* owner = scheduler.OwnerOf(parent);
    const RoutineHandle child = scheduler.Start(owner, std::move(*this), parent);
    if (!scheduler.IsRunning(child)) return false;   // finished at once: carry on without waiting
    awaiting.promise().wait = WaitKind::Child;
    awaiting.promise().child = child.id;
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    // Dead entries are skipped because Finish has already destroyed their frames.
    for (auto& e : _order)
        if (!e->dead && e->h) e->h.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(uint64_t id) const {
    auto it = _byId.find(id);
    return it == _byId.end() ? nullptr : it->second;
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine, uint64_t parent) {
    if (!routine.Valid()) return {};
    auto entry = std::make_unique<Entry>(Entry{_nextId++, owner, parent, routine.Release()});
    Entry* e = entry.get();
    // Copied before Resume, which may finish the routine at once and free the entry through
    // Compact. The handle returned then names a routine that no longer runs.
    const uint64_t id = e->id;
    _order.push_back(std::move(entry));
    _byId.emplace(id, e);
    Resume(*e);
    return {id};
}

void RoutineScheduler::Resume(Entry& e) {
    // Resume nests when a routine starts another, so the outer id is put back afterwards: while
    // routine 1 awaits routine 2, _current goes 1, 2, 1.
    const uint64_t saved = _current;
    _current = e.id;
    e.running = true;
    e.h.promise().wait = WaitKind::None;
    e.h.resume();
    e.running = false;
    _current = saved;
    e.wait = e.h.done() ? WaitKind::None : e.h.promise().wait;
    e.wakeAt = e.h.promise().wakeAt;
    // The error ends here: a parent awaiting this routine is not told and carries on as if it had
    // finished normally.
    if (auto err = e.h.promise().error) {
        e.h.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            Log::Error("routine of '{}' failed: {}", e.owner ? e.owner->gameObject()->Name() : "?", ex.what());
        }
        e.stopped = true;
    }
    if (e.stopped || e.h.done()) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
    if (e.dead) return;
    if (e.running) { e.stopped = true; return; }   // destroyed once it suspends
    e.dead = true;
    ++_deadCount;
    const uint64_t id = e.id;
    // A parent waiting on this id becomes ready once it is gone from the index, and later Stop
    // calls with it do nothing.
    _byId.erase(id);
    Routine::Handle h = e.h;
    e.h = {};
    h.destroy();
    // Nested routines end with their parent.
    std::vector<uint64_t> children;
    // The ids are gathered first because each Stop erases from _byId, which must not happen while
    // it is being iterated. Grandchildren follow through the nested Finish calls.
    for (auto& [cid, c] : _byId)
        if (c->parent == id) children.push_back(cid);
    for (uint64_t c : children) Stop({c});
    // Compacting during a tick would shift the indices Tick is walking and could free the entry it
    // is working on.
    if (_ticking == 0) Compact();
}

void RoutineScheduler::Compact() {
    if (_deadCount == 0) return;
    std::erase_if(_order, [](const std::unique_ptr<Entry>& e) { return e->dead; });
    _deadCount = 0;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* e = Find(handle.id);
    if (!e) return;
    // Set even while the routine is running, so IsRunning turns false at once when a routine stops
    // itself; Resume then finishes it after it suspends.
    e->stopped = true;
    if (!e->running) Finish(*e);
}

void RoutineScheduler::StopAll(const Component* owner) {
    std::vector<uint64_t> ids;
    for (auto& [id, e] : _byId)
        if (e->owner == owner) ids.push_back(id);
    // The map has no useful order; ascending ids stop the routines in the order they were started.
    // An id already ended along with its parent is simply not found.
    std::sort(ids.begin(), ids.end());
    for (uint64_t id : ids) Stop({id});
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Entry* e = Find(handle.id);
    return e && !e->stopped;
}

Component* RoutineScheduler::OwnerOf(uint64_t id) const {
    const Entry* e = Find(id);
    return e ? e->owner : nullptr;
}

bool RoutineScheduler::Ready(const Entry& e, double gameTime, double realTime) const {
    switch (e.wait) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::GameTime: return gameTime + WAKE_TOLERANCE >= e.wakeAt;
        case WaitKind::RealTime: return realTime + WAKE_TOLERANCE >= e.wakeAt;
        case WaitKind::Until: {
            auto& p = e.h.promise();
            return !p.until || p.until();
        }
        // A parent stands before its child in the list, so when the child ends on its own turn in
        // a tick, the parent resumes in the next one.
        case WaitKind::Child: return Find(e.h.promise().child) == nullptr;
    }
    return true;
}

void RoutineScheduler::Tick(double gameTime, double realTime) {
    // Only routines that existed when the tick began run this frame (new ones already ran once).
    ++_ticking;
    const size_t n = _order.size();
    for (size_t i = 0; i < n; ++i) {
        // Refers to the heap entry, not the list slot, so it stays valid when a resumed routine
        // starts others and _order reallocates.
        Entry& e = *_order[i];
        if (e.dead || e.stopped || e.running) continue;
        bool ready = false;
        try {
            ready = Ready(e, gameTime, realTime);
        } catch (const std::exception& ex) {
            Log::Error("routine wait condition failed: {}", ex.what());
            Stop({e.id});
            continue;
        }
        if (ready) Resume(e);
    }
    --_ticking;
    if (_ticking == 0) Compact();
}

}  // namespace engine
