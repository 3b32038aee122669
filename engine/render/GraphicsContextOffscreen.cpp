// The offscreen half of GraphicsContext: an EGL display on Mesa's surfaceless platform (no X
// server, no window), a GL ES 3.0 context made current without a surface, and a framebuffer
// object with colour and depth renderbuffers as the target.
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/GraphicsContext.h"

namespace engine {

namespace {

// Builds a headless GL ES context in stages: find the display, initialise it, then let Setup
// choose a config, create the context, make it current and build the framebuffer. The handles
// start at their "none" values, and Release reads them to undo just the stages that were reached,
// both in the destructor and after a failed Setup. EglError must run straight after the failing
// call, because eglGetError reports the thread's latest EGL call.
std::string EglError(const char* step) {
    return fmt::format("offscreen context: {} failed (EGL error 0x{:04x}); needs Mesa's EGL (libegl-mesa0) with "
                       "EGL_MESA_platform_surfaceless",
                       step, static_cast<unsigned>(eglGetError()));
}

class OffscreenBackend : public GraphicsContext::Backend {
public:
    OffscreenBackend(int width, int height) {
        // An extension function need not be exported by the EGL library, so it is looked up by
        // name at run time.
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (!getPlatformDisplay) throw std::runtime_error(EglError("looking up eglGetPlatformDisplayEXT"));
        _display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (_display == EGL_NO_DISPLAY) throw std::runtime_error(EglError("eglGetPlatformDisplayEXT(surfaceless)"));
        if (!eglInitialize(_display, nullptr, nullptr)) {
            _display = EGL_NO_DISPLAY;
            throw std::runtime_error(EglError("eglInitialize"));
        }
        // A destructor does not run for an object whose constructor threw, so a failed Setup is
        // cleaned up here before the same exception goes on.
        try {
            Setup(width, height);
        } catch (...) {
            Release();
            throw;
        }
    }
    ~OffscreenBackend() override { Release(); }

    void MakeCurrent() override { eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context); }
    unsigned TargetFramebuffer() const override { return _fbo; }
    glm::ivec2 DrawableSize() const override { return _size; }
    // The old picture is lost and the framebuffer's GL name may change, so names taken from
    // TargetFramebuffer() earlier must not be kept.
    void Resize(int width, int height) override {
        DeleteTarget();
        CreateTarget(width, height);
    }
    void Present() override { glFinish(); }   // frame timings then cover the GPU's work too

private:
    void Setup(int width, int height) {
        if (!eglBindAPI(EGL_OPENGL_ES_API)) throw std::runtime_error(EglError("eglBindAPI(GL ES)"));
        // Left out, EGL_SURFACE_TYPE would default to window support and could rule out every
        // config on a display without windows; 0 asks for no surface type.
        const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, 0, EGL_RED_SIZE, 8,
                                        EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
        EGLConfig config = nullptr;
        EGLint count = 0;
        // eglChooseConfig also succeeds when nothing matches, so the count is checked as well.
        if (!eglChooseConfig(_display, configAttribs, &config, 1, &count) || count == 0)
            throw std::runtime_error(EglError("eglChooseConfig(GL ES 3, RGBA8)"));
        const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
        _context = eglCreateContext(_display, config, EGL_NO_CONTEXT, contextAttribs);
        if (_context == EGL_NO_CONTEXT) throw std::runtime_error(EglError("eglCreateContext(GL ES 3.0)"));
        if (!eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context))
            throw std::runtime_error(EglError("eglMakeCurrent without a surface"));
        // Comes after eglMakeCurrent because the GL calls inside need a current context.
        CreateTarget(width, height);
    }

    void CreateTarget(int width, int height) {
        glGenFramebuffers(1, &_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
        glGenRenderbuffers(1, &_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
        glGenRenderbuffers(1, &_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _depth);
        // One packed renderbuffer serves both depth and stencil, hence the combined attachment
        // point below.
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depth);
        // GL does not throw when storage cannot be made, for example for a size above the driver's
        // limit; the incomplete status is what turns that into an exception.
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error(fmt::format("offscreen context: {}x{} framebuffer incomplete (0x{:04x})", width, height, status));
        _size = {width, height};
    }

    void DeleteTarget() {
        if (_fbo) glDeleteFramebuffers(1, &_fbo);
        if (_color) glDeleteRenderbuffers(1, &_color);
        if (_depth) glDeleteRenderbuffers(1, &_depth);
        // Zero means "no object", so a second call deletes nothing and a half-built target can be
        // cleaned up too.
        _fbo = _color = _depth = 0;
    }

    void Release() {
        if (_context != EGL_NO_CONTEXT) {
            MakeCurrent();
            DeleteTarget();
            // EGL puts off destroying a context that is still current, so it is unbound first. The
            // GL objects went before that, while they could still be deleted.
            eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(_display, _context);
            _context = EGL_NO_CONTEXT;
        }
        if (_display != EGL_NO_DISPLAY) eglTerminate(_display);
        _display = EGL_NO_DISPLAY;
    }

    EGLDisplay _display = EGL_NO_DISPLAY;
    EGLContext _context = EGL_NO_CONTEXT;
    GLuint _fbo = 0, _color = 0, _depth = 0;
    glm::ivec2 _size{0, 0};
};

}  // namespace

// The size is not checked here; GraphicsContext::CreateOffscreen rejects zero and negative values
// before calling.
std::unique_ptr<GraphicsContext::Backend> CreateOffscreenBackend(int width, int height) {
    return std::make_unique<OffscreenBackend>(width, height);
}

}  // namespace engine
