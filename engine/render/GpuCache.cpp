// Mesh and texture uploads. Vertices are interleaved as position(3) normal(3) colour(4) uv(2)
// floats; indices are 32-bit. Texture rows go up in CPU order (top row first), which puts v = 0
// at the top of the picture as Sprite and Mesh uvs expect.
#include "engine/render/GpuCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>

#include "engine/render/Mesh.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
constexpr int FLOATS_PER_VERTEX = 12;

size_t TextureSize(int width, int height) { return static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4; }
// RGBA8 colour and a packed depth-stencil of 4 bytes a pixel.
size_t TargetSize(int width, int height) { return TextureSize(width, height) * 2; }
}

GpuCache::GpuCache() {
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    _textureBytes += 4;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &_emptyVao);
}

GpuCache::~GpuCache() {
    for (auto& [key, entry] : _meshes) Release(entry.buffers);
    for (auto& [key, entry] : _textures) ReleaseTexture(entry);
    glDeleteTextures(1, &_white);
    glDeleteVertexArrays(1, &_emptyVao);
    Release(_scene);
    for (auto& [key, entry] : _viewTargets) Release(entry);
}

void GpuCache::Release(TargetEntry& entry) {
    if (entry.fbo) glDeleteFramebuffers(1, &entry.fbo);
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    if (entry.depth) glDeleteRenderbuffers(1, &entry.depth);
    _targetBytes -= TargetSize(entry.width, entry.height);
    entry = {};
}

void GpuCache::ReleaseTexture(TextureEntry& entry) {
    if (entry.name) glDeleteTextures(1, &entry.name);
    _textureBytes -= TextureSize(entry.width, entry.height);
    entry.name = 0;
    entry.width = entry.height = 0;
}

// A colour texture with a packed depth and stencil buffer (like the screen's: the scene clears
// both at once, see Renderer) behind one framebuffer. Throws naming `what` when the driver
// refuses the combination; nothing is left allocated then.
GpuCache::TargetEntry GpuCache::MakeTarget(const char* what, int width, int height, int filter) {
    TargetEntry entry;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &entry.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, entry.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &entry.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, entry.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, entry.texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, entry.depth);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Release(entry);
        throw std::runtime_error(fmt::format("{} {}x{}: framebuffer incomplete (status 0x{:x})", what, width, height, status));
    }
    entry.width = width;
    entry.height = height;
    _targetBytes += TargetSize(width, height);
    return entry;
}

GpuCache::ViewTarget GpuCache::ViewTargetFor(const void* key, int width, int height) {
    auto found = _viewTargets.find(key);
    if (found != _viewTargets.end() && found->second.width == width && found->second.height == height)
        return {found->second.fbo, found->second.texture, false};
    if (found != _viewTargets.end()) {
        Release(found->second);
        _viewTargets.erase(found);
    }
    // Shown at the size it was drawn, pixel for pixel: nearest keeps it exactly as drawn.
    const TargetEntry& entry = _viewTargets[key] = MakeTarget("view target", width, height, GL_NEAREST);
    return {entry.fbo, entry.texture, true};
}

void GpuCache::ReleaseViewTarget(const void* key) {
    auto it = _viewTargets.find(key);
    if (it == _viewTargets.end()) return;
    Release(it->second);
    _viewTargets.erase(it);
}

unsigned GpuCache::SceneTarget(int width, int height) {
    if (_scene.fbo && width == _scene.width && height == _scene.height) return _scene.fbo;
    Release(_scene);
    // Stretched over the screen by an ordinary textured draw, bilinear.
    _scene = MakeTarget("scene target", width, height, GL_LINEAR);
    return _scene.fbo;
}

const GpuCache::MeshBuffers& GpuCache::UploadMesh(const std::shared_ptr<engine::Mesh>& mesh) {
    MeshEntry& entry = _meshes[mesh.get()];
    if (entry.owner.lock() != mesh) {   // new, or a freed mesh's address reused
        Release(entry.buffers);
        entry.owner = mesh;
    }
    entry.lastDrawn = _frame;
    // Version() makes a mesh never made yet; one released after an earlier upload answers
    // without remaking, so drawing it again costs nothing on the CPU.
    if (entry.buffers.vao == 0 || entry.buffers.version != mesh->Version()) {
        mesh->Realize();   // a deferred mesh is made when first drawn (or again, for a new GPU copy)
        Upload(*mesh, entry.buffers);
        // The GPU holds the geometry now; a mesh that can be made again needs no CPU copy.
        mesh->ReleaseGeometry();
    }
    return entry.buffers;
}

void GpuCache::Upload(const engine::Mesh& mesh, MeshBuffers& b) {
    const size_t n = mesh.VertexCount();
    if (mesh.normals.size() != n || mesh.colors.size() != n || mesh.uvs.size() != n)
        throw std::invalid_argument(fmt::format("mesh '{}': attributes do not match its {} positions; call MarkChanged() after editing", mesh.name, n));
    std::vector<float> vertices;
    vertices.reserve(n * FLOATS_PER_VERTEX);
    for (size_t i = 0; i < n; ++i) {
        const auto &p = mesh.positions[i], &nr = mesh.normals[i];
        const auto& c = mesh.colors[i];
        const auto& uv = mesh.uvs[i];
        vertices.insert(vertices.end(), {p.x, p.y, p.z, nr.x, nr.y, nr.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
    }
    if (b.vao == 0) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
    }
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = FLOATS_PER_VERTEX * sizeof(float);
    auto attrib = [](unsigned location, int components, int offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(static_cast<uintptr_t>(offsetFloats) * sizeof(float)));
    };
    attrib(ShaderProgram::ATTRIB_POSITION, 3, 0);
    attrib(ShaderProgram::ATTRIB_NORMAL, 3, 3);
    attrib(ShaderProgram::ATTRIB_COLOR, 4, 6);
    attrib(ShaderProgram::ATTRIB_UV, 2, 10);
    glBindVertexArray(0);
    _meshBytes -= b.bytes;
    b.bytes = vertices.size() * sizeof(float) + mesh.indices.size() * sizeof(uint32_t);
    _meshBytes += b.bytes;
    b.indexCount = static_cast<int>(mesh.indices.size());
    b.version = mesh.Version();
    ++_uploads;
}

void GpuCache::Release(MeshBuffers& b) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ibo) glDeleteBuffers(1, &b.ibo);
    _meshBytes -= b.bytes;
    b = {};
}

unsigned GpuCache::UploadTexture(const std::shared_ptr<engine::Texture>& texture) {
    if (!texture) return _white;
    TextureEntry& entry = _textures[texture.get()];
    if (entry.owner.lock() != texture) {
        ReleaseTexture(entry);
        entry = {};
        entry.owner = texture;
    }
    entry.lastDrawn = _frame;
    if (entry.name == 0 || entry.version != texture->version) {
        Upload(*texture, entry);
        // The GPU holds the picture now; one that can be made again needs no CPU copy.
        texture->ReleasePixels();
    }
    return entry.name;
}

void GpuCache::Upload(const engine::Texture& t, TextureEntry& entry) {
    const std::vector<uint8_t>& pixels = t.Pixels();   // a deferred texture is made here, on its first draw
    if (t.width <= 0 || t.height <= 0 || pixels.size() != static_cast<size_t>(t.width) * t.height * 4)
        throw std::invalid_argument(fmt::format("texture '{}': {}x{} with {} bytes of pixels (expected width*height*4)", t.name,
                                                t.width, t.height, pixels.size()));
    const bool fresh = entry.name == 0;
    if (fresh) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh || entry.width != t.width || entry.height != t.height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        _textureBytes += TextureSize(t.width, t.height);
        _textureBytes -= TextureSize(entry.width, entry.height);
    }
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const GLint filter = t.filterLinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.version = t.version;
    entry.width = t.width;
    entry.height = t.height;
    ++_uploads;
}

void GpuCache::Sweep() {
    // Gone, or idle and able to make itself again: either way the GPU copy goes.
    const auto drop = [this](const auto& owner, long lastDrawn) {
        const auto live = owner.lock();
        return !live || (live->HasRecipe() && _frame - lastDrawn >= idleFramesBeforeEvict);
    };
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (drop(it->second.owner, it->second.lastDrawn)) {
            Release(it->second.buffers);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (drop(it->second.owner, it->second.lastDrawn)) {
            ReleaseTexture(it->second);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
