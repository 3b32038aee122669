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
    size_t Count() const { return _entries.size(); }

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
    };
    void Resume(Entry& e);
    void Finish(uint64_t id);
    bool Ready(const Entry& e, double gameTime, double realTime) const;

    uint64_t _nextId = 1;
    uint64_t _current = 0;
    std::unordered_map<uint64_t, std::unique_ptr<Entry>> _entries;
    std::vector<uint64_t> _order;   // start order; stale ids are skipped and compacted
};

}  // namespace engine
