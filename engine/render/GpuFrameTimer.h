// The GPU's time for whole frames, from GL timer queries where the driver has them
// (EXT_disjoint_timer_query on GL ES, EXT_disjoint_timer_query_webgl2 in a browser). Queries are
// read back a few frames later, never waited for, so the figure is that of a recent frame.
// Without the extension every call is a no-op and LatestMs() stays negative.
#pragma once
#include <array>

namespace engine {

class GpuFrameTimer {
public:
    GpuFrameTimer();   // the context it measures must be current
    ~GpuFrameTimer();
    GpuFrameTimer(const GpuFrameTimer&) = delete;
    GpuFrameTimer& operator=(const GpuFrameTimer&) = delete;

    bool Available() const { return _available; }
    // Around one frame's GL work; a Begin without its End is ended by the next Begin.
    void Begin();
    void End();
    // The GPU milliseconds of the newest frame whose query has finished; < 0 when none has
    // (or a disjoint event, such as a power state change, made the results meaningless).
    double LatestMs() const { return _latestMs; }

private:
    void Collect();

    static constexpr int RING = 4;   // frames in flight before a query is reused
    bool _available = false;
    bool _open = false;
    bool _checked = false;   // the driver took the first query
    std::array<unsigned, RING> _queries{};
    std::array<bool, RING> _pending{};
    int _next = 0;
    double _latestMs = -1;
};

}  // namespace engine
