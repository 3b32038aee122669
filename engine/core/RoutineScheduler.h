// Runs the timed routines of every component. Owned by the Engine; components reach it through
// StartRoutine / StopRoutine. Routines resume in the order they were started.
#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Component* owner, Routine routine, uint64_t parent = 0);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    // Resumes every routine whose wait is over (once per frame, after Update).
    void Tick(double gameTime, double realTime);
    size_t Count() const { return _byId.size(); }

    // The routine being resumed right now (for nested starts), 0 outside routines.
    uint64_t CurrentId() const { return _current; }
    Component* OwnerOf(uint64_t id) const;

private:
    struct Entry {
        uint64_t id;
        Component* owner;
        uint64_t parent;
        Routine::Handle h;
        bool stopped = false;
        bool running = false;
        bool dead = false;   // finished or stopped: its frame is destroyed, the entry awaits compaction
        // The wait, copied out of the coroutine frame when it suspends, so the per-frame check
        // reads only this entry (at thousands of routines the tick is bound by memory latency).
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;
    };
    void Resume(Entry& e);
    void Finish(Entry& e);
    bool Ready(const Entry& e, double gameTime, double realTime) const;
    Entry* Find(uint64_t id) const;
    void Compact();

    uint64_t _nextId = 1;
    uint64_t _current = 0;
    // Entries in start order, owned here; the id index serves Stop/IsRunning. The tick walks the
    // flat list (no hash lookup per routine per frame); dead entries are compacted afterwards.
    std::vector<std::unique_ptr<Entry>> _order;
    std::unordered_map<uint64_t, Entry*> _byId;
    size_t _deadCount = 0;
    int _ticking = 0;
};

}  // namespace engine
