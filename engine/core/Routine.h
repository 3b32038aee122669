// Timed routines as C++20 coroutines, owned by a component and resumed by the engine once per
// frame after Update. Inside a routine:
//     co_await engine::NextFrame();                 // resume next frame
//     co_await engine::WaitForSeconds(2);           // game time: stops while the time scale is 0
//     co_await engine::WaitForSecondsRealtime(10);  // real time: unaffected by the time scale
//     co_await engine::WaitUntil([&]{ return done; });
//     co_await OtherRoutine();                      // runs it to its end, then continues
// Start one with Component::StartRoutine, which runs it at once up to its first wait and returns a
// handle for StopRoutine. Routines stop when their component is deactivated or destroyed.
#pragma once
#include "engine/core/Coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>

namespace engine {

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, GameTime, RealTime, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double wakeAt = 0;               // seconds on the game or real clock
        std::function<bool()> until;     // for WaitKind::Until
        uint64_t child = 0;              // scheduler id of the awaited nested routine
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); _h = o._h; o._h = {}; }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Reset(); }

    // Releases ownership of the coroutine frame (the scheduler takes it).
    Handle Release() { Handle h = _h; _h = {}; return h; }
    bool Valid() const { return static_cast<bool>(_h); }

    // Awaiting a routine runs it as a nested routine of the awaiting one's owner.
    bool await_ready() const noexcept { return !_h; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    void Reset() { if (_h) { _h.destroy(); _h = {}; } }
    Handle _h;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = WaitKind::NextFrame; }
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> predicate) : predicate(std::move(predicate)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().until = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
