// A low-poly figure as one merged mesh whose vertices each follow one bone: the bind-pose mesh
// (faceted, origin between the feet, facing +z, y up, metres), a small bone tree with pivots, and
// the bone of every vertex. AnimalPose turns the bones (rigidly, about their pivots) and writes the
// posed vertices into the drawn mesh, so a whole animal stays one draw with one material.
//
// Skin trim: parts added with `trim` carry uv (0.75, 0.5), every other vertex (0.25, 0.5). The
// skin materials hold a 2x1 texture, white on the left and the trim colour on the right, so a zoo
// skin recolours only the trim (collar, tag, bands) and keeps the body colour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

class AnimalRig {
public:
    static constexpr glm::vec2 BODY_UV{0.25f, 0.5f};
    static constexpr glm::vec2 TRIM_UV{0.75f, 0.5f};

    struct Bone {
        std::string name;     // "Body", "Head", "LegFL", "ArmL", "Tail", "WingL", ... (AnimalPose reads the names)
        int parent = -1;      // index of the parent bone; -1 for the root
        glm::vec3 pivot{0};   // model space, metres: the joint the bone turns about
    };

    // Adds a bone and answers its index; throws std::invalid_argument for a duplicate name or a
    // parent index that does not exist yet.
    int AddBone(const std::string& name, int parent, const glm::vec3& pivot);
    // Bakes `part` (flattened to faceted triangles) moved by `transform` into the bind mesh,
    // owned by `bone`; `trim` parts take their colour from the skin texture (vertex colour white).
    void Add(int bone, const engine::Mesh& part, const glm::mat4& transform, const glm::vec4& color, bool trim = false);

    int FindBone(const std::string& name) const;   // -1 when absent
    const std::vector<Bone>& Bones() const { return _bones; }
    const engine::Mesh& BindMesh() const { return _bind; }
    const std::vector<uint8_t>& VertexBones() const { return _vertexBones; }   // one per bind vertex
    // Moves every vertex and pivot p to (p + offset) * scale (fitting a design to its collider).
    void Reframe(float scale, const glm::vec3& offset);
    // The bind mesh with bounds computed, named `name`.
    engine::Mesh Finish(const std::string& name);

private:
    std::vector<Bone> _bones;
    engine::Mesh _bind;
    std::vector<uint8_t> _vertexBones;
};
