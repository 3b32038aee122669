// Mesh bookkeeping: bounds, defaults for missing attributes, validation and smooth normals.
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Transform the centre and the half extents by the absolute matrix (exact for boxes).
    const glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
    const glm::vec3 e = Size() * 0.5f;
    glm::vec3 r{0.0f};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) r[row] += std::abs(m[col][row]) * e[col];
    return {c - r, c + r};
}

std::shared_ptr<Mesh> Mesh::Deferred(std::string name, Maker make) {
    if (!make) throw std::invalid_argument(fmt::format("mesh '{}': a deferred mesh needs a maker", name));
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::move(name);
    mesh->_make = std::move(make);
    return mesh;
}

void Mesh::Realize() {
    if (!IsDeferred()) return;
    Mesh made = _make();
    made.Realize();   // a maker answering a deferred mesh still hands over arrays
    if (_known && (made.positions.size() != _keptVertices || made.indices.size() != _keptIndices))
        throw std::logic_error(fmt::format("mesh '{}': made again with {} vertices and {} indices (first made with {} and {})",
                                           name, made.positions.size(), made.indices.size(), _keptVertices, _keptIndices));
    // Versions only grow, so a GPU copy of an earlier state can never pass for the new one; a
    // remake is the same geometry, so the copy already uploaded stays good.
    const uint32_t version = _known ? _version : std::max(made._version, _version + 1);
    Maker make = std::move(_make);
    made.name = std::move(name);
    *this = std::move(made);
    _make = std::move(make);
    _version = version;
    _made = true;
    _known = true;
    _keptVertices = positions.size();
    _keptIndices = indices.size();
}

void Mesh::ReleaseGeometry() {
    if (!_make || !_made) return;
    // Swap with empties: give the memory back, not just the size.
    std::vector<glm::vec3>().swap(positions);
    std::vector<glm::vec3>().swap(normals);
    std::vector<glm::vec4>().swap(colors);
    std::vector<glm::vec2>().swap(uvs);
    std::vector<uint32_t>().swap(indices);
    _made = false;
}

void Mesh::MarkChanged() {
    const size_t n = positions.size();
    if (normals.size() > n || colors.size() > n || uvs.size() > n)
        throw std::invalid_argument(fmt::format(
            "mesh '{}': {} positions but {} normals, {} colours, {} uvs", name, n, normals.size(), colors.size(), uvs.size()));
    if (indices.size() % 3 != 0)
        throw std::invalid_argument(fmt::format("mesh '{}': {} indices is not a whole number of triangles", name, indices.size()));
    for (size_t i = 0; i < indices.size(); ++i)
        if (indices[i] >= n)
            throw std::invalid_argument(fmt::format("mesh '{}': index {} at {} is out of range (vertices: {})", name, indices[i], i, n));
    // Edited arrays are this mesh's own now: a release must never drop them.
    _make = nullptr;
    _made = false;
    _known = false;
    if (normals.size() < n) {
        const bool none = normals.empty();
        normals.resize(n, glm::vec3(0, 1, 0));
        if (none) RecalculateNormals();
    }
    colors.resize(n, glm::vec4(1.0f));
    uvs.resize(n, glm::vec2(0.0f));
    if (n == 0) {
        _bounds = {};
    } else {
        _bounds = {positions[0], positions[0]};
        for (const auto& p : positions) {
            _bounds.min = glm::min(_bounds.min, p);
            _bounds.max = glm::max(_bounds.max, p);
        }
    }
    ++_version;
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3& a = positions[indices[i]];
        const glm::vec3& b = positions[indices[i + 1]];
        const glm::vec3& c = positions[indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);   // length = twice the area: area weighting
        for (int k = 0; k < 3; ++k) normals[indices[i + k]] += face;
    }
    for (auto& nrm : normals) {
        const float len = glm::length(nrm);
        nrm = len > 1e-12f ? nrm / len : glm::vec3(0, 1, 0);
    }
}

}  // namespace engine
