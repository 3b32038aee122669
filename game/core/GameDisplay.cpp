// The play run's screen: window or offscreen target, shortcuts, screenshots and frame figures.
#include "core/GameDisplay.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "core/GameBoot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/FrameTimings.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiControls.h"

namespace {

// Seconds the process had been running when this file's statics were made (before main), from
// the kernel's start time; then a steady clock from that moment on.
double SecondsRunningAtInit() {
    std::ifstream statFile("/proc/self/stat"), uptimeFile("/proc/uptime");
    std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    double uptime = 0;
    uptimeFile >> uptime;
    // Field 22 (start time in clock ticks after boot) counts from the one after the ")" of the name.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || uptime <= 0) return 0;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i < 22 && rest >> field; ++i) {}
    unsigned long long startTicks = 0;
    if (!(rest >> startTicks)) return 0;
    const double started = static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return std::max(0.0, uptime - started);
}
const double RUNNING_AT_INIT = SecondsRunningAtInit();
const auto INIT_TIME = std::chrono::steady_clock::now();

double MsSinceProcessStart() {
    return RUNNING_AT_INIT * 1000.0 + std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - INIT_TIME).count();
}

double PeakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;   // ru_maxrss is in KiB on Linux
}

// Key names (SDL's) and the control each one taps.
struct Shortcut {
    const char* key;
    const char* control;
};
constexpr Shortcut SHORTCUTS[] = {
    {"1", "BtnAnimal0"}, {"2", "BtnAnimal1"}, {"3", "BtnAnimal2"}, {"Space", "BtnStart"}, {"Escape", "BtnClose"},
};

}  // namespace

GameDisplay::GameDisplay(const BootOptions& options) {
    if (!options.headless) {
        engine::WindowOptions window;
        if (options.width > 0) window.width = options.width;
        if (options.height > 0) window.height = options.height;
        _context = engine::GraphicsContext::CreateWindowed(window);
    } else if (options.render) {
        // No X server needed: Mesa's surfaceless EGL platform (a caller's own choice wins).
        setenv("EGL_PLATFORM", "surfaceless", 0);
        const bool bench = options.benchFrames > 0;
        const int width = options.width > 0 ? options.width : bench ? BENCH_WIDTH : WINDOW_WIDTH;
        const int height = options.height > 0 ? options.height : bench ? BENCH_HEIGHT : WINDOW_HEIGHT;
        _context = engine::GraphicsContext::CreateOffscreen(width, height);
    }
}

GameDisplay::~GameDisplay() = default;

bool GameDisplay::Windowed() const { return _context && _context->IsWindowed(); }

std::unique_ptr<engine::Platform> GameDisplay::MakePlatform(const std::string& dataDir) const {
    if (Windowed()) {
        engine::SdlPlatformSettings settings;
        settings.dataDir = dataDir;
        return std::make_unique<engine::SdlPlatform>(_context->Window(), settings);
    }
    auto platform = std::make_unique<engine::HeadlessPlatform>();
    if (_context) platform->screenSize = _context->DrawableSize();
    return platform;
}

void GameDisplay::Attach(engine::Engine& engine, const std::string& fontPath) {
    if (!_context) return;
    auto& ui = engine.GetSubsystem<engine::UiRenderer>();
    ui.SetFontPath(fontPath);   // a missing font stops the run here, with the paths tried
    engine::Log::Info("rendering with {} at {}x{}{}", _context->RendererName(), _context->DrawableSize().x,
                      _context->DrawableSize().y, Windowed() ? " (window)" : " (offscreen)");
    if (Windowed()) engine.GetSubsystem<engine::AudioDevice>().OpenMixer();
}

void GameDisplay::AfterFrame(engine::Engine& engine) {
    ++_framesSeen;
    if (_context && _firstFrameMs == 0) {
        if (auto* renderer = engine.FindSubsystem<engine::Renderer>(); renderer && renderer->FramesRendered() > 0) {
            _firstFrameMs = MsSinceProcessStart();
            engine::Log::Info("first frame drawn {:.0f} ms after process start", _firstFrameMs);
        }
    }
    for (const engine::KeyEvent& key : engine.GetInput().KeyEvents()) {
        if (!key.down) continue;
        for (const Shortcut& s : SHORTCUTS) {
            if (key.key != s.key) continue;
            if (!engine::UiControls::Find(s.control)) {
                engine::Log::Info("key {}: no {} on screen", s.key, s.control);
                continue;
            }
            const engine::TapResult tap = engine::UiControls::Tap(s.control);
            if (tap) engine::Log::Info("key {}: taps {}", s.key, s.control);
            else engine::Log::Info("key {}: {}", s.key, tap.error);
        }
    }
}

bool GameDisplay::Screenshot(engine::Engine& engine, const std::string& path, std::string& error) {
    if (!_context) {
        error = "screenshot needs a rendered run (add --render to --headless)";
        return false;
    }
    if (Windowed()) {
        // A window's back buffer is gone after the swap: save the next frame before its swap.
        engine.GetSubsystem<engine::Renderer>().RequestScreenshot(path);
        return true;
    }
    try {
        _context->SavePng(path);   // the offscreen target still holds the last frame
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    engine::Log::Info("screenshot saved: {}", path);
    return true;
}

int GameDisplay::RunBench(engine::Engine& engine, int frames) {
    if (!_context) {
        std::fprintf(stderr, "wildlane: --bench-frames needs --render (or a window)\n");
        return 2;
    }
    // Up to 20 s of the run's clock for the launch flow to reach a startable race.
    bool started = false;
    const double until = engine::Time::RealtimeSinceStartup() + 20.0;
    while (!engine.quitRequested && engine::Time::RealtimeSinceStartup() < until) {
        engine.Frame();
        AfterFrame(engine);
        if (engine::UiControls::Find("BtnStart") && engine::UiControls::Tap("BtnStart")) {
            started = true;
            break;
        }
    }
    for (int i = 0; i < 60; ++i) {   // the tap lands and the race gets under way
        engine.Frame();
        AfterFrame(engine);
    }
    auto& renderer = engine.GetSubsystem<engine::Renderer>();
    renderer.Timings().Clear();
    engine::FrameTimings whole;
    for (int i = 0; i < frames && !engine.quitRequested; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        engine.Frame();
        whole.Record(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        AfterFrame(engine);
    }
    const glm::ivec2 size = _context->DrawableSize();
    std::printf("bench: %dx%d on %s, %s\n", size.x, size.y, _context->RendererName().c_str(),
                started ? "race started with BtnStart" : "no start button appeared; measuring the scene as it is");
    std::printf("whole frame  %s\n", whole.Summary().c_str());
    std::printf("render pass  %s\n", renderer.Timings().Summary().c_str());
    std::printf("first frame drawn %.0f ms after process start; peak memory %.1f MB\n", _firstFrameMs, PeakMemoryMb());
    return 0;
}
