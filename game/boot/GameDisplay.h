// The screen of one play run: nothing (plain headless), an SDL window with a GL ES context (the
// windowed game) or an offscreen EGL target (headless --render, for screenshots and frame
// figures). It makes the platform the engine runs on, switches fullscreen (F11), keeps the
// window's place in the data directory, turns the keyboard and game-controller shortcuts into taps
// (1/2/3 the animal buttons, Space the start button, Escape the top popup's close button), saves
// screenshots and measures the time to the first drawn frame and the frame-time percentiles.
#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/WindowState.h"

namespace engine {
class Engine;
class GraphicsContext;
}  // namespace engine
struct BootOptions;

class GameDisplay {
public:
    static constexpr int WINDOW_WIDTH = 540, WINDOW_HEIGHT = 960;    // points; portrait
    static constexpr int BENCH_WIDTH = 720, BENCH_HEIGHT = 1280;     // pixels, --bench-frames default

    // Makes the window or offscreen target the options ask for (none for plain headless runs).
    // Throws std::runtime_error saying what failed (no display, no GL ES 3.0).
    // A window opens where the player left it (`dataDir`/window.json, written back at the end).
    explicit GameDisplay(const BootOptions& options, const std::string& dataDir = "");
    ~GameDisplay();

    bool Renders() const { return _context != nullptr; }
    bool Windowed() const;
    engine::GraphicsContext* Context() const { return _context.get(); }

    // The platform for EngineConfig::platform: SDL with the window, else a headless one whose
    // screen is the offscreen target's size.
    std::unique_ptr<engine::Platform> MakePlatform(const std::string& dataDir) const;
    // After the engine exists, before its first frame: the UI pass and its font (throws
    // std::runtime_error naming the font setting or the paths tried).
    void Attach(engine::Engine& engine, const std::string& fontPath);
    // After each frame: keyboard shortcuts, first-frame timing; after the first, audio output
    // when windowed.
    void AfterFrame(engine::Engine& engine);

    // Saves what is on screen as a PNG: an offscreen frame at once, a window's next frame.
    // False with `error` set when nothing is rendered or the file cannot be written.
    bool Screenshot(engine::Engine& engine, const std::string& path, std::string& error);

    // Time from process start to the end of the first presented frame, ms (0 until then).
    double FirstFrameMs() const { return _firstFrameMs; }

    // Starts the race with the start button once it can be tapped (closing what the launch opened
    // over it), lets the autopilot play the human racer, and times up to `frames` frames of the
    // race under way (fewer when the human finishes first); with `zoo`, opens the zoo instead and
    // times its frames. Prints the frame-time percentiles, how far the racers moved, the draw calls
    // and triangles per frame, the GPU memory held, the time to the first drawn frame and the peak
    // memory. 1 when no race got under way (or the zoo did not come up).
    int RunBench(engine::Engine& engine, int frames, bool zoo = false);

private:
    std::unique_ptr<engine::GraphicsContext> _context;
    float _renderScale = 1.0f;   // 0: adaptive
    std::string _windowFile;                // where the window's place is kept; "" = not kept
    engine::WindowState _windowState;       // the last windowed place (what fullscreen returns to)
    double _firstFrameMs = 0;
    long _framesSeen = 0;
};
