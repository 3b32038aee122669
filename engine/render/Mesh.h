// Triangle geometry held on the CPU: positions, normals, vertex colours and uvs per vertex, and a
// triangle index list (three indices per triangle, counter-clockwise seen from outside). The
// renderer uploads a mesh lazily and again whenever `version` changes; code that edits the arrays
// calls MarkChanged(). Units: world units (metres) in the mesh's local space.
#pragma once
#include <cstdint>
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

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    const Bounds& GetBounds() const { return _bounds; }
    uint32_t Version() const { return _version; }

    // Recomputes the bounds, fills missing normals/colours/uvs with defaults and bumps the version.
    // Throws std::invalid_argument naming the mesh when the arrays disagree or an index is out of range.
    void MarkChanged();
    // Smooth normals from the triangles (area weighted); shared vertices get averaged normals.
    void RecalculateNormals();

private:
    Bounds _bounds;
    uint32_t _version = 0;
};

}  // namespace engine
