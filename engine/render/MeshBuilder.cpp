// Procedural primitives. Surfaces of revolution (spheres, cylinders, cones, capsules) share one
// lathe routine over a profile of rings from the bottom up; flat caps are fans. Triangles are
// wound so that cross(b - a, c - a) points outwards.
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// Fills Mesh arrays from a few dimensions and a colour, and rewrites or merges existing meshes.
// The primitives write vertices through AddVertex and indices through AddTriangle, so positions,
// normals, uvs and colours stay the same length and one index addresses all four. Lathe and Disc
// append to the mesh they are given, taking their base index from its current size, which is how a
// cylinder becomes one side and two caps. The static functions share no state; only Add and Build
// use _merged, with Add run once per part before Build copies the result.
constexpr float PI = glm::pi<float>();

// One ring of a surface of revolution: radius and height (metres) and the outward normal in the
// (radial, y) plane. A ring of radius 0 is a pole.
struct Ring {
    float radius;
    float y;
    glm::vec2 normal;
};

// The normal may have any length except zero, which would normalise to NaN. The returned index is
// that of the vertex just appended; the grid builders ignore it and work out indices from a base.
uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv, const glm::vec4& color) {
    m.positions.push_back(p);
    m.normals.push_back(glm::normalize(n));
    m.uvs.push_back(uv);
    m.colors.push_back(color);
    return static_cast<uint32_t>(m.positions.size() - 1);
}

void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    m.indices.insert(m.indices.end(), {a, b, c});
}

// Writes rings.size() * (segments + 1) vertices ring by ring, then joins neighbouring rings with
// quads split into two triangles. It needs at least two rings, because v divides by rings.size() -
// 1, and a positive segment count. Two rings of non-zero radius with 8 segments give 18 vertices
// and 16 triangles.
void Lathe(Mesh& m, const std::vector<Ring>& rings, int segments, const glm::vec4& color) {
    const uint32_t base = static_cast<uint32_t>(m.positions.size());
    const int columns = segments + 1;   // the seam column is doubled so uvs can wrap
    for (size_t i = 0; i < rings.size(); ++i) {
        const Ring& ring = rings[i];
        const float v = 1.0f - static_cast<float>(i) / static_cast<float>(rings.size() - 1);
        for (int j = 0; j <= segments; ++j) {
            // The modulo gives the last column the same angle as the first, so both seam columns
            // have identical positions and no crack can open; only u differs, 0 against 1.
            const float theta = 2.0f * PI * static_cast<float>(j % segments) / static_cast<float>(segments);
            const float c = std::cos(theta), s = std::sin(theta);
            AddVertex(m, {ring.radius * c, ring.y, ring.radius * s}, {ring.normal.x * c, ring.normal.y, ring.normal.x * s},
                      {static_cast<float>(j) / static_cast<float>(segments), v}, color);
        }
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        for (int j = 0; j < segments; ++j) {
            // a and b lie on the lower ring, d and c directly above them on the next. Theta turns
            // from +x towards +z, so the order a, c, b is the one whose cross product points away
            // from the axis.
            const uint32_t a = base + static_cast<uint32_t>(i * columns + j);
            const uint32_t b = a + 1;
            const uint32_t d = a + static_cast<uint32_t>(columns);
            const uint32_t c = d + 1;
            if (rings[i].radius > 0) AddTriangle(m, a, c, b);       // degenerate when the lower ring is a pole
            if (rings[i + 1].radius > 0) AddTriangle(m, a, d, c);   // degenerate when the upper ring is a pole
        }
    }
}

// Appends its own rim vertices instead of reusing those of the side wall: the cap's normals are
// vertical and the wall's are not, so separate vertices keep the edge hard.
void Disc(Mesh& m, float y, float radius, bool facingUp, int segments, const glm::vec4& color) {
    const glm::vec3 n{0, facingUp ? 1.0f : -1.0f, 0};
    const uint32_t centre = AddVertex(m, {0, y, 0}, n, {0.5f, 0.5f}, color);
    for (int j = 0; j < segments; ++j) {
        const float theta = 2.0f * PI * static_cast<float>(j) / static_cast<float>(segments);
        AddVertex(m, {radius * std::cos(theta), y, radius * std::sin(theta)}, n,
                  {0.5f + 0.5f * std::cos(theta), 0.5f - 0.5f * std::sin(theta)}, color);
    }
    for (int j = 0; j < segments; ++j) {
        const uint32_t p = centre + 1 + static_cast<uint32_t>(j);
        // The wrap closes the fan without a doubled vertex, since these uvs are a flat projection
        // with no seam. With 8 segments, j = 7 joins rim vertex 7 to rim vertex 0.
        const uint32_t q = centre + 1 + static_cast<uint32_t>((j + 1) % segments);
        if (facingUp) AddTriangle(m, centre, q, p);
        else AddTriangle(m, centre, p, q);
    }
}

// The six faces of an axis-aligned box: outward normal N and in-face axes U, V with cross(U, V) = N,
// V pointing up on the side faces.
struct Face {
    glm::vec3 n, u, v;
};
std::vector<Face> BoxFaces() {
    std::vector<Face> faces;
    const glm::vec3 y{0, 1, 0}, z{0, 0, 1};
    for (const glm::vec3 n : {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(0, 0, 1), glm::vec3(0, 0, -1)}) {
        // y is perpendicular to these normals, so u has unit length and cross(n, u) gives y back.
        // For n = +x, u is -z and v is +y.
        const glm::vec3 u = glm::cross(y, n);
        faces.push_back({n, u, glm::cross(n, u)});
    }
    for (const glm::vec3 n : {glm::vec3(0, 1, 0), glm::vec3(0, -1, 0)}) {
        // y is parallel to these normals and their cross product would be zero, so z takes its
        // place. Flipping its sign with n makes u equal -x on both faces.
        const glm::vec3 up = n.y > 0 ? z : -z;
        const glm::vec3 u = glm::cross(up, n);
        faces.push_back({n, u, glm::cross(n, u)});
    }
    return faces;
}

// Grid coordinates along one axis of a rounded box: the rounded band is split so each step turns
// the normal by the same angle (tan spacing), the flat middle is one span.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
    // With half 1, radius 0.5 and 2 segments, inner is 0.5 and the result is -1, -0.707, -0.5,
    // 0.5, 0.707, 1. The ends land on half because tan of 45 degrees is 1. The radius must not
    // exceed half, or the values would no longer ascend.
    const float inner = half - radius;
    std::vector<float> out;
    for (int k = 0; k <= segments; ++k)
        out.push_back(-(inner + radius * std::tan(PI / 4 * static_cast<float>(segments - k) / static_cast<float>(segments))));
    for (int k = 0; k <= segments; ++k)
        out.push_back(inner + radius * std::tan(PI / 4 * static_cast<float>(k) / static_cast<float>(segments)));
    // When radius equals half, inner is 0 and both bands contribute a 0 in the middle; merging
    // them avoids a strip of zero-width triangles.
    out.erase(std::unique(out.begin(), out.end(), [](float a, float b) { return std::abs(a - b) < 1e-6f; }), out.end());
    return out;
}

// Expects a unit vector along an axis, as BoxFaces supplies, and returns the component index used
// to subscript a vec3. The sign is ignored.
int AxisOf(const glm::vec3& v) { return std::abs(v.x) > 0.5f ? 0 : (std::abs(v.y) > 0.5f ? 1 : 2); }

}  // namespace

Mesh MeshBuilder::Box(const glm::vec3& size, const glm::vec4& color) {
    Mesh m;
    m.name = "Box";
    // The absolute value keeps a negative size from mirroring the box and turning its triangles
    // inwards.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    for (const Face& f : BoxFaces()) {
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        // Corners run counter-clockwise in (u, v), and cross(u, v) is the outward normal, so both
        // triangles face out. For size (2, 4, 6) the first corner of the +x face is (1, -1, 1) *
        // (1, 2, 3) = (1, -2, 3). Faces share no vertices, giving 24 in total, because each corner
        // needs three different normals.
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners)
            AddVertex(m, (f.n + f.u * c[0] + f.v * c[1]) * half, f.n, {(c[0] + 1) * 0.5f, (1 - c[1]) * 0.5f}, color);
        AddTriangle(m, base, base + 1, base + 2);
        AddTriangle(m, base, base + 2, base + 3);
    }
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::RoundedBox(const glm::vec3& size, float radius, int segments, const glm::vec4& color) {
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // A radius above half the smallest side would make the inner box negative and the clamp bounds
    // further down cross over.
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    segments = std::max(1, segments);
    // Without a radius the inner box equals the outer one, so p - core would be zero and have no
    // direction. A box with a zero side ends up here too.
    if (radius <= 0) return Box(size, color);
    Mesh m;
    m.name = "RoundedBox";
    const glm::vec3 inner = half - glm::vec3(radius);
    for (const Face& f : BoxFaces()) {
        const int ua = AxisOf(f.u), va = AxisOf(f.v), na = AxisOf(f.n);
        const std::vector<float> us = RoundedAxis(half[ua], radius, segments);
        const std::vector<float> vs = RoundedAxis(half[va], radius, segments);
        const uint32_t base = static_cast<uint32_t>(m.positions.size());
        for (float t : vs) {
            for (float s : us) {
                // A point of the outer box face, pulled onto the rounded surface around the inner box.
                glm::vec3 p{0.0f};
                p[na] = f.n[na] * half[na];
                p[ua] = s * f.u[ua];
                p[va] = t * f.v[va];
                // p lies on the outer face, so it is at least radius away from core and the
                // direction is well defined. With half 1 and radius 0.5 on every axis, p = (1, 1,
                // 0.5) has core (0.5, 0.5, 0.5) and moves to about (0.854, 0.854, 0.5). The
                // adjoining face reaches the same point and normal from its own side, so the
                // shading runs on across the edge.
                const glm::vec3 core = glm::clamp(p, -inner, inner);
                const glm::vec3 dir = glm::normalize(p - core);
                // The uvs come from the flat face coordinates before rounding, so a texture spans
                // 0 to 1 per face just as in Box.
                const float su = (s / half[ua] + 1) * 0.5f, tv = (1 - t / half[va]) * 0.5f;
                AddVertex(m, core + dir * radius, dir, {su, tv}, color);
            }
        }
        const uint32_t cols = static_cast<uint32_t>(us.size());
        for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
            for (uint32_t i = 0; i + 1 < cols; ++i) {
                const uint32_t a = base + j * cols + i, b = a + 1, d = a + cols, c = d + 1;
                AddTriangle(m, a, b, c);
                AddTriangle(m, a, c, d);
            }
        }
    }
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::IcoSphere(float radius, int subdivisions, const glm::vec4& color) {
    // The golden ratio makes these 12 points the corners of a regular icosahedron; normalising
    // then puts them on the unit sphere, and radius is applied only when vertices are written.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    std::vector<glm::vec3> pts = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : pts) p = glm::normalize(p);
    std::vector<glm::uvec3> tris = {{0, 11, 5}, {0, 5, 1}, {0, 1, 7}, {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                                    {11, 10, 2}, {10, 7, 6}, {7, 1, 8}, {3, 9, 4}, {3, 4, 2}, {3, 2, 6}, {3, 6, 8},
                                    {3, 8, 9}, {4, 9, 5}, {2, 4, 11}, {6, 2, 10}, {8, 6, 7}, {9, 8, 1}};
    // Triangles quadruple at each level, so the cap of 5 limits the mesh to 20 * 4^5 = 20480.
    subdivisions = std::clamp(subdivisions, 0, 5);
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto mid = [&](uint32_t a, uint32_t b) {
            // Ordering the pair gives edge a-b and edge b-a one key, so the two triangles sharing
            // an edge get the same midpoint and the surface stays closed.
            const auto key = std::minmax(a, b);
            auto it = midpoints.find(key);
            if (it != midpoints.end()) return it->second;
            pts.push_back(glm::normalize(pts[a] + pts[b]));
            const uint32_t i = static_cast<uint32_t>(pts.size() - 1);
            midpoints.emplace(key, i);
            return i;
        };
        std::vector<glm::uvec3> next;
        // Each triangle becomes three corner triangles and a middle one, listed in the parent's
        // turning order so they still face outwards.
        for (const auto& tri : tris) {
            const uint32_t ab = mid(tri.x, tri.y), bc = mid(tri.y, tri.z), ca = mid(tri.z, tri.x);
            next.insert(next.end(), {{tri.x, ab, ca}, {tri.y, bc, ab}, {tri.z, ca, bc}, {ab, bc, ca}});
        }
        tris = std::move(next);
    }
    Mesh m;
    m.name = "IcoSphere";
    for (const auto& p : pts) {
        // Rounding can leave p.y slightly beyond 1, where acos returns NaN, hence the clamp. v
        // runs from 0 at the top to 1 at the bottom.
        const glm::vec2 uv{0.5f + std::atan2(p.z, p.x) / (2 * PI), std::acos(std::clamp(p.y, -1.0f, 1.0f)) / PI};
        AddVertex(m, p * radius, p, uv, color);
    }
    for (const auto& tri : tris) AddTriangle(m, tri.x, tri.y, tri.z);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::UvSphere(float radius, int rings, int segments, const glm::vec4& color) {
    // One band would leave only the two poles, for which Lathe emits no triangles.
    rings = std::max(2, rings);
    segments = std::max(3, segments);
    std::vector<Ring> profile;
    for (int k = 0; k <= rings; ++k) {
        const float phi = PI - PI * static_cast<float>(k) / static_cast<float>(rings);   // from the bottom pole up
        // In float, sin(PI) is not exactly 0. Setting it puts the pole's vertices at one point
        // with a vertical normal, and Lathe can then skip the empty triangles.
        const float s = k == 0 || k == rings ? 0.0f : std::sin(phi);
        profile.push_back({radius * s, radius * std::cos(phi), {s, std::cos(phi)}});
    }
    Mesh m;
    m.name = "UvSphere";
    Lathe(m, profile, segments, color);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Cylinder(float radius, float height, int segments, const glm::vec4& color) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    Mesh m;
    m.name = "Cylinder";
    // Both rings have the same horizontal normal, so the wall shades smoothly around and evenly
    // from bottom to top.
    Lathe(m, {{radius, -h, {1, 0}}, {radius, h, {1, 0}}}, segments, color);
    Disc(m, h, radius, true, segments, color);
    Disc(m, -h, radius, false, segments, color);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Cone(float radius, float height, int segments, const glm::vec4& color) {
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    // The slant runs along (-radius, height), whose dot product with (height, radius) is 0. Radius
    // 3 and height 4 give (0.8, 0.6). The two must not both be zero.
    const glm::vec2 n = glm::normalize(glm::vec2(height, radius));   // perpendicular to the slant
    Mesh m;
    m.name = "Cone";
    Lathe(m, {{radius, -h, n}, {0, h, n}}, segments, color);
    Disc(m, -h, radius, false, segments, color);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Capsule(float radius, float height, int segments, int hemisphereRings, const glm::vec4& color) {
    segments = std::max(3, segments);
    hemisphereRings = std::max(1, hemisphereRings);
    // Radius 0.5 and height 2 give 0.5, so the hemispheres are centred at y = -0.5 and 0.5. A
    // height under twice the radius gives 0 and the result is a sphere.
    const float c = std::max(0.0f, height * 0.5f - radius);   // half length of the straight part
    std::vector<Ring> profile;
    for (int half = 0; half < 2; ++half) {
        const float centre = half == 0 ? -c : c;
        for (int k = 0; k <= hemisphereRings; ++k) {
            if (half == 1 && k == 0 && c <= 0) continue;   // no straight part: the equator ring is shared
            // phi falls from PI to PI/2 over the lower half and from PI/2 to 0 over the upper. The
            // straight wall needs no rings of its own: Lathe joins the two equators.
            const float phi = half == 0 ? PI - PI / 2 * static_cast<float>(k) / static_cast<float>(hemisphereRings)
                                        : PI / 2 - PI / 2 * static_cast<float>(k) / static_cast<float>(hemisphereRings);
            const bool pole = (half == 0 && k == 0) || (half == 1 && k == hemisphereRings);
            const float s = pole ? 0.0f : std::sin(phi);
            profile.push_back({radius * s, centre + radius * std::cos(phi), {s, std::cos(phi)}});
        }
    }
    Mesh m;
    m.name = "Capsule";
    Lathe(m, profile, segments, color);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Plane(float width, float depth, int xSegments, int zSegments, const PlaneWave& wave, const glm::vec4& color) {
    xSegments = std::max(1, xSegments);
    zSegments = std::max(1, zSegments);
    Mesh m;
    m.name = "Plane";
    // A wavelength of zero or less gives k = 0 instead of a division by zero, leaving one constant
    // height, amplitude * sin(phase).
    const float k = wave.wavelength > 0 ? 2 * PI / wave.wavelength : 0.0f;
    for (int j = 0; j <= zSegments; ++j) {
        for (int i = 0; i <= xSegments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(xSegments);
            const float v = static_cast<float>(j) / static_cast<float>(zSegments);
            const float x = (u - 0.5f) * width, z = (v - 0.5f) * depth;
            const float y = wave.amplitude * std::sin(k * x + wave.phase) * std::cos(k * z);
            AddVertex(m, {x, y, z}, {0, 1, 0}, {u, 1 - v}, color);
        }
    }
    const uint32_t cols = static_cast<uint32_t>(xSegments + 1);
    for (uint32_t j = 0; j < static_cast<uint32_t>(zSegments); ++j) {
        for (uint32_t i = 0; i < static_cast<uint32_t>(xSegments); ++i) {
            const uint32_t a = j * cols + i, b = a + 1, d = a + cols, c = d + 1;
            // Columns advance along +x and rows along +z, and cross(x, z) points down, so the
            // corners are taken in reverse to face +y.
            AddTriangle(m, a, c, b);
            AddTriangle(m, a, d, c);
        }
    }
    // Flat planes already hold the right normals; only displaced vertices need them derived from
    // the triangles.
    if (wave.amplitude != 0) m.RecalculateNormals();
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Quad(const glm::vec2& size, const glm::vec4& color) {
    Mesh m;
    m.name = "Quad";
    const glm::vec2 h = size * 0.5f;
    const glm::vec3 n{0, 0, -1};
    AddVertex(m, {-h.x, h.y, 0}, n, {0, 0}, color);    // top-left as seen by a camera looking along +z
    AddVertex(m, {h.x, h.y, 0}, n, {1, 0}, color);
    AddVertex(m, {h.x, -h.y, 0}, n, {1, 1}, color);
    AddVertex(m, {-h.x, -h.y, 0}, n, {0, 1}, color);
    // Vertex 0 to 1 runs along +x and 0 to 2 along +x and -y, so the cross product points to -z
    // like the stored normal.
    AddTriangle(m, 0, 1, 2);
    AddTriangle(m, 0, 2, 3);
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::Flatten(const Mesh& mesh) {
    Mesh m;
    m.name = mesh.name;
    // Takes whole triples only, so one or two leftover indices are ignored. Unreferenced vertices
    // disappear, and the output has three vertices per triangle.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
        glm::vec3 n = glm::cross(mesh.positions[ib] - mesh.positions[ia], mesh.positions[ic] - mesh.positions[ia]);
        // A triangle without area has no direction to normalise, so it gets an up normal instead
        // of NaN.
        n = glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0);
        for (uint32_t k : {ia, ib, ic}) {
            m.positions.push_back(mesh.positions[k]);
            m.normals.push_back(n);
            m.colors.push_back(k < mesh.colors.size() ? mesh.colors[k] : glm::vec4(1.0f));
            m.uvs.push_back(k < mesh.uvs.size() ? mesh.uvs[k] : glm::vec2(0.0f));
            m.indices.push_back(static_cast<uint32_t>(m.positions.size() - 1));
        }
    }
    m.MarkChanged();
    return m;
}

Mesh MeshBuilder::KeepFaces(const Mesh& mesh, const FaceTest& keep) {
    Mesh m;
    m.name = mesh.name;
    // Maps old vertex indices to new ones, with UINT32_MAX meaning not copied yet. If triangles
    // (4, 5, 6) and (4, 6, 7) are kept first, they become (0, 1, 2) and (0, 2, 3), so shared
    // vertices stay shared.
    std::vector<uint32_t> remap(mesh.positions.size(), UINT32_MAX);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint32_t corners[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        if (!keep(mesh.positions[corners[0]], mesh.positions[corners[1]], mesh.positions[corners[2]])) continue;
        for (uint32_t k : corners) {
            if (remap[k] == UINT32_MAX) {
                remap[k] = static_cast<uint32_t>(m.positions.size());
                m.positions.push_back(mesh.positions[k]);
                m.normals.push_back(k < mesh.normals.size() ? mesh.normals[k] : glm::vec3(0, 1, 0));
                m.colors.push_back(k < mesh.colors.size() ? mesh.colors[k] : glm::vec4(1.0f));
                m.uvs.push_back(k < mesh.uvs.size() ? mesh.uvs[k] : glm::vec2(0.0f));
            }
            m.indices.push_back(remap[k]);
        }
    }
    m.MarkChanged();
    return m;
}

MeshBuilder& MeshBuilder::Add(const Mesh& part, const glm::mat4& transform, const std::optional<glm::vec4>& color) {
    const uint32_t base = static_cast<uint32_t>(_merged.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scale: scaling x by 2 turns
    // (0.707, 0.707, 0) into about (0.447, 0.894, 0). The transform must be invertible, so no axis
    // may be scaled to zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (size_t i = 0; i < part.positions.size(); ++i) {
        _merged.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : glm::vec3(0, 1, 0);
        _merged.normals.push_back(glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0));
        _merged.colors.push_back(color ? *color : (i < part.colors.size() ? part.colors[i] : glm::vec4(1.0f)));
        _merged.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0.0f));
    }
    // Mirroring reverses the turning direction of a triangle, so b and c are swapped to restore
    // it.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0;
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const uint32_t a = base + part.indices[i], b = base + part.indices[i + 1], c = base + part.indices[i + 2];
        if (mirrored) AddTriangle(_merged, a, c, b);
        else AddTriangle(_merged, a, b, c);
    }
    return *this;
}

Mesh MeshBuilder::Build(const std::string& name) const {
    // Works on a copy, so more parts can be added afterwards and Build called again.
    Mesh m = _merged;
    m.name = name;
    m.MarkChanged();
    return m;
}

}  // namespace engine
