// Triangle geometry held on the CPU: positions, normals, vertex colours and uvs per vertex, and a
// triangle index list (three indices per triangle, counter-clockwise seen from outside). The
// renderer uploads a mesh lazily and again whenever `version` changes; code that edits the arrays
// calls MarkChanged(). Units: world units (metres) in the mesh's local space.
//
// A mesh may be deferred: made by a function on first use. Scenery is built with every level,
// but only a drawn mesh needs its vertices, and a headless race never draws. The renderer, the
// GPU cache, MeshRenderer bounds and the counts below realize a deferred mesh before reading it;
// other code that reads the arrays of a mesh it did not build calls Realize() first.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f}, max{0.0f};
    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Size() const { return max - min; }
    // Smallest box holding this box after `m` (an affine transform).
    Bounds Transformed(const glm::mat4& m) const;
};

class Mesh {
public:
    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;    // unit length, one per position
    std::vector<glm::vec4> colors;     // linear 0..1 RGBA, one per position (multiplied by the material colour)
    std::vector<glm::vec2> uvs;        // one per position; v = 0 is the top row of a texture
    std::vector<uint32_t> indices;     // triangles

    using Maker = std::function<Mesh()>;
    // A mesh named `name` whose geometry `make` answers when the mesh is first used.
    static std::shared_ptr<Mesh> Deferred(std::string name, Maker make);
    bool IsDeferred() const { return static_cast<bool>(_make); }
    // Makes a deferred mesh's geometry now (the maker runs once); nothing for a made mesh. The
    // mesh keeps the name it was deferred under. A maker that throws leaves the mesh deferred and
    // the exception goes to the caller.
    void Realize();

    size_t VertexCount() const { return Made().positions.size(); }
    size_t TriangleCount() const { return Made().indices.size() / 3; }
    const Bounds& GetBounds() const { return Made()._bounds; }
    uint32_t Version() const { return Made()._version; }

    // Recomputes the bounds, fills missing normals/colours/uvs with defaults and bumps the version.
    // Throws std::invalid_argument naming the mesh when the arrays disagree or an index is out of range.
    void MarkChanged();
    // Smooth normals from the triangles (area weighted); shared vertices get averaged normals.
    void RecalculateNormals();

private:
    // Meshes are made and shared non-const, so a const reader may realize one in place.
    const Mesh& Made() const {
        if (_make) const_cast<Mesh*>(this)->Realize();
        return *this;
    }

    Bounds _bounds;
    uint32_t _version = 0;
    Maker _make;
};

}  // namespace engine
