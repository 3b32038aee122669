// Procedural low-poly primitives and a merger that bakes parts (each with its own transform and
// colour) into one mesh, so a whole animal or crate is a single draw. Every primitive is centred
// at the origin, y up, wound counter-clockwise seen from outside, with unit normals and one vertex
// colour. Sizes are in world units (metres); segment counts are clamped to sensible minimums.
#pragma once
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace engine {

// Height field laid over a plane: y += amplitude * sin(2π x / wavelength + phase) * cos(2π z / wavelength).
struct PlaneWave {
    float amplitude = 0.0f;    // metres; 0 = flat
    float wavelength = 1.0f;   // metres
    float phase = 0.0f;        // radians
};

class MeshBuilder {
public:
    static constexpr glm::vec4 WHITE{1, 1, 1, 1};

    static Mesh Box(const glm::vec3& size, const glm::vec4& color = WHITE);
    // A box whose edges and corners are rounded with `radius` (clamped to half the smallest side),
    // `segments` steps per rounded edge.
    static Mesh RoundedBox(const glm::vec3& size, float radius, int segments = 2, const glm::vec4& color = WHITE);
    // Icosahedron subdivided `subdivisions` times (0 = 20 faces, 1 = 80, 2 = 320).
    static Mesh IcoSphere(float radius, int subdivisions = 1, const glm::vec4& color = WHITE);
    // Latitude/longitude sphere with `rings` bands from pole to pole and `segments` around.
    static Mesh UvSphere(float radius, int rings = 6, int segments = 8, const glm::vec4& color = WHITE);
    // Upright along y with flat caps.
    static Mesh Cylinder(float radius, float height, int segments = 8, const glm::vec4& color = WHITE);
    // Base of `radius` at y = -height/2, apex at +height/2.
    static Mesh Cone(float radius, float height, int segments = 8, const glm::vec4& color = WHITE);
    // Upright along y; `height` is the total height including both hemispheres (at least 2 * radius).
    static Mesh Capsule(float radius, float height, int segments = 8, int hemisphereRings = 3, const glm::vec4& color = WHITE);
    // Flat grid in the XZ plane facing +y (width along x, depth along z), optionally waved.
    static Mesh Plane(float width, float depth, int xSegments = 1, int zSegments = 1, const PlaneWave& wave = {},
                      const glm::vec4& color = WHITE);
    // A rectangle in the XY plane facing -z (towards a camera looking along +z), uv (0,0) top-left.
    static Mesh Quad(const glm::vec2& size, const glm::vec4& color = WHITE);

    // The same surface with every triangle given its own three vertices and face normal
    // (the faceted low-poly look).
    static Mesh Flatten(const Mesh& mesh);
    // The triangles of `mesh` that `keep` says yes to (given their three corners), and only the
    // vertices those use: a mesh without the faces nothing will ever see.
    using FaceTest = std::function<bool(const glm::vec3&, const glm::vec3&, const glm::vec3&)>;
    static Mesh KeepFaces(const Mesh& mesh, const FaceTest& keep);

    // Appends `part` moved by `transform`; with `color`, the part's vertex colours are replaced by it.
    // A mirroring transform (negative determinant) keeps the triangles facing outwards.
    MeshBuilder& Add(const Mesh& part, const glm::mat4& transform = glm::mat4(1.0f),
                     const std::optional<glm::vec4>& color = std::nullopt);
    // The merged mesh so far (bounds computed).
    Mesh Build(const std::string& name = "merged") const;

private:
    Mesh _merged;
};

}  // namespace engine
