// Terrain looks by kind: the column, the surface layer and the scattered decoration of each
// segment, merged per material so a segment is one or two draws, and its small scattered detail
// (grass tufts, stones) one more that only near segments draw.
#include "art/TerrainLooks.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "art/AnimalMeshesParts.h"
#include "art/ArtScatter.h"
#include "art/LookRecipe.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

using AnimalParts::Hex;
using AnimalParts::Shade;
using Kind = Configs::SPEED_TYPE;

namespace {

constexpr float LANE_HALF_WIDTH = 2.25f;   // metres either side of x = 0 that the racers use
constexpr float TOP_LAYER = 0.14f;         // metres of surface colour over the column
// Grass tufts and stones are a few centimetres: beyond this distance (m) they cover a few pixels
// of a phone's screen and cost more to draw (thousands of tiny triangles) than they show.
constexpr float DETAIL_DRAW_DISTANCE = 45.0f;

using Scatter = ArtScatter;   // seeded per segment

uint32_t Seed(Kind kind, const glm::vec3& size) {
    auto bits = [](float f) { return static_cast<uint32_t>(std::lround(f * 1000.0f)); };
    return (static_cast<uint32_t>(kind) + 1) * 73856093u ^ bits(size.x) * 19349663u ^ bits(size.y) * 83492791u ^
           bits(size.z) * 2654435761u;
}

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 At(const glm::vec3& p, const glm::vec3& scale) { return glm::scale(At(p), scale); }

engine::Mesh Faceted(const engine::Mesh& m) { return engine::MeshBuilder::Flatten(m); }

// The water's bed: its top colour, and how far under the resting surface its top lies (m).
const glm::vec4 WATER_BED_TOP = Hex(0x1F6FB8);
constexpr float WATER_BED_DEPTH = 0.03f;

// `mesh` with its sides only: every face lying flat (its three corners at one height) left out.
engine::Mesh SidesOnly(const engine::Mesh& mesh) {
    return engine::MeshBuilder::KeepFaces(mesh, [](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        return std::abs(b.y - a.y) >= 1e-4f || std::abs(c.y - a.y) >= 1e-4f;
    });
}

// Column under a surface layer: `top` colours the upper TOP_LAYER metres, `side` the rest. The
// layer comes first in the mesh: drawn in mesh order, the body's top face under it then fails the
// depth test instead of being shaded over the whole running surface and painted over again.
void Column(engine::MeshBuilder& b, const glm::vec3& size, const glm::vec4& top, const glm::vec4& side) {
    const float layer = std::min(TOP_LAYER, size.y * 0.5f);
    const float body = size.y - layer;
    b.Add(engine::MeshBuilder::Box({size.x, layer, size.z}), At({0, size.y * 0.5f - layer * 0.5f, 0}), top);
    if (body > 0) b.Add(engine::MeshBuilder::Box({size.x, body, size.z}), At({0, -size.y * 0.5f + body * 0.5f, 0}), side);
}

// Grass tufts: little cones in two greens along both edges, a few between the lanes.
void Tufts(engine::MeshBuilder& b, const glm::vec3& size, const glm::vec4& green, Scatter& rnd) {
    const engine::Mesh cone = Faceted(engine::MeshBuilder::Cone(0.06f, 0.16f, 5));
    const float top = size.y * 0.5f;
    const int count = static_cast<int>(size.z * 1.6f);
    for (int i = 0; i < count; ++i) {
        const float side = rnd.Next() < 0.5f ? -1.0f : 1.0f;
        const bool inner = rnd.Next() < 0.15f;   // between two lanes, kept low
        const float x = inner ? side * 0.75f + rnd.Range(-0.1f, 0.1f) : side * rnd.Range(LANE_HALF_WIDTH + 0.1f, size.x * 0.5f - 0.2f);
        if (std::abs(x) > size.x * 0.5f - 0.2f) continue;
        const float z = rnd.Range(-size.z * 0.5f + 0.2f, size.z * 0.5f - 0.2f);
        const float scale = inner ? 0.35f : rnd.Range(0.7f, 1.3f);
        const glm::vec4 c = rnd.Next() < 0.5f ? Shade(green, 0.75f) : Shade(green, 1.2f);
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 p{x + (k - 1) * 0.05f * scale, top + 0.08f * scale, z + (k % 2) * 0.04f};
            b.Add(cone, At(p, glm::vec3(scale, scale * (k == 1 ? 1.3f : 1.0f), scale)), c);
        }
        if (!inner && rnd.Next() < 0.2f) {   // a flower now and then
            const glm::vec4 petal = rnd.Next() < 0.5f ? Hex(0xFFF176) : Hex(0xFF8A80);
            b.Add(Faceted(engine::MeshBuilder::IcoSphere(0.045f, 0)), At({x + 0.12f, top + 0.06f, z}), petal);
        }
    }
}

// Rounded lumps on the edges beyond the lanes (snow mounds, dunes, rocks).
void EdgeLumps(engine::MeshBuilder& b, const glm::vec3& size, const glm::vec4& color, float height, Scatter& rnd) {
    const engine::Mesh lump = Faceted(engine::MeshBuilder::IcoSphere(1.0f, 1));
    const int count = std::max(1, static_cast<int>(size.z / 2.0f));
    for (int i = 0; i < count; ++i) {
        for (float side : {-1.0f, 1.0f}) {
            const float r = rnd.Range(0.25f, 0.4f);
            const float x = side * (size.x * 0.5f - r * 1.05f);
            const float z = rnd.Range(-size.z * 0.5f + r, size.z * 0.5f - r);
            b.Add(lump, At({x, size.y * 0.5f, z}, {r, height * rnd.Range(0.7f, 1.2f), r * 1.5f}), Shade(color, rnd.Range(0.93f, 1.03f)));
        }
    }
}

// Stones on the running face of a wall or cliff (the box's +y face), in shades of `rock`.
void Stones(engine::MeshBuilder& b, const glm::vec3& size, const glm::vec4& rock, float big, Scatter& rnd) {
    const engine::Mesh stone = Faceted(engine::MeshBuilder::IcoSphere(1.0f, 0));
    const int count = static_cast<int>(size.x * size.z * 2.5f);
    for (int i = 0; i < count; ++i) {
        const float r = rnd.Range(0.06f, big);
        const glm::vec3 p{rnd.Range(-size.x * 0.5f + r, size.x * 0.5f - r), size.y * 0.5f,
                          rnd.Range(-size.z * 0.5f + r, size.z * 0.5f - r)};
        b.Add(stone, At(p, {r, r * 0.22f, r}), Shade(rock, rnd.Range(0.75f, 1.15f)));
    }
}

}  // namespace

glm::vec4 TerrainLooks::SurfaceColor(Kind kind) {
    switch (kind) {
        case Kind::WATER: return Hex(0x3FA9F5);
        case Kind::SNOW: return Hex(0xEAF4FF);
        case Kind::SAND: return Hex(0xF2CF6B);
        case Kind::WOOD: return Hex(0xA86B3C);
        case Kind::CLIMB: return Hex(0x9AA3AD);
        case Kind::CLIFF: return Hex(0x4B4F58);
        case Kind::SLOPE: return Hex(0x9BDB6A);
        case Kind::LAND:
        case Kind::NONE: break;
    }
    return Hex(0x5DBB46);
}

std::shared_ptr<engine::Material> TerrainLooks::SolidMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>("Lit");
        m->name = "M_Terrain";
        return m;
    }();
    return material;
}

std::shared_ptr<engine::Material> TerrainLooks::WaterMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>("Water");
        m->name = "M_Water";
        m->SetFloat("_WaveAmplitude", 0.035f);
        m->SetFloat("_WaveLength", 1.8f);
        m->SetFloat("_WaveSpeed", 0.5f);
        // The bed's top, just under the surface, shows in the deepest troughs: the program draws it
        // (see the water segment's meshes below), so the bed mesh has no top face.
        m->SetFloat("_BedDepth", WATER_BED_DEPTH);
        m->SetVector("_BedColor", WATER_BED_TOP);
        return m;
    }();
    return material;
}

namespace {

// Kinds whose small scattered detail (tufts, stones) is a part of its own, drawn only near.
bool HasDetail(Kind kind) {
    return kind == Kind::LAND || kind == Kind::NONE || kind == Kind::SLOPE || kind == Kind::CLIMB || kind == Kind::CLIFF;
}

// The meshes of a segment's parts, in the order Build names them (the deferred parts carry the names).
std::vector<engine::Mesh> SegmentMeshes(Kind kind, const glm::vec3& size) {
    Scatter rnd(Seed(kind, size));
    const glm::vec4 surface = TerrainLooks::SurfaceColor(kind);
    engine::MeshBuilder solid, detail;

    switch (kind) {
        case Kind::WATER: {
            // The bed: a column whose top lies WATER_BED_DEPTH under the resting surface, seen only
            // from the side. Its flat faces are left out: the opaque surface covers them, and the
            // water's program draws the top where a trough sinks below it.
            const float bedHeight = std::max(0.01f, size.y - 0.04f);
            Column(solid, {size.x, bedHeight, size.z}, WATER_BED_TOP, Hex(0x1A4F8A));
            engine::MeshBuilder shifted;
            shifted.Add(SidesOnly(solid.Build()), At({0, size.y * 0.5f - 0.01f - WATER_BED_DEPTH - bedHeight * 0.5f, 0}));
            std::vector<engine::Mesh> meshes;
            meshes.push_back(shifted.Build());
            const int xs = std::max(2, static_cast<int>(size.x * 2)), zs = std::max(2, static_cast<int>(size.z * 2));
            engine::MeshBuilder top;
            top.Add(engine::MeshBuilder::Plane(size.x, size.z, xs, zs, {}, surface), At({0, size.y * 0.5f - 0.01f, 0}));
            meshes.push_back(top.Build());
            return meshes;
        }
        case Kind::SAND: {
            // The dunes over the column first, for the same reason as the column's layer.
            const int xs = std::max(2, static_cast<int>(size.x * 2)), zs = std::max(2, static_cast<int>(size.z * 2));
            const engine::PlaneWave dunes{0.03f, 2.6f, rnd.Range(0.0f, 6.28f)};
            solid.Add(Faceted(engine::MeshBuilder::Plane(size.x, size.z, xs, zs, dunes)), At({0, size.y * 0.5f + 0.03f, 0}),
                      Shade(surface, 1.05f));
            Column(solid, size, surface, Hex(0xD39B45));
            EdgeLumps(solid, size, Hex(0xEFC25A), 0.3f, rnd);
            break;
        }
        case Kind::SNOW: {
            Column(solid, size, surface, Hex(0xB9D0EA));
            EdgeLumps(solid, size, Hex(0xF7FBFF), 0.28f, rnd);
            break;
        }
        case Kind::WOOD: {
            // The planks and rails first, the beam under them after (as the column's layer).
            const int planks = std::max(1, static_cast<int>(std::round(size.z / 0.5f)));
            const float pitch = size.z / planks;
            for (int i = 0; i < planks; ++i) {
                const float z = -size.z * 0.5f + pitch * (i + 0.5f);
                const glm::vec4 c = Shade(surface, i % 3 == 0 ? 0.86f : i % 3 == 1 ? 1.0f : 0.93f);
                solid.Add(engine::MeshBuilder::Box({size.x - 0.1f, 0.1f, pitch - 0.05f}), At({0, size.y * 0.5f - 0.05f, z}), c);
            }
            for (float side : {-1.0f, 1.0f})
                solid.Add(engine::MeshBuilder::Box({0.14f, 0.12f, size.z}), At({side * (size.x * 0.5f - 0.07f), size.y * 0.5f + 0.06f, 0}),
                          Hex(0x6B4226));
            solid.Add(engine::MeshBuilder::Box({size.x, std::max(0.01f, size.y - 0.1f), size.z}), At({0, -0.05f, 0}), Hex(0x5A3A20));
            break;
        }
        case Kind::CLIMB: {
            // The face is the box's +y side; the box's z runs up the wall.
            solid.Add(engine::MeshBuilder::Box(size), glm::mat4(1.0f), Hex(0x7F8893));
            const int ledges = std::max(1, static_cast<int>(size.z / 0.45f));
            for (int i = 1; i <= ledges; ++i) {
                const float z = -size.z * 0.5f + size.z * i / (ledges + 1.0f);
                solid.Add(engine::MeshBuilder::Box({size.x * 0.92f, 0.07f, 0.07f}), At({0, size.y * 0.5f + 0.035f, z}),
                          Shade(surface, 1.12f));
            }
            Stones(detail, size, surface, 0.16f, rnd);
            break;
        }
        case Kind::CLIFF: {
            solid.Add(engine::MeshBuilder::Box(size), glm::mat4(1.0f), Hex(0x3A3D45));
            Stones(detail, size, surface, 0.32f, rnd);
            break;
        }
        case Kind::SLOPE:
        case Kind::LAND:
        case Kind::NONE: {
            Column(solid, size, surface, Hex(0x8B5A2B));
            Tufts(detail, size, surface, rnd);
            break;
        }
    }
    std::vector<engine::Mesh> meshes;
    meshes.push_back(solid.Build());
    if (HasDetail(kind)) meshes.push_back(detail.Build());
    return meshes;
}

}  // namespace

std::vector<LookPart> TerrainLooks::Build(Kind kind, const glm::vec3& size) {
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] <= 0)
            throw std::invalid_argument(fmt::format("TerrainLooks: {} segment size [{}, {}, {}]: every side must be positive",
                                                    Configs::Name(kind), size.x, size.y, size.z));
    const std::string name(Configs::Name(kind));
    std::vector<LookPart> parts;
    if (kind == Kind::WATER) {
        // The bed's top lies just under the surface: drawn after every opaque mesh of order 0,
        // the depth test turns away what the surface covers instead of shading it twice.
        parts.push_back({.name = name + "_Bed", .material = SolidMaterial(), .sortingOrder = 1});
        parts.push_back({.name = name + "_Surface", .material = WaterMaterial()});
    } else {
        parts.push_back({.name = name, .material = SolidMaterial()});
        if (HasDetail(kind))
            parts.push_back({.name = name + "_Detail", .material = SolidMaterial(), .drawDistance = DETAIL_DRAW_DISTANCE});
    }
    std::vector<std::string> names;
    for (const LookPart& part : parts) names.push_back(part.name);
    const auto meshes = LookRecipe::Defer(names, [kind, size] { return SegmentMeshes(kind, size); });
    for (size_t i = 0; i < parts.size(); ++i) parts[i].mesh = meshes[i];
    return parts;
}

std::vector<engine::GameObject*> TerrainLooks::AttachParts(engine::GameObject* owner, const std::vector<LookPart>& parts) {
    std::vector<engine::GameObject*> made;
    for (const auto& part : parts) {
        auto* go = engine::GameObject::Create("Look_" + part.name, owner ? owner->transform() : nullptr);
        const glm::mat4& m = part.local;
        go->transform()->SetLocalPosition(glm::vec3(m[3]));
        const glm::vec3 scale{glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
        go->transform()->SetLocalRotation(glm::quat_cast(glm::mat3(glm::vec3(m[0]) / scale.x, glm::vec3(m[1]) / scale.y,
                                                                   glm::vec3(m[2]) / scale.z)));
        go->transform()->SetLocalScale(scale);
        go->AddComponent<engine::MeshFilter>()->mesh = part.mesh;
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->material = part.material;
        renderer->drawDistance = part.drawDistance;
        renderer->sortingOrder = part.sortingOrder;
        made.push_back(go);
    }
    return made;
}
