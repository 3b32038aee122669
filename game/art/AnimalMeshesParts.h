// Shape helpers for the animal figures (AnimalMeshes*.cpp): blobs, limbs between two points,
// cones, rings and colours, each baked into an AnimalRig bone. Positions in design units (about a
// metre of figure height; the figure is fitted to its collider afterwards), y up, facing +z,
// the animal's right on +x.
#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "art/AnimalMeshesRig.h"

namespace AnimalParts {

// 0xRRGGBB to RGBA 0..1.
glm::vec4 Hex(uint32_t rgb);
// The colour scaled towards black (factor < 1) or white (factor > 1).
glm::vec4 Shade(const glm::vec4& color, float factor);

glm::mat4 Move(const glm::vec3& p);
glm::mat4 Turn(float degrees, const glm::vec3& axis);

// An ellipsoid with the given radii at `center`, turned by `rotation` (a pure rotation matrix).
void Blob(AnimalRig& rig, int bone, const glm::vec3& center, const glm::vec3& radii, const glm::vec4& color,
          const glm::mat4& rotation = glm::mat4(1.0f), bool trim = false);
// A capsule of `radius` from a to b (hemispheres included).
void Limb(AnimalRig& rig, int bone, const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec4& color,
          bool trim = false);
// A cone with its base of `radius` at `base` and its tip at `tip`.
void Spike(AnimalRig& rig, int bone, const glm::vec3& base, const glm::vec3& tip, float radius, const glm::vec4& color,
           bool trim = false);
// A rounded box of `size` at `center`, turned by `rotation`.
void Block(AnimalRig& rig, int bone, const glm::vec3& center, const glm::vec3& size, const glm::vec4& color,
           const glm::mat4& rotation = glm::mat4(1.0f), bool trim = false);
// A flat ring (short cylinder) of radii (rx, rz) and `thickness` around the axis from `center`
// along `axis` (a collar, a band).
void Ring(AnimalRig& rig, int bone, const glm::vec3& center, const glm::vec3& axis, glm::vec2 radii, float thickness,
          const glm::vec4& color, bool trim = false);
// Two eyes (white with a black pupil looking forward) at (±x, y, z) of radius r.
void Eyes(AnimalRig& rig, int bone, float x, float y, float z, float r);

}  // namespace AnimalParts
