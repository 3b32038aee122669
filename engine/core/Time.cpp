/*
 * Gives static access to the time state held by the running Engine, so nothing here works before
 * Engine::Get() can be used. SystemClock is separate and counts steady-clock seconds from its own
 * construction.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace engine {

namespace {
Engine::TimeState& T() { return Engine::Get().time; }
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

float Time::DeltaTime() {
    const Engine::TimeState& t = T();
    return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
float Time::FixedDeltaTime() { return static_cast<float>(T().fixedDeltaTime); }
float Time::TimeSinceStart() { return static_cast<float>(T().time); }
// Kept in double because at 100000 s a float moves in steps of about 0.008 s, roughly half a 60 Hz
// frame.
double Time::GameTime() { return T().time; }
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
double Time::RealtimeSinceStartup() { return T().realtime; }
float Time::TimeScale() { return T().timeScale; }
// A negative scale such as -0.5 becomes 0, which pauses game time.
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
long Time::FrameCount() { return T().frameCount; }
bool Time::InFixedStep() { return T().inFixedStep; }

SystemClock::SystemClock() : _origin(SteadySeconds()) {}
double SystemClock::Now() { return SteadySeconds() - _origin; }

}  // namespace engine
