// The GL ES 3.0 context the renderer draws into: either a window (SDL2, portrait 540x960 by
// default, resizable, high-DPI aware, vsync off) or an offscreen target (EGL on Mesa's surfaceless
// platform plus a framebuffer object of a given size) for headless screenshots and tests.
// At most one context exists at a time; GraphicsContext::Current() reaches it, and when none exists
// nothing in the engine touches GL. The context owns every GPU object (programs, buffers, textures)
// so they are released while GL is still alive.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine {

class GpuCache;
class GpuFrameTimer;
class ShaderLibrary;

struct WindowOptions {
    std::string title = "Wildlane";
    int width = 540;            // window size in screen points (the drawable may be larger on high-DPI screens)
    int height = 960;
    bool resizable = true;
    bool highDpi = true;
    int x = -1, y = -1;         // screen points, top-left; -1: centred
    bool fullscreen = false;    // borderless at the desktop's resolution
};

class GraphicsContext {
public:
    // Both throw std::runtime_error saying which step failed (and the driver's error) when no
    // GL ES 3.0 context can be made.
    static std::unique_ptr<GraphicsContext> CreateWindowed(const WindowOptions& options = {});
    static std::unique_ptr<GraphicsContext> CreateOffscreen(int width, int height);
    static GraphicsContext* Current();

    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    bool IsWindowed() const;
    SDL_Window* Window() const;              // nullptr when offscreen
    glm::ivec2 DrawableSize() const;         // pixels of the frame being drawn
    // Offscreen only: re-creates the target at a new size (pixels). Windows resize themselves.
    void Resize(int width, int height);

    void MakeCurrent();
    // Binds the framebuffer frames are drawn into and sets the viewport to the whole of it.
    void BindTarget();
    unsigned TargetFramebuffer() const;   // GL name of that framebuffer (0 = a window's)
    // Ends the frame: swaps a window's buffers; waits for an offscreen frame to finish.
    void Present();

    // The current frame as RGBA bytes, top row first, DrawableSize() pixels. Call before Present()
    // for a window (the back buffer is undefined after a swap).
    std::vector<uint8_t> ReadPixels();
    // Writes ReadPixels() as a PNG, creating missing parent folders. Throws std::runtime_error
    // naming the path when it cannot be written.
    void SavePng(const std::string& path);

    const std::string& RendererName() const { return _rendererName; }   // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)"
    ShaderLibrary& Shaders() { return *_shaders; }
    GpuCache& Gpu() { return *_gpu; }
    GpuFrameTimer& FrameTimer() { return *_frameTimer; }

    // The window system or EGL half of a context (GraphicsContextWindow.cpp / GraphicsContextOffscreen.cpp).
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void MakeCurrent() = 0;
        virtual unsigned TargetFramebuffer() const = 0;   // GL name; 0 = the window's
        virtual glm::ivec2 DrawableSize() const = 0;
        virtual void Resize(int width, int height) = 0;
        virtual void Present() = 0;
        virtual SDL_Window* Window() const { return nullptr; }
    };

private:
    explicit GraphicsContext(std::unique_ptr<Backend> backend);
    static std::unique_ptr<GraphicsContext> Adopt(std::unique_ptr<Backend> backend);
    std::unique_ptr<Backend> _backend;
    std::unique_ptr<ShaderLibrary> _shaders;
    std::unique_ptr<GpuCache> _gpu;
    std::unique_ptr<GpuFrameTimer> _frameTimer;
    std::string _rendererName;
};

// Backend factories (throw std::runtime_error on failure).
std::unique_ptr<GraphicsContext::Backend> CreateWindowBackend(const WindowOptions& options);
std::unique_ptr<GraphicsContext::Backend> CreateOffscreenBackend(int width, int height);

}  // namespace engine
