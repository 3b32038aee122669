// The play run's screen: window or offscreen target, shortcuts, screenshots and frame figures.
#include "boot/GameDisplay.h"

#include <sys/resource.h>
#include <unistd.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "controls/PlayerAutopilot.h"
#include "boot/GameBoot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/platform/WindowState.h"
#include "engine/render/FrameTimings.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GpuFrameTimer.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiControls.h"
#include "core/GameManager.h"
#include "core/Configs.h"
#include "race/RaceManager.h"
#include "racer/PlayerController.h"

namespace {

// The bench's way past what the launch opens before the start: the popups' close button and the
// zoo tutorial's (docs/controls.md). A second between taps lets a popup's close animation end.
constexpr const char* BENCH_CLOSERS[] = {"BtnClose", "BtnHideTutorialZoo"};
constexpr double CLOSE_SETTLE_SECONDS = 1.0;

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

// CPU time of the whole process (every thread: the software rasteriser's too), ms.
double CpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0;
}

double PeakMemoryMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;   // ru_maxrss is in KiB on Linux
}

// Key names (SDL's; a game controller's buttons as "Pad A" ...) and the controls each one taps:
// the first of them that is on screen.
struct Shortcut {
    const char* key;
    std::vector<const char*> controls;
};
const Shortcut SHORTCUTS[] = {
    {"1", {"BtnAnimal0"}},
    {"2", {"BtnAnimal1"}},
    {"3", {"BtnAnimal2"}},
    {"Space", {"BtnStart", "BtnResume"}},
    {"Escape", {"BtnClose"}},
    {"Pad A", {"BtnStart", "BtnResume", "BtnClaim", "BtnUseNow", "BtnRetry"}},   // starts and confirms
    {"Pad B", {"BtnClose"}},
    {"Pad X", {"BtnAnimal0"}},
    {"Pad Leftshoulder", {"BtnAnimal0"}},
    {"Pad Y", {"BtnAnimal1"}},
    {"Pad Rightshoulder", {"BtnAnimal2"}},
};
constexpr const char* FULLSCREEN_KEY = "F11";

}  // namespace

bool ParseRenderScale(const std::string& text, float* scale, std::string& error) {
    float value = 0;
    if (text != "auto") {
        size_t used = 0;
        try {
            value = std::stof(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != text.size() || !(value >= 0.25f && value <= 1.0f)) {
            error = fmt::format("render scale '{}' must be auto or a number from 0.25 to 1", text);
            return false;
        }
    }
    if (scale) *scale = value;
    return true;
}

GameDisplay::GameDisplay(const BootOptions& options, const std::string& dataDir) {
    // A window adapts its 3D view to the frame time as a phone does; offscreen runs (screenshots,
    // end-to-end tests, benchmarks) draw at full size unless told otherwise, so they stay
    // comparable from run to run.
    std::string error;
    if (options.renderScale.empty()) _renderScale = options.headless ? 1.0f : 0.0f;
    else if (!ParseRenderScale(options.renderScale, &_renderScale, error)) throw std::invalid_argument(error);
    if (!options.headless) {
        engine::WindowOptions window;
        // Where the player left the window last time; the command line's size wins.
        if (!dataDir.empty()) _windowFile = dataDir + "/" + engine::WindowState::FILE_NAME;
        if (auto saved = _windowFile.empty() ? std::nullopt : engine::WindowState::Load(_windowFile)) {
            _windowState = *saved;
            if (saved->width > 0 && saved->height > 0) {
                window.width = saved->width;
                window.height = saved->height;
            }
            window.x = saved->x;
            window.y = saved->y;
            window.fullscreen = saved->fullscreen;
        }
        if (options.width > 0) window.width = options.width;
        if (options.height > 0) window.height = options.height;
        if (options.fullscreen) window.fullscreen = true;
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

GameDisplay::~GameDisplay() {
    if (!Windowed() || _windowFile.empty()) return;
    engine::WindowState state = engine::WindowState::Of(_context->Window(), _windowState);
    state.Save(_windowFile);
}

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
    engine::Log::Info("rendering with {} at {}x{}{}, {}", _context->RendererName(), _context->DrawableSize().x,
                      _context->DrawableSize().y, Windowed() ? " (window)" : " (offscreen)",
                      _context->FrameTimer().Available() ? "GPU timer queries" : "no GPU timer");
    auto& scaling = engine.GetSubsystem<engine::Renderer>().Scaling();
    if (_renderScale > 0) scaling.SetFixed(_renderScale);
    else scaling.SetAdaptive(engine::RenderScale::Settings{});
}

void GameDisplay::AfterFrame(engine::Engine& engine) {
    ++_framesSeen;
    if (_context && _firstFrameMs == 0) {
        if (auto* renderer = engine.FindSubsystem<engine::Renderer>(); renderer && renderer->FramesRendered() > 0) {
            _firstFrameMs = MsSinceProcessStart();
            engine::Log::Info("first frame drawn {:.0f} ms after process start", _firstFrameMs);
            engine::FirstFrameShown();
            // The sound device opens once the first frame is out: opening it (a browser's audio
            // context, the desktop's sound server) would delay that frame, and nothing is heard
            // before it. Voices started earlier move onto it where their clocks have got to.
            if (Windowed()) engine.GetSubsystem<engine::AudioDevice>().OpenMixer();
        }
    }
    if (engine::InputField::KeysTakenThisFrame()) return;   // typed into a text field, not shortcuts
    if (Windowed()) {
        SDL_Window* window = _context->Window();
        if (!engine::WindowState::IsFullscreen(window)) _windowState = engine::WindowState::Of(window, _windowState);
        for (const engine::KeyEvent& key : engine.GetInput().KeyEvents())
            if (key.down && key.key == FULLSCREEN_KEY) engine::WindowState::SetFullscreen(window, !engine::WindowState::IsFullscreen(window));
    }
    for (const engine::KeyEvent& key : engine.GetInput().KeyEvents()) {
        if (!key.down) continue;
        for (const Shortcut& s : SHORTCUTS) {
            if (key.key != s.key) continue;
            const auto shown = std::find_if(s.controls.begin(), s.controls.end(), [](const char* c) { return engine::UiControls::Find(c); });
            if (shown == s.controls.end()) {
                engine::Log::Info("key {}: none of its controls is on screen", s.key);
                continue;
            }
            const engine::TapResult tap = engine::UiControls::Tap(*shown);
            if (tap) engine::Log::Info("key {}: taps {}", s.key, *shown);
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

namespace {

// What the measured frames asked of the GPU: draw calls and triangles per frame, memory held.
struct FrameLoad {
    int frames = 0, maxDraws = 0, maxScene = 0, maxUi = 0;
    long draws = 0, triangles = 0, maxTriangles = 0;
    size_t maxBytes = 0;
    void Add(int scene, int ui, long tris, size_t bytes) {
        ++frames;
        draws += scene + ui;
        triangles += tris;
        maxDraws = std::max(maxDraws, scene + ui);
        maxScene = std::max(maxScene, scene);
        maxUi = std::max(maxUi, ui);
        maxTriangles = std::max(maxTriangles, tris);
        maxBytes = std::max(maxBytes, bytes);
    }
    double MeanDraws() const { return frames ? static_cast<double>(draws) / frames : 0; }
    double MeanTriangles() const { return frames ? static_cast<double>(triangles) / frames : 0; }
};

}  // namespace

int GameDisplay::RunBench(engine::Engine& engine, int frames, bool zoo) {
    if (!_context) {
        std::fprintf(stderr, "wildlane: --bench-frames needs --render (or a window)\n");
        return 2;
    }
    auto step = [&] {
        engine.Frame();
        AfterFrame(engine);
    };
    // Up to 40 s of the run's clock for the launch flow to reach the start panel, then up to
    // 10 s for the tapped control to get the race running or the zoo up.
    const auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        const double until = engine::Time::RealtimeSinceStartup() + seconds;
        while (!done()) {
            if (engine.quitRequested || engine::Time::RealtimeSinceStartup() >= until) return false;
            step();
        }
        return true;
    };
    // What the launch opens over the start panel (the rating popup of a saved level, a tutorial)
    // is closed as a player would close it, one tap at a time: a popup's close button lies on
    // top, so the start button cannot be tapped before.
    const char* const entry = zoo ? "BtnZoo" : "BtnStart";
    double nextClose = 0;
    const bool tapped = runUntil([&nextClose, entry] {
        if (engine::UiControls::Find(entry) && engine::UiControls::Tap(entry)) return true;
        if (engine::Time::RealtimeSinceStartup() < nextClose) return false;
        for (const char* closer : BENCH_CLOSERS)
            if (engine::UiControls::Find(closer) && engine::UiControls::Tap(closer)) {
                engine::Log::Info("bench: tapped {} before the start", closer);
                nextClose = engine::Time::RealtimeSinceStartup() + CLOSE_SETTLE_SECONDS;
                break;
            }
        return false;
    }, 40);
    engine::Ref<RaceManager> race;   // reads as absent should the scene go away meanwhile
    const auto inZoo = [&engine] {
        const engine::Scene* scene = engine.Scenes().ActiveScene();
        const GameManager* gm = GameManager::Instance();
        return scene && scene->BuildIndex() == static_cast<int>(Configs::SCENE_INDEX::ZOO) && gm && !gm->IsLoadingScene();
    };
    const bool reached = tapped && (zoo ? runUntil(inZoo, 10) : runUntil([&race] {
        race = engine::Ref<RaceManager>(RaceManager::Instance());
        return race && race->IsRacing();
    }, 10));
    if (!reached) {
        std::fprintf(stderr, "wildlane: --bench-frames: %s\n",
                     !tapped ? fmt::format("no {} could be tapped within 40 s", zoo ? "zoo button" : "start button").c_str()
                     : zoo   ? "the zoo did not come up within 10 s of tapping BtnZoo"
                             : "the race did not start within 10 s of tapping BtnStart");
        return 1;
    }
    // The autopilot plays the human racer as a player would, so no racer stands stuck; half a
    // second lets the racers get up to speed (or the zoo's camera settle) before the measured frames.
    PlayerAutopilot::Enabled = !zoo;
    runUntil([] { return false; }, zoo ? 2.0 : 0.5);

    std::array<glm::vec3, RaceManager::RACER_COUNT> from{};
    for (int i = 0; race && i < RaceManager::RACER_COUNT; ++i)
        if (PlayerController* r = race->GetSettings()._playerController[static_cast<size_t>(i)].Get()) from[static_cast<size_t>(i)] = r->transform()->Position();
    const float raceTimeFrom = race ? race->RaceTime() : 0.0f;
    auto& renderer = engine.GetSubsystem<engine::Renderer>();
    renderer.Timings().Clear();
    renderer.Scaling().ResetStats();
    engine::FrameTimings whole;
    int measured = 0;
    const double cpuFrom = CpuMs();
    // Only frames of the race under way count: measuring stops when the human finishes (the race
    // itself runs on, behind the end screen, until the next level loads). The zoo counts while
    // it is shown.
    const auto underWay = [&race, zoo, &inZoo] {
        if (zoo) return inZoo();
        if (!race || !race->IsRacing()) return false;
        for (const auto& done : race->ListFinished())
            if (done.Get() == race->GetSettings()._playerController[0].Get()) return false;
        return true;
    };
    auto& ui = engine.GetSubsystem<engine::UiRenderer>();
    const engine::GpuCache& gpu = _context->Gpu();
    FrameLoad load;
    for (; measured < frames && !engine.quitRequested && underWay(); ++measured) {
        const auto begin = std::chrono::steady_clock::now();
        engine.Frame();
        whole.Record(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        load.Add(renderer.DrawCalls(), ui.DrawCalls(), renderer.Triangles() + ui.Triangles(), gpu.Bytes());
        AfterFrame(engine);
    }
    PlayerAutopilot::Enabled = false;
    const double cpuPerFrame = measured > 0 ? (CpuMs() - cpuFrom) / measured : 0;

    const glm::ivec2 size = _context->DrawableSize();
    if (zoo) {
        std::printf("bench: %dx%d on %s, the zoo\n", size.x, size.y, _context->RendererName().c_str());
        std::printf("zoo: %d frames measured (%s)\n", measured, measured == frames ? "still in the zoo" : "the zoo closed first");
    } else {
        std::printf("bench: %dx%d on %s, level %d raced by the autopilot\n", size.x, size.y, _context->RendererName().c_str(),
                    race ? race->Level() : 0);
        std::string moved;
        for (int i = 0; race && i < RaceManager::RACER_COUNT; ++i)
            if (PlayerController* r = race->GetSettings()._playerController[static_cast<size_t>(i)].Get())
                moved += fmt::format("{}{:.1f} m", moved.empty() ? "" : ", ", glm::distance(r->transform()->Position(), from[static_cast<size_t>(i)]));
        std::printf("race: %d frames measured over %.1f s of race time (%s); racers moved %s\n", measured,
                    race ? race->RaceTime() - raceTimeFrom : 0.0f, measured == frames ? "still racing" : "the human finished first",
                    moved.c_str());
    }
    std::printf("whole frame  %s\n", whole.Summary().c_str());
    std::printf("render pass  %s\n", renderer.Timings().Summary().c_str());
    std::printf("draw calls   scene %d (%d culled), UI %d; CPU %.1f ms a frame over all threads\n", renderer.DrawCalls(),
                renderer.Culled(), ui.DrawCalls(), cpuPerFrame);
    const double mb = 1024.0 * 1024.0;
    const double screenMb = static_cast<double>(size.x) * size.y * 8 / mb;   // RGBA8 colour + 24/8 depth-stencil
    std::printf("frame load   draw calls mean %.1f, max %d (scene max %d, UI max %d); triangles mean %.0f, max %ld\n", load.MeanDraws(),
                load.maxDraws, load.maxScene, load.maxUi, load.MeanTriangles(), load.maxTriangles);
    std::printf("GPU memory   %.1f MB at the end, max %.1f MB (meshes %.1f, textures %.1f, render targets %.1f at the end) + the screen's "
                "buffers %.1f MB\n",
                static_cast<double>(gpu.Bytes()) / mb, static_cast<double>(load.maxBytes) / mb, static_cast<double>(gpu.MeshBytes()) / mb,
                static_cast<double>(gpu.TextureBytes()) / mb, static_cast<double>(gpu.TargetBytes()) / mb, screenMb);
    const engine::RenderScale& scale = renderer.Scaling();
    const glm::ivec2 scene = renderer.SceneSize();
    if (scale.Adaptive())
        std::printf("render scale auto: mean %.2f over the measured frames (%.2f-%.2f, %d changes), %.2f at the end (3D view %dx%d); "
                    "judged work %.1f ms a frame (%s)\n",
                    scale.StatMeanScale(), scale.StatMinScale(), scale.StatMaxScale(), scale.StatChanges(), scale.Scale(), scene.x, scene.y,
                    scale.StatMeanWorkMs(), _context->FrameTimer().Available() ? "CPU and GPU timer" : "CPU only, no GPU timer");
    else
        std::printf("render scale %.2f (3D view %dx%d, UI %dx%d)\n", scale.Scale(), scene.x, scene.y, size.x, size.y);
    std::printf("first frame drawn %.0f ms after process start; peak memory %.1f MB\n", _firstFrameMs, PeakMemoryMb());
    return 0;
}
