// Procedural primitives are closed, consistently wound outwards, with unit outward normals;
// merging keeps that under transforms (mirrors included) and recolours parts.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshBuilder.h"

using namespace engine;

namespace {

// Welds vertices by position (seams and poles duplicate them), then checks that every directed
// edge appears once and its reverse once: a closed surface wound the same way everywhere.
::testing::AssertionResult IsClosed(const Mesh& m) {
    std::map<std::tuple<long, long, long>, uint32_t> ids;
    std::vector<uint32_t> weld(m.positions.size());
    for (size_t i = 0; i < m.positions.size(); ++i) {
        // Rounds to a grid of 1e-4 units, so copies of a point that differ by float noise normally
        // get the same key: 0.5 and 0.500001 both become 5000.
        const glm::vec3 p = m.positions[i] * 1e4f;
        const auto key = std::make_tuple(std::lround(p.x), std::lround(p.y), std::lround(p.z));
        // emplace leaves an existing key alone and returns its entry. The first vertex at a
        // position therefore gets the next free id and later duplicates reuse it.
        weld[i] = ids.emplace(key, static_cast<uint32_t>(ids.size())).first->second;
    }
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const uint32_t v[3] = {weld[m.indices[t]], weld[m.indices[t + 1]], weld[m.indices[t + 2]]};
        // Two corners welded together mean a triangle collapsed to a line, as a careless pole
        // would produce. It would also add an edge from a vertex to itself.
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) return ::testing::AssertionFailure() << "degenerate triangle " << t / 3;
        for (int k = 0; k < 3; ++k) ++edges[{v[k], v[(k + 1) % 3]}];
    }
    // Neighbours wound alike run along their shared edge in opposite directions. A missing reverse
    // is thus a hole, and a count of 2 is a flipped neighbour or a doubled face. A mesh without
    // triangles has no edges and passes, so callers check for emptiness themselves.
    for (const auto& [edge, count] : edges) {
        auto reverse = edges.find({edge.second, edge.first});
        if (count != 1 || reverse == edges.end() || reverse->second != 1)
            return ::testing::AssertionFailure() << "edge " << edge.first << "-" << edge.second << " used " << count
                                                 << " times, reverse " << (reverse == edges.end() ? 0 : reverse->second);
    }
    return ::testing::AssertionSuccess();
}

// Sums the signed volumes of the tetrahedra that each triangle forms with the origin, dot(a,
// cross(b, c)) / 6. For a closed mesh the parts outside the surface cancel, so the origin may lie
// anywhere. Counter-clockwise faces seen from outside give a positive total, inward ones a
// negative total.
float SignedVolume(const Mesh& m) {
    float v = 0;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3)
        v += glm::dot(m.positions[m.indices[t]], glm::cross(m.positions[m.indices[t + 1]], m.positions[m.indices[t + 2]])) / 6.0f;
    return v;
}

// Every normal is unit length and points away from `centre` (all primitives are convex).
::testing::AssertionResult NormalsPointOut(const Mesh& m, glm::vec3 centre = glm::vec3(0)) {
    if (m.normals.size() != m.positions.size()) return ::testing::AssertionFailure() << "normals missing";
    for (size_t i = 0; i < m.normals.size(); ++i) {
        if (std::abs(glm::length(m.normals[i]) - 1) > 1e-4f) return ::testing::AssertionFailure() << "normal " << i << " not unit";
        // A face whose plane passes through `centre` gives 0 and fails too, so `centre` must lie
        // strictly inside the shape.
        if (glm::dot(m.normals[i], m.positions[i] - centre) <= 0) return ::testing::AssertionFailure() << "normal " << i << " points in";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace

TEST(MeshBuilderTest, PrimitivesAreClosedWithOutwardNormals) {
    const float pi = 3.14159265f;
    struct Row {
        const char* name;
        std::function<Mesh()> make;
        float volume;        // expected enclosed volume (m^3)
        float tolerance;     // relative: low-poly shapes fall short of the smooth ones
        glm::vec3 size;      // expected bounds size
        float sizeTolerance = 0.02f;   // relative: vertices of coarse shapes miss the extremes
    };
    // Volumes come from the smooth formulas. The rounded box loses (4 - pi) r^2 per unit length
    // for its four edges along an axis, about 0.107 of 2 in total; a radius of half the side makes
    // a sphere of radius 0.5. A capsule's height includes both caps: height 2 and radius 0.5 leave
    // a straight part of 1, and height 1 leaves none. The unsubdivided ico sphere holds only about
    // 2.54 of the ball's 4.19, hence its 45% tolerance.
    const Row rows[] = {
        {"box", [] { return MeshBuilder::Box({1, 2, 3}); }, 6, 1e-4f, {1, 2, 3}},
        {"rounded box", [] { return MeshBuilder::RoundedBox({2, 1, 1}, 0.25f, 3); }, 2 - (4 - pi) * 0.0625f * 4 * 0.5f, 0.08f, {2, 1, 1}},
        {"fully rounded box", [] { return MeshBuilder::RoundedBox({1, 1, 1}, 0.5f, 2); }, 4.0f / 3 * pi / 8, 0.1f, {1, 1, 1}},
        {"rounded box, radius 0", [] { return MeshBuilder::RoundedBox({1, 1, 1}, 0, 2); }, 1, 1e-4f, {1, 1, 1}},
        {"ico sphere", [] { return MeshBuilder::IcoSphere(1, 2); }, 4.0f / 3 * pi, 0.05f, {2, 2, 2}},
        {"ico sphere, no subdivision", [] { return MeshBuilder::IcoSphere(1, 0); }, 4.0f / 3 * pi, 0.45f, {2, 2, 2}, 0.15f},
        {"uv sphere", [] { return MeshBuilder::UvSphere(0.5f, 6, 8); }, 4.0f / 3 * pi / 8, 0.2f, {1, 1, 1}},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2, 12); }, pi * 0.25f * 2, 0.05f, {1, 2, 1}},
        {"cone", [] { return MeshBuilder::Cone(1, 3, 12); }, pi * 3 / 3, 0.05f, {2, 3, 2}},
        {"capsule", [] { return MeshBuilder::Capsule(0.5f, 2, 10, 3); }, pi * 0.25f * 1 + 4.0f / 3 * pi * 0.125f, 0.12f, {1, 2, 1}, 0.06f},
        {"capsule without a straight part", [] { return MeshBuilder::Capsule(0.5f, 1, 8, 2); }, 4.0f / 3 * pi * 0.125f, 0.25f, {1, 1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Mesh m = row.make();
        // IsClosed and NormalsPointOut both accept an empty mesh, so this check has to rule it
        // out.
        EXPECT_GT(m.TriangleCount(), 0u);
        EXPECT_TRUE(IsClosed(m));
        EXPECT_TRUE(NormalsPointOut(m));
        // IsClosed cannot see a mesh that is wound inwards throughout, since flipping every
        // triangle keeps all edges paired. The sign of the volume can.
        const float v = SignedVolume(m);
        EXPECT_GT(v, 0) << "triangles wind inwards";
        EXPECT_NEAR(v, row.volume, row.volume * row.tolerance);
        const glm::vec3 size = m.GetBounds().Size();
        // The relative tolerance scales with each axis, and the extra 1e-4 absorbs float noise:
        // the box's side of 2 may be off by 0.0401.
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], row.size[a], row.sizeTolerance * row.size[a] + 1e-4f) << "axis " << a;
        EXPECT_EQ(m.colors.size(), m.positions.size());
        EXPECT_EQ(m.uvs.size(), m.positions.size());
    }
}

TEST(MeshBuilderTest, PlanesFaceUpAndWaveWithinTheirAmplitude) {
    const Mesh flat = MeshBuilder::Plane(4, 10, 2, 5);
    // 2 by 5 cells need 3 by 6 grid points, and each cell is split into two triangles.
    EXPECT_EQ(flat.VertexCount(), 3u * 6u);
    EXPECT_EQ(flat.TriangleCount(), 2u * 2u * 5u);
    for (size_t t = 0; t + 2 < flat.indices.size(); t += 3) {
        const glm::vec3 a = flat.positions[flat.indices[t]], b = flat.positions[flat.indices[t + 1]], c = flat.positions[flat.indices[t + 2]];
        // The cross product of two edges points to the side from which the triangle looks
        // counter-clockwise; a positive y means it is seen from above.
        EXPECT_GT(glm::cross(b - a, c - a).y, 0) << "triangle " << t / 3 << " faces down";
    }
    const Mesh waved = MeshBuilder::Plane(8, 8, 16, 16, {0.3f, 4.0f, 0.5f});
    EXPECT_LE(waved.GetBounds().max.y, 0.3f + 1e-5f);
    // The upper bound alone would also pass for a flat plane, so the height range must show that
    // the waves are really there. A normal with y above 0.5 leans less than 60 degrees from
    // straight up.
    EXPECT_GT(waved.GetBounds().Size().y, 0.2f);
    for (const glm::vec3& n : waved.normals) EXPECT_GT(n.y, 0.5f);
}

TEST(MeshBuilderTest, MergeBakesTransformsAndColours) {
    const glm::vec4 brown{0.5f, 0.3f, 0.1f, 1}, white{1, 1, 1, 1};
    MeshBuilder animal;
    animal.Add(MeshBuilder::RoundedBox({1, 0.6f, 1.6f}, 0.2f), glm::mat4(1.0f), brown);
    // The scale applies first, then the move: the unit sphere shrinks to radius 0.4 around (0,
    // 0.5, 1). Its volume shrinks by 0.4^3 = 0.064, the factor used in the volume sum below.
    const glm::mat4 head = glm::translate(glm::mat4(1.0f), {0, 0.5f, 1.0f}) * glm::scale(glm::mat4(1.0f), glm::vec3(0.4f));
    animal.Add(MeshBuilder::IcoSphere(1, 1), head, white);
    // A mirrored ear (negative scale) must still face outwards.
    const glm::mat4 ear = glm::translate(glm::mat4(1.0f), {-0.3f, 1.0f, 1.0f}) * glm::scale(glm::mat4(1.0f), {-0.2f, 0.3f, 0.2f});
    // One negative axis gives a determinant of -0.2 * 0.3 * 0.2 = -0.012, which reverses the
    // winding unless the merge turns the triangles round again. The volume sum below uses its
    // absolute value.
    animal.Add(MeshBuilder::Cone(1, 1, 6), ear);
    const Mesh m = animal.Build("Horse");

    const Mesh body = MeshBuilder::RoundedBox({1, 0.6f, 1.6f}, 0.2f), ball = MeshBuilder::IcoSphere(1, 1), cone = MeshBuilder::Cone(1, 1, 6);
    EXPECT_EQ(m.name, "Horse");
    EXPECT_EQ(m.VertexCount(), body.VertexCount() + ball.VertexCount() + cone.VertexCount());
    EXPECT_EQ(m.colors.front(), brown);
    // Parts are stored in the order they were added, so the sphere's first vertex comes right
    // after the body's last.
    EXPECT_EQ(m.colors[body.VertexCount()], white);
    EXPECT_EQ(m.colors.back(), white);   // the cone keeps its own (white) colours
    // The three shells overlap but stay separate surfaces; each is closed by itself, so the merged
    // edges still pair up.
    EXPECT_TRUE(IsClosed(m));
    // The cone is centred on its origin, so its tip at y = 0.5 lands at 1.0 + 0.5 * 0.3 = 1.15.
    // The head reaches 1.0 + 0.4 = 1.4 along z.
    EXPECT_NEAR(m.GetBounds().max.y, 1.15f, 1e-4f);   // the ear's tip
    EXPECT_NEAR(m.GetBounds().max.z, 1.4f, 1e-4f);    // the head's front
    // Each part's volume adds up, so no part is inside out.
    EXPECT_NEAR(SignedVolume(m), SignedVolume(body) + SignedVolume(ball) * 0.064f + SignedVolume(cone) * 0.012f, 1e-3f);
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1, 1e-4f);
}

TEST(MeshBuilderTest, FlattenGivesFaceNormals) {
    const Mesh smooth = MeshBuilder::IcoSphere(1, 1);
    const Mesh flat = MeshBuilder::Flatten(smooth);
    // Corners can no longer be shared, because each triangle needs its own normal at them: three
    // vertices per triangle.
    EXPECT_EQ(flat.VertexCount(), smooth.TriangleCount() * 3);
    // The split corners still coincide, and IsClosed welds by position, so flattening must not
    // open the surface.
    EXPECT_TRUE(IsClosed(flat));
    for (size_t t = 0; t + 2 < flat.indices.size(); t += 3) {
        // `t` indexes the normals directly, without going through `indices`: the vertices are
        // expected in triangle order, so t, t + 1 and t + 2 belong to one face.
        EXPECT_EQ(flat.normals[t], flat.normals[t + 1]);
        EXPECT_EQ(flat.normals[t], flat.normals[t + 2]);
    }
    EXPECT_NEAR(SignedVolume(flat), SignedVolume(smooth), 1e-4f);
}

// A sphere sunk into the ground keeps what stands out of it: every triangle with a corner above
// the cut (those crossing it whole), none wholly below, and only the vertices those use.
TEST(MeshBuilderTest, KeepFacesLeavesOutTheRejectedFacesAndTheirVertices) {
    const Mesh sphere = MeshBuilder::IcoSphere(1, 2);
    // The sphere spans y from -1 to 1, so -2 keeps every face, 2 rejects every face, and the cuts
    // between them split it.
    for (float cut : {-2.0f, -0.3f, 0.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(cut);
        const auto standsOut = [cut](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
            return a.y >= cut || b.y >= cut || c.y >= cut;
        };
        const Mesh kept = MeshBuilder::KeepFaces(sphere, standsOut);
        // Counts the faces by running the same predicate over the source mesh; each true adds 1.
        size_t expected = 0;
        for (size_t t = 0; t + 2 < sphere.indices.size(); t += 3)
            expected += standsOut(sphere.positions[sphere.indices[t]], sphere.positions[sphere.indices[t + 1]],
                                  sphere.positions[sphere.indices[t + 2]]);
        EXPECT_EQ(kept.TriangleCount(), expected);
        // Marks each vertex that some kept triangle refers to; one left unmarked was copied for
        // nothing. With no vertices at all, all_of is true.
        std::vector<bool> used(kept.VertexCount(), false);
        for (uint32_t i : kept.indices) used[i] = true;
        EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; })) << "an unused vertex was kept";
        ASSERT_EQ(kept.normals.size(), kept.VertexCount());
        // An empty mesh has no meaningful bounds. Otherwise each kept triangle has a corner at or
        // above the cut, so the top of the bounds must reach it.
        if (kept.TriangleCount() > 0) {
            EXPECT_GE(kept.GetBounds().max.y, cut);
        }
        if (cut < -1) {
            EXPECT_EQ(kept.TriangleCount(), sphere.TriangleCount());
        }
        if (cut > 1) {
            EXPECT_EQ(kept.TriangleCount(), 0u);
        }
    }
}

TEST(MeshBuilderTest, BadMeshDataIsRejectedWithTheMeshName) {
    Mesh m;
    m.name = "Broken";
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Three positions allow indices 0 to 2, so 3 is the first one out of range.
    m.indices = {0, 1, 3};
    try {
        m.MarkChanged();
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        // The message has to name both the mesh and the offending index, so that bad data can be
        // traced to its source.
        EXPECT_NE(std::string(e.what()).find("Broken"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("index 3"), std::string::npos);
    }
    m.indices = {0, 1, 2};
    // Read before the call, since MarkChanged is what raises the version.
    const uint32_t before = m.Version();
    m.MarkChanged();   // missing normals are computed, colours default to white
    EXPECT_GT(m.Version(), before);
    // The triangle lies in the xy plane, so its normal is along z: cross((1, 0, 0), (0, 1, 0)) =
    // (0, 0, 1). The absolute value accepts either direction.
    EXPECT_NEAR(std::abs(m.normals[0].z), 1, 1e-5f);
    EXPECT_EQ(m.colors[0], glm::vec4(1));
}
