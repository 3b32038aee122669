/*
 * Asks for the in-memory files to be copied to IndexedDB and returns without waiting. Two flags on
 * Module keep one sync running at a time: three requests during a run cause a single further run.
 * Elsewhere the flush does nothing.
 */
#include "engine/platform/PersistentStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The flush state lives on the JavaScript side, where FS.syncfs reports back.
EM_JS(void, wildlane_syncfs_request, (), {
    const state = Module.wildlaneSync || (Module.wildlaneSync = {running: false, again: false});
    if (state.running) { state.again = true; return; }
    const run = () => {
        state.running = true;
        state.again = false;
        FS.syncfs(false, (err) => {
            state.running = false;
            if (err) console.error('wildlane: saving to IndexedDB failed: ' + err);
            else if (Module.onStorageFlushed) Module.onStorageFlushed();
            if (state.again) run();
        });
    };
    run();
});

#endif

namespace engine {

void FlushPersistentStorage() {
#ifdef __EMSCRIPTEN__
    wildlane_syncfs_request();
#endif
}

}  // namespace engine
