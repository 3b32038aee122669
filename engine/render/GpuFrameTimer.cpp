// GL timer queries in a ring, polled without stalling the pipeline.
#include "engine/render/GpuFrameTimer.h"

#include <GLES3/gl3.h>

#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten/html5_webgl.h>
#endif

namespace engine {

namespace {

// From EXT_disjoint_timer_query; GL ES 3's own queries take them as targets once it is there.
constexpr GLenum TIME_ELAPSED = 0x88BF;
constexpr GLenum GPU_DISJOINT = 0x8FBB;

bool HasTimerExtension() {
#ifdef __EMSCRIPTEN__
    // The page's context enables no extension by itself (enabling every one the browser has
    // costs start-up time): the one the timer needs is asked for here, which is also the answer.
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    return context && emscripten_webgl_enable_extension(context, "EXT_disjoint_timer_query_webgl2");
#else
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
        if (!name) continue;
        if (std::strcmp(name, "GL_EXT_disjoint_timer_query") == 0 || std::strcmp(name, "GL_EXT_disjoint_timer_query_webgl2") == 0)
            return true;
    }
    return false;
#endif
}

}  // namespace

GpuFrameTimer::GpuFrameTimer() {
    _available = HasTimerExtension();
    if (!_available) return;
    glGenQueries(RING, _queries.data());
    while (glGetError() != GL_NO_ERROR) {}
}

GpuFrameTimer::~GpuFrameTimer() {
    if (!_available) return;
    if (_open) glEndQuery(TIME_ELAPSED);
    glDeleteQueries(RING, _queries.data());
}

void GpuFrameTimer::Begin() {
    if (!_available) return;
    if (_open) End();
    Collect();
    const int slot = _next;
    if (_pending[static_cast<size_t>(slot)]) return;   // every query still in flight: skip this frame
    glBeginQuery(TIME_ELAPSED, _queries[static_cast<size_t>(slot)]);
    // Checked on the first query only: asking for errors waits for the driver (in a browser, a
    // round trip to its GPU process), which would put the GPU's time into every frame's CPU time.
    if (!_checked && (_checked = true) && glGetError() != GL_NO_ERROR) {
        // The driver names the extension but refuses the target: measure nothing from now on.
        glDeleteQueries(RING, _queries.data());
        _available = false;
        return;
    }
    _open = true;
}

void GpuFrameTimer::End() {
    if (!_open) return;
    glEndQuery(TIME_ELAPSED);
    _open = false;
    _pending[static_cast<size_t>(_next)] = true;
    _next = (_next + 1) % RING;
}

void GpuFrameTimer::Collect() {
    GLint disjoint = 0;
    glGetIntegerv(GPU_DISJOINT, &disjoint);
    // Oldest first, so the newest finished frame is the one kept.
    for (int k = 0; k < RING; ++k) {
        const auto slot = static_cast<size_t>((_next + k) % RING);
        if (!_pending[slot]) continue;
        GLuint ready = 0;
        glGetQueryObjectuiv(_queries[slot], GL_QUERY_RESULT_AVAILABLE, &ready);
        if (!ready) break;   // later ones finish later
        GLuint nanoseconds = 0;
        glGetQueryObjectuiv(_queries[slot], GL_QUERY_RESULT, &nanoseconds);
        _pending[slot] = false;
        _latestMs = disjoint ? -1.0 : static_cast<double>(nanoseconds) / 1e6;
    }
}

}  // namespace engine
