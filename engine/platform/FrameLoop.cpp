#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
#include "engine/render/GraphicsContext.h"

// A page that is hidden (another tab, the phone's home screen) runs no more frames until it is
// shown, and one that is left runs none at all, so what the game saves on the way out is saved
// here, from the page's own events, at once.
using PageLeaveHandler = void (*)();
EM_JS(void, wildlane_watch_page_leaving, (PageLeaveHandler onLeave), {
    const leave = () => dynCall('v', onLeave, []);
    document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') leave(); });
    window.addEventListener('pagehide', leave);
    window.addEventListener('beforeunload', leave);
});
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

namespace {

void OnFrame(void* arg) {
    auto* frame = static_cast<FrameFunction*>(arg);
    std::optional<int> exitCode;
    try {
        exitCode = (*frame)();
    } catch (const std::exception& e) {
        Log::Error("the frame failed: {}", e.what());
        exitCode = 2;
    }
    if (!exitCode) return;
    emscripten_cancel_main_loop();
    delete frame;   // the game's objects end here: the store closes and checkpoints
    FlushPersistentStorage();
    EM_ASM({ if (Module.onGameExit) Module.onGameExit($0); }, *exitCode);
}

void OnPageLeaving() {
    if (Engine::Exists()) Engine::Get().AnnounceQuit();   // its saves flush the store to IndexedDB
}

}  // namespace

int RunFrameLoop(FrameFunction frame) {
    static bool watching = false;
    if (!watching) wildlane_watch_page_leaving(&OnPageLeaving);
    watching = true;
    // fps 0: the browser's animation frame paces the loop; no simulated infinite loop, so this
    // returns and the caller's stack unwinds normally (the frame state lives on the heap).
    emscripten_set_main_loop_arg(OnFrame, new FrameFunction(std::move(frame)), 0, false);
    return 0;
}

bool FrameLoopReturnsAtOnce() { return true; }

void FirstFrameShown() {
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
}

void TellPageLanguage(const std::string& language) {
    EM_ASM({ if (Module.onLanguage) Module.onLanguage(UTF8ToString($0)); }, language.c_str());
}

}  // namespace engine

// The page calls this when the canvas's shown size or the device's pixel ratio changed (a turn,
// a resized browser window): the drawing buffer becomes `width` x `height` pixels. SDL maps the
// page's pointer coordinates through the window's size, so taps stay where they were aimed.
// Kept here, in a file the game always links, so the linker keeps the export.
extern "C" EMSCRIPTEN_KEEPALIVE int wildlane_resize_canvas(int width, int height) {
    engine::GraphicsContext* context = engine::GraphicsContext::Current();
    if (!context || width < 16 || height < 16 || width > 8192 || height > 8192) return 0;
    if (context->DrawableSize() == glm::ivec2(width, height)) return 1;
    context->Resize(width, height);
    engine::Log::Info("canvas: drawing buffer now {}x{}", context->DrawableSize().x, context->DrawableSize().y);
    return 1;
}

namespace engine {

#else

int RunFrameLoop(FrameFunction frame) {
    for (;;)
        if (std::optional<int> exitCode = frame()) return *exitCode;
}

bool FrameLoopReturnsAtOnce() { return false; }

void FirstFrameShown() {}

void TellPageLanguage(const std::string&) {}

#endif

}  // namespace engine
