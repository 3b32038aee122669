// Bone bookkeeping and part baking for AnimalRig.
#include "art/AnimalMeshesRig.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/render/MeshBuilder.h"

// Collects bones and coloured parts into one mesh and records a bone number for each vertex.
// AddBone comes first, as it returns the number that Add requires and that later bones name as
// their parent, so parents precede children. Add appends baked vertices to the shared arrays,
// Reframe moves vertices and pivots together, and Finish names the mesh and returns a copy.
int AnimalRig::AddBone(const std::string& name, int parent, const glm::vec3& pivot) {
    if (FindBone(name) >= 0) throw std::invalid_argument(fmt::format("AnimalRig: bone \"{}\" added twice", name));
    if (parent < -1 || parent >= static_cast<int>(_bones.size()))
        throw std::invalid_argument(fmt::format("AnimalRig: bone \"{}\" names parent {} (bones so far: {})", name, parent,
                                                _bones.size()));
    // Bone numbers are stored per vertex in a uint8_t, so the count must fit one byte.
    if (_bones.size() >= 255) throw std::invalid_argument("AnimalRig: more than 255 bones");
    _bones.push_back({name, parent, pivot});
    return static_cast<int>(_bones.size()) - 1;
}

void AnimalRig::Add(int bone, const engine::Mesh& part, const glm::mat4& transform, const glm::vec4& color, bool trim) {
    if (bone < 0 || bone >= static_cast<int>(_bones.size()))
        throw std::invalid_argument(fmt::format("AnimalRig: part for bone {} of {}", bone, _bones.size()));
    const engine::Mesh faceted = engine::MeshBuilder::Flatten(part);
    engine::MeshBuilder merge;
    // Trim ignores the given colour and becomes white.
    merge.Add(faceted, transform, trim ? glm::vec4(1.0f) : color);
    engine::Mesh moved = merge.Build();
    // Must be read before the positions grow: the part's own indices start at 0 and are shifted by
    // this count.
    const auto base = static_cast<uint32_t>(_bind.positions.size());
    _bind.positions.insert(_bind.positions.end(), moved.positions.begin(), moved.positions.end());
    _bind.normals.insert(_bind.normals.end(), moved.normals.begin(), moved.normals.end());
    _bind.colors.insert(_bind.colors.end(), moved.colors.begin(), moved.colors.end());
    _bind.uvs.insert(_bind.uvs.end(), moved.positions.size(), trim ? TRIM_UV : BODY_UV);
    for (uint32_t i : moved.indices) _bind.indices.push_back(base + i);
    _vertexBones.insert(_vertexBones.end(), moved.positions.size(), static_cast<uint8_t>(bone));
}

int AnimalRig::FindBone(const std::string& name) const {
    for (size_t i = 0; i < _bones.size(); ++i)
        if (_bones[i].name == name) return static_cast<int>(i);
    return -1;
}

void AnimalRig::Reframe(float scale, const glm::vec3& offset) {
    // The offset is applied before the scale, so it is in design units: y = 0.6 with offset -0.1
    // and scale 2 becomes 1.0.
    for (auto& p : _bind.positions) p = (p + offset) * scale;
    for (auto& b : _bones) b.pivot = (b.pivot + offset) * scale;
}

engine::Mesh AnimalRig::Finish(const std::string& name) {
    _bind.name = name;
    _bind.MarkChanged();
    return _bind;
}
