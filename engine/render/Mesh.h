// Triangle geometry held on the CPU: positions, normals, vertex colours and uvs per vertex, and a
// triangle index list (three indices per triangle, counter-clockwise seen from outside). The
// renderer uploads a mesh lazily and again whenever `version` changes; code that edits the arrays
// calls MarkChanged(). Units: world units (metres) in the mesh's local space.
//
// A mesh may be deferred: made by a function on first use. Scenery is built with every level,
// but only a drawn mesh needs its vertices, and a headless race never draws. The renderer, the
// GPU cache, MeshRenderer bounds and the counts below realize a deferred mesh before reading it;
// other code that reads the arrays of a mesh it did not build calls Realize() first.
//
// A deferred mesh keeps its maker once made: ReleaseGeometry() drops the arrays again (the GPU
// cache does so after uploading, since a drawn look is never read on the CPU again) while the
// counts, bounds and version stay known, and the next Realize() makes the same arrays anew. A
// maker must therefore answer the same geometry every time it runs. MarkChanged() makes the
// arrays the mesh's own and forgets the maker, so edits (a skinned body's pose) are never lost
// to a release.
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
    // True while the arrays are not made (never made yet, or released).
    bool IsDeferred() const { return _make && !_made; }
    // True when the mesh can make its arrays again (it was deferred and never changed since).
    bool HasRecipe() const { return static_cast<bool>(_make); }
    // True once a deferred mesh's maker has run (its arrays may have been released since).
    bool WasMade() const { return _make && _known; }
    // Makes a deferred or released mesh's geometry now; nothing for a made mesh. The mesh keeps
    // the name it was deferred under, and a remake keeps its version (the geometry is the same,
    // so a GPU copy of it stays good). A maker that throws leaves the mesh as it was and the
    // exception goes to the caller; a remake of another vertex or index count than the first
    // making throws std::logic_error naming the mesh.
    void Realize();
    // Drops the arrays of a made mesh that has a maker (made again on the next Realize());
    // nothing for any other mesh. Counts, bounds and version stay as they were.
    void ReleaseGeometry();

    // A released mesh answers these from what it knew when released, without remaking.
    size_t VertexCount() const { return Released() ? _keptVertices : Made().positions.size(); }
    size_t TriangleCount() const { return (Released() ? _keptIndices : Made().indices.size()) / 3; }
    const Bounds& GetBounds() const { return Released() ? _bounds : Made()._bounds; }
    uint32_t Version() const { return Released() ? _version : Made()._version; }

    // Recomputes the bounds, fills missing normals/colours/uvs with defaults and bumps the version;
    // the arrays are the mesh's own from now on (any maker is forgotten). Throws
    // std::invalid_argument naming the mesh when the arrays disagree or an index is out of range.
    void MarkChanged();
    // Smooth normals from the triangles (area weighted); shared vertices get averaged normals.
    void RecalculateNormals();

private:
    // Meshes are made and shared non-const, so a const reader may realize one in place.
    const Mesh& Made() const {
        if (IsDeferred()) const_cast<Mesh*>(this)->Realize();
        return *this;
    }
    // Made once and dropped since: counts, bounds and version are known without the arrays.
    bool Released() const { return IsDeferred() && _known; }

    Bounds _bounds;
    uint32_t _version = 0;
    Maker _make;              // empty for a mesh without a recipe
    bool _made = false;       // a recipe's arrays are in place
    bool _known = false;      // a recipe has run once: what it makes is known
    size_t _keptVertices = 0, _keptIndices = 0;   // the made counts, checked on a remake
};

}  // namespace engine
