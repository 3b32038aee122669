// What both kinds of context share: the single-context rule, pixel read-back and PNG output.
#include "engine/render/GraphicsContext.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/UserFiles.h"
#include "engine/render/GpuCache.h"
#include "engine/render/GpuFrameTimer.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

namespace {
// Set as the constructor's last step and cleared as the destructor's last, so it marks a context
// whose helpers exist; both factories refuse to build while it is set.
GraphicsContext* g_current = nullptr;
}

GraphicsContext* GraphicsContext::Current() { return g_current; }

std::unique_ptr<GraphicsContext> GraphicsContext::CreateWindowed(const WindowOptions& options) {
    if (g_current) throw std::logic_error("a GraphicsContext already exists: destroy it before creating another");
    return Adopt(CreateWindowBackend(options));
}

std::unique_ptr<GraphicsContext> GraphicsContext::CreateOffscreen(int width, int height) {
    if (g_current) throw std::logic_error("a GraphicsContext already exists: destroy it before creating another");
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(fmt::format("offscreen context: size {}x{} must be positive", width, height));
#ifdef __EMSCRIPTEN__
    // No EGL in a browser (GraphicsContextOffscreen.cpp is not built there): the canvas is the target.
    throw std::runtime_error("offscreen context: not available in the browser build (the page's canvas is the only target)");
#else
    return Adopt(CreateOffscreenBackend(width, height));
#endif
}

std::unique_ptr<GraphicsContext> GraphicsContext::Adopt(std::unique_ptr<Backend> backend) {
    // A plain new, because std::make_unique cannot reach the private constructor.
    return std::unique_ptr<GraphicsContext>(new GraphicsContext(std::move(backend)));
}

GraphicsContext::GraphicsContext(std::unique_ptr<Backend> backend) : _backend(std::move(backend)) {
    // Must come first: glGetString and the frame timer's constructor below call GL at once and
    // need a current context.
    _backend->MakeCurrent();
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, and a std::string must not be built from null.
    _rendererName = name ? name : "";
    _shaders = std::make_unique<ShaderLibrary>();
    _gpu = std::make_unique<GpuCache>();
    _frameTimer = std::make_unique<GpuFrameTimer>();
    // Left until last, so a throw above leaves the pointer null and another context can still be
    // created.
    g_current = this;
}

GraphicsContext::~GraphicsContext() {
    // GPU objects go while their context is still current.
    _backend->MakeCurrent();
    _frameTimer.reset();
    _gpu.reset();
    _shaders.reset();
    _backend.reset();
    if (g_current == this) g_current = nullptr;
}

bool GraphicsContext::IsWindowed() const { return _backend->Window() != nullptr; }
SDL_Window* GraphicsContext::Window() const { return _backend->Window(); }
glm::ivec2 GraphicsContext::DrawableSize() const { return _backend->DrawableSize(); }
void GraphicsContext::Resize(int width, int height) {
    // Rejected before the backend is touched. A window backend takes these numbers as screen
    // points, so DrawableSize() may then report more pixels on a high-DPI screen.
    if (width <= 0 || height <= 0) throw std::invalid_argument(fmt::format("Resize: size {}x{} must be positive", width, height));
    _backend->MakeCurrent();
    _backend->Resize(width, height);
}
void GraphicsContext::MakeCurrent() { _backend->MakeCurrent(); }
void GraphicsContext::Present() { _backend->Present(); }

unsigned GraphicsContext::TargetFramebuffer() const { return _backend->TargetFramebuffer(); }

// The size is asked of the backend on each call, so the viewport follows a resized window at the
// next bind.
void GraphicsContext::BindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, _backend->TargetFramebuffer());
    const glm::ivec2 size = DrawableSize();
    glViewport(0, 0, size.x, size.y);
}

// Makes a tightly packed copy, four bytes a pixel: 540x960 gives a stride of 2160 and 2,073,600
// bytes. The read framebuffer stays bound to the target afterwards.
std::vector<uint8_t> GraphicsContext::ReadPixels() {
    MakeCurrent();
    const glm::ivec2 size = DrawableSize();
    const size_t stride = static_cast<size_t>(size.x) * 4;
    std::vector<uint8_t> bottomUp(stride * static_cast<size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _backend->TargetFramebuffer());
    // Rows must be written without padding to match stride. With an alignment of 8 left set, a
    // 3-pixel row of 12 bytes would take 16 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    // GL's first row is the bottom one; pictures and tests want the top row first.
    std::vector<uint8_t> topDown(bottomUp.size());
    // With 960 rows, row 0 is copied from row 959 and row 959 from row 0.
    for (int y = 0; y < size.y; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * stride], &bottomUp[static_cast<size_t>(size.y - 1 - y) * stride], stride);
    return topDown;
}

void GraphicsContext::SavePng(const std::string& path) {
    const std::vector<uint8_t> pixels = ReadPixels();
    // Has to equal the size ReadPixels() used, since the encoder reads that many rows and columns
    // from pixels.
    const glm::ivec2 size = DrawableSize();
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // Passing ec stops this from throwing; it is not read, so a failure can only show up in the
    // write below. A bare file name has no parent to create.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::vector<uint8_t> png;
    // The encoder may deliver its output in several pieces, so each is appended. The lambda
    // captures nothing, which lets it convert to the C callback; the vector arrives through
    // context.
    const auto append = [](void* context, void* data, int bytes) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + bytes);
    };
    std::string error;
    // A zero result means encoding failed, and then no file write is tried.
    if (!stbi_write_png_to_func(append, &png, size.x, size.y, 4, pixels.data(), size.x * 4)) error = "cannot encode the frame";
    else WritePngFile(path, png, error);
    // Encoding and writing failures both arrive here through error, so either one throws with the
    // path in its message.
    if (!error.empty()) throw std::runtime_error(fmt::format("screenshot {}: {}", path, error));
}

}  // namespace engine
