// Game and real time of the running Engine. All values in seconds.
//  - DeltaTime: the frame's game time (unscaled step capped at MAX_DELTA, times the time scale);
//    inside FixedUpdate and physics callbacks it is FixedDeltaTime.
//  - UnscaledDeltaTime / RealtimeSinceStartup: real time, unaffected by the time scale.
// Headless runs use a fixed clock (1/60 s per frame) for game and real time alike.
#pragma once

namespace engine {

struct Time {
    static constexpr double MAX_DELTA = 1.0 / 3.0;
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeSinceStart();          // game time since start ("time")
    static double GameTime();               // same, double precision (waits use it)
    static float UnscaledTime();
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);  // 0 stops fixed steps and game-time waits
    static long FrameCount();
    static bool InFixedStep();
};

// The source of real time. Headless runs inject a fixed-step clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double Now() = 0;   // seconds, monotonic
    // Called once per frame before Now(); a fixed clock advances here.
    virtual void BeginFrame() {}
};

class FixedStepClock : public Clock {
public:
    explicit FixedStepClock(double step = 1.0 / 60.0) : _step(step) {}
    double Now() override { return static_cast<double>(_frames) * _step; }
    void BeginFrame() override { ++_frames; }
    double Step() const { return _step; }

private:
    double _step;
    long long _frames = 0;   // integer frame count: no drift over long runs
};

class SystemClock : public Clock {
public:
    SystemClock();
    double Now() override;

private:
    double _origin;
};

}  // namespace engine
