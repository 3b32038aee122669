// GPU copies of CPU meshes and textures, made on first draw and re-made when the CPU data's
// version changes. Entries are keyed by the object and hold a weak handle, so a freed mesh (or a
// new one at the same address) is never served stale; Sweep() releases the GPU objects of freed
// ones. A deferred mesh or texture is made on its first upload, and one that can make its data
// again (Mesh::HasRecipe, Texture::HasRecipe) drops its CPU copy once uploaded, and its GPU copy
// too once it has not been drawn for `idleFramesBeforeEvict` frames (the launch splash while
// racing, scenery left behind): it is made and uploaded again if it is ever drawn again. Owned by
// the GraphicsContext; only used while it is current.

#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine {

class Mesh;
class Texture;

class GpuCache {
public:
    struct MeshBuffers {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
        uint32_t version = 0;
        size_t bytes = 0;   // vertex and index data on the GPU
    };

    GpuCache();
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    // Buffers holding the mesh's current version (uploaded now if needed).
    const MeshBuffers& UploadMesh(const std::shared_ptr<engine::Mesh>& mesh);
    // GL texture name of the texture's current version; a 1x1 white texture for nullptr.
    unsigned UploadTexture(const std::shared_ptr<engine::Texture>& texture);
    unsigned WhiteTexture() const { return _white; }
    // An empty vertex array for draws that make their vertices in the shader (the sky).
    unsigned EmptyVertexArray() const { return _emptyVao; }
    // A framebuffer of `size` pixels (colour and depth) for a 3D view drawn below full size; made
    // or re-made when the size changes, kept otherwise. Returns its GL name.
    unsigned SceneTarget(int width, int height);
    // The colour texture of the last SceneTarget (GL name; 0 before the first).
    unsigned SceneTexture() const { return _scene.texture; }
    // A colour texture (RGBA8) with a depth buffer of `size` pixels to draw into, kept per `key`
    // (a UI model view's cached picture) and re-made when the size changes. `made` is true when
    // the texture is new, so its owner knows it holds nothing yet.
    struct ViewTarget {
        unsigned fbo = 0, texture = 0;
        bool made = false;
    };
    ViewTarget ViewTargetFor(const void* key, int width, int height);
    void ReleaseViewTarget(const void* key);
    size_t ViewTargetCount() const { return _viewTargets.size(); }
    // Counts a drawn frame (the clock of the idle rule above).
    void EndFrame() { ++_frame; }
    // Releases GPU objects of meshes and textures that no longer exist, and of those that can be
    // made again and were not drawn for `idleFramesBeforeEvict` frames.
    void Sweep();
    long idleFramesBeforeEvict = 600;   // 10 s at 60 frames a second

    size_t MeshCount() const { return _meshes.size(); }
    size_t TextureCount() const { return _textures.size(); }
    long Uploads() const { return _uploads; }   // mesh and texture uploads so far
    // GPU memory held now, in bytes, by what this cache made: vertex and index buffers, textures
    // (RGBA8), and the framebuffers drawn into (RGBA8 colour and a packed 24+8 depth-stencil).
    // The screen's own buffers are the context's, not counted here.
    size_t MeshBytes() const { return _meshBytes; }
    size_t TextureBytes() const { return _textureBytes; }
    size_t TargetBytes() const { return _targetBytes; }
    size_t Bytes() const { return _meshBytes + _textureBytes + _targetBytes; }

private:
    struct MeshEntry {
        std::weak_ptr<engine::Mesh> owner;
        MeshBuffers buffers;
        long lastDrawn = 0;   // frame
    };
    struct TextureEntry {
        std::weak_ptr<engine::Texture> owner;
        unsigned name = 0;
        uint32_t version = 0;
        int width = 0, height = 0;
        long lastDrawn = 0;   // frame
    };
    void Upload(const engine::Mesh& mesh, MeshBuffers& buffers);
    void Upload(const engine::Texture& texture, TextureEntry& entry);
    void Release(MeshBuffers& buffers);

    std::unordered_map<const engine::Mesh*, MeshEntry> _meshes;
    std::unordered_map<const engine::Texture*, TextureEntry> _textures;
    unsigned _white = 0;
    unsigned _emptyVao = 0;
    // A framebuffer drawn into: colour a texture, depth and stencil a renderbuffer.
    struct TargetEntry {
        unsigned fbo = 0, texture = 0, depth = 0;
        int width = 0, height = 0;
    };
    TargetEntry MakeTarget(const char* what, int width, int height, int filter);
    void Release(TargetEntry& entry);
    void ReleaseTexture(TextureEntry& entry);
    std::unordered_map<const void*, TargetEntry> _viewTargets;
    TargetEntry _scene;   // the 3D view drawn below full size
    long _uploads = 0;
    long _frame = 0;
    size_t _meshBytes = 0, _textureBytes = 0, _targetBytes = 0;
};

}  // namespace engine
