#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/PersistentStorage.h"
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

}  // namespace

int RunFrameLoop(FrameFunction frame) {
    // fps 0: the browser's animation frame paces the loop; no simulated infinite loop, so this
    // returns and the caller's stack unwinds normally (the frame state lives on the heap).
    emscripten_set_main_loop_arg(OnFrame, new FrameFunction(std::move(frame)), 0, false);
    return 0;
}

bool FrameLoopReturnsAtOnce() { return true; }

void FirstFrameShown() {
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
}

#else

int RunFrameLoop(FrameFunction frame) {
    for (;;)
        if (std::optional<int> exitCode = frame()) return *exitCode;
}

bool FrameLoopReturnsAtOnce() { return false; }

void FirstFrameShown() {}

#endif

}  // namespace engine
