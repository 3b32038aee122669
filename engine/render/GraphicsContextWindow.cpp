// The windowed half of GraphicsContext: an SDL2 window with a GL ES 3.0 context, the window's own
// framebuffer as the target, vsync off (the frame limiter paces frames instead).
#include <SDL.h>

#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/GraphicsContext.h"

namespace engine {

namespace {

class WindowBackend : public GraphicsContext::Backend {
public:
    explicit WindowBackend(const WindowOptions& options) {
        // GL ES through EGL on every desktop driver, the same path as on phones.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(fmt::format("window: SDL video init failed: {}", SDL_GetError()));
        _videoInit = true;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
#ifndef __EMSCRIPTEN__
        // In a browser the page sizes the canvas (device pixels, letterboxed): SDL must not
        // follow the browser window or scale by the pixel ratio on its own.
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
        _window = SDL_CreateWindow(options.title.c_str(), options.x >= 0 ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                   options.y >= 0 ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED), options.width, options.height, flags);
        if (!_window) {
            const std::string error = SDL_GetError();
            Release();
            throw std::runtime_error(fmt::format("window: cannot create a {}x{} GL window (video driver '{}'): {}", options.width,
                                                 options.height, SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none", error));
        }
        _context = SDL_GL_CreateContext(_window);
        if (!_context) {
            const std::string error = SDL_GetError();
            Release();
            throw std::runtime_error(fmt::format("window: cannot create a GL ES 3.0 context: {}", error));
        }
        SDL_GL_MakeCurrent(_window, _context);
#ifndef __EMSCRIPTEN__
        SDL_GL_SetSwapInterval(0);   // the browser paces its page by the display instead
#endif
    }
    ~WindowBackend() override { Release(); }

    void MakeCurrent() override { SDL_GL_MakeCurrent(_window, _context); }
    unsigned TargetFramebuffer() const override { return 0; }
    glm::ivec2 DrawableSize() const override {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(_window, &w, &h);
        return {w, h};
    }
    void Resize(int width, int height) override { SDL_SetWindowSize(_window, width, height); }
    void Present() override { SDL_GL_SwapWindow(_window); }
    SDL_Window* Window() const override { return _window; }

private:
    void Release() {
        if (_context) SDL_GL_DeleteContext(_context);
        if (_window) SDL_DestroyWindow(_window);
        if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        _context = nullptr;
        _window = nullptr;
        _videoInit = false;
    }
    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    bool _videoInit = false;
};

}  // namespace

std::unique_ptr<GraphicsContext::Backend> CreateWindowBackend(const WindowOptions& options) {
    return std::make_unique<WindowBackend>(options);
}

}  // namespace engine
