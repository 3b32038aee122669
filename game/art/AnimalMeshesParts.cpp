// Shape helpers for the animal figures: each helper makes one primitive and bakes it into a bone.
#include "art/AnimalMeshesParts.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/MeshBuilder.h"

namespace AnimalParts {

namespace {
// Rotation taking +y onto `direction` (unit).
glm::mat4 AlignY(const glm::vec3& direction) {
    // Normalising here lets Limb and Spike pass the raw difference of their end points. The vector
    // must not be zero, as it has no direction to normalise.
    const glm::vec3 d = glm::normalize(direction);
    // Legs often point straight down, where many half turns are equally short. Which one is used
    // changes only the spin of the shape about its own axis.
    const glm::quat q(glm::vec3(0, 1, 0), d);   // shortest turn between the two unit vectors
    return glm::mat4_cast(q);
}
}  // namespace

// Example: 0xFF8C1A gives 255, 140 and 26, so about (1.0, 0.55, 0.10) with alpha 1. Bits above the
// low 24 are ignored.
glm::vec4 Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, 1.0f};
}

glm::vec4 Shade(const glm::vec4& color, float factor) {
    glm::vec3 c(color);
    c = factor <= 1 ? c * factor : c + (glm::vec3(1.0f) - c) * std::min(1.0f, factor - 1.0f);
    return {c, color.a};
}

glm::mat4 Move(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 Turn(float degrees, const glm::vec3& axis) { return glm::rotate(glm::mat4(1.0f), glm::radians(degrees), axis); }

void Blob(AnimalRig& rig, int bone, const glm::vec3& center, const glm::vec3& radii, const glm::vec4& color,
          const glm::mat4& rotation, bool trim) {
    // Built on the first call and shared afterwards, since an ellipsoid is just this sphere
    // scaled.
    static const engine::Mesh unit = engine::MeshBuilder::IcoSphere(1.0f, 1);
    // Read right to left: scale, turn, then move. Scaling after the turn would skew the ellipsoid.
    rig.Add(bone, unit, Move(center) * rotation * glm::scale(glm::mat4(1.0f), radii), color, trim);
}

void Limb(AnimalRig& rig, int bone, const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec4& color,
          bool trim) {
    const float length = glm::length(b - a);
    // Made anew per call, because stretching a shared capsule would deform its round ends. The
    // added 2 * radius leaves room for them, so the shape reaches one radius beyond a and b.
    const engine::Mesh capsule = engine::MeshBuilder::Capsule(radius, length + 2 * radius, 6, 2);
    // When a and b coincide there is no direction, so +y stands in for it.
    rig.Add(bone, capsule, Move((a + b) * 0.5f) * AlignY(length > 1e-6f ? b - a : glm::vec3(0, 1, 0)), color, trim);
}

void Spike(AnimalRig& rig, int bone, const glm::vec3& base, const glm::vec3& tip, float radius, const glm::vec4& color,
           bool trim) {
    // The lower limit keeps the cone from having zero height.
    const float length = std::max(1e-4f, glm::length(tip - base));
    const engine::Mesh cone = engine::MeshBuilder::Cone(radius, length, 6);
    rig.Add(bone, cone, Move((base + tip) * 0.5f) * AlignY(tip - base), color, trim);
}

void Block(AnimalRig& rig, int bone, const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
           const glm::mat4& rotation, bool trim) {
    // Taking 30% of the shortest side keeps the rounding below half of it, so opposite edges never
    // meet even on thin slabs.
    const float radius = std::min({size.x, size.y, size.z}) * 0.3f;
    const engine::Mesh box = engine::MeshBuilder::RoundedBox(size, radius, 1);
    rig.Add(bone, box, Move(center) * rotation, color, trim);
}

void Ring(AnimalRig& rig, int bone, const glm::vec3& center, const glm::vec3& axis, glm::vec2 radii, float thickness,
          const glm::vec4& color, bool trim) {
    static const engine::Mesh unit = engine::MeshBuilder::Cylinder(1.0f, 1.0f, 10);
    // The radii are applied before the alignment: for an upright axis they lie along x and z, for
    // an axis along z along x and y.
    rig.Add(bone, unit, Move(center) * AlignY(axis) * glm::scale(glm::mat4(1.0f), glm::vec3(radii.x, thickness, radii.y)),
            color, trim);
}

void Eyes(AnimalRig& rig, int bone, float x, float y, float z, float r) {
    for (float s : {-1.0f, 1.0f}) {
        Blob(rig, bone, {s * x, y, z}, glm::vec3(r), Hex(0xFFFFFF));
        // The pupil reaches 0.55r + 0.6r = 1.15r forward, so it pokes 0.15r out of the white.
        Blob(rig, bone, {s * x * 1.02f, y + r * 0.1f, z + r * 0.55f}, glm::vec3(r * 0.6f), Hex(0x1A1A22));
    }
}

}  // namespace AnimalParts
