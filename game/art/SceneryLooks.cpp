// Obstacles, the finish line and its mascot, confetti, and the backdrop.
#include "art/SceneryLooks.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include "art/AnimalMeshes.h"
#include "art/AnimalMeshesParts.h"
#include "art/ArtScatter.h"
#include "art/LookRecipe.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ParticleSystem.h"

using AnimalParts::Hex;
using AnimalParts::Shade;
using engine::MeshBuilder;

namespace {

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 At(const glm::vec3& p, const glm::vec3& s) { return glm::scale(At(p), s); }

using Scatter = ArtScatter;   // the backdrop and the stone chips

std::shared_ptr<engine::Material> CloudMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>("Unlit");
        m->name = "M_Cloud";
        return m;
    }();
    return material;
}

// One octant of a crate: planks on its outer faces with a dark frame along its outer edges.
void CratePiece(MeshBuilder& b, const glm::vec3& piece, const glm::ivec3& out, int index) {
    const glm::vec4 wood = Shade(Hex(0xC98B4B), index % 2 ? 0.94f : 1.0f), frame = Hex(0x7A4A22);
    b.Add(MeshBuilder::Box(piece * 0.98f), glm::mat4(1.0f), wood);
    const float beam = std::min({piece.x, piece.y, piece.z}) * 0.22f;
    // Edges of the whole crate that run through this piece: where two of its outer faces meet.
    for (int axis = 0; axis < 3; ++axis) {
        const int a = (axis + 1) % 3, c = (axis + 2) % 3;
        glm::vec3 size(beam * 1.04f);
        size[axis] = piece[axis];
        glm::vec3 at(0);
        at[a] = out[a] * (piece[a] * 0.5f - beam * 0.5f + beam * 0.04f);
        at[c] = out[c] * (piece[c] * 0.5f - beam * 0.5f + beam * 0.04f);
        b.Add(MeshBuilder::Box(size), At(at), frame);
    }
    // A diagonal brace on the front/back face of the piece.
    glm::vec3 brace{piece.x * 1.2f, beam * 0.8f, beam * 0.5f};
    const float tilt = std::atan2(piece.y, piece.x) * (out.x * out.y > 0 ? 1.0f : -1.0f);
    b.Add(MeshBuilder::Box(brace), At({0, 0, out.z * (piece.z * 0.5f + beam * 0.2f)}) *
                                      glm::rotate(glm::mat4(1.0f), tilt, glm::vec3(0, 0, 1)) *
                                      glm::scale(glm::mat4(1.0f), glm::vec3(0.75f, 1, 1)),
          frame);
}

// One octant of a stone block: a rounded chunk with a couple of chips, in shades of grey.
void StonePiece(MeshBuilder& b, const glm::vec3& piece, const glm::ivec3& out, Scatter& rnd) {
    const glm::vec4 rock = Shade(Hex(0x8D939B), rnd.Range(0.85f, 1.08f));
    b.Add(MeshBuilder::Flatten(MeshBuilder::RoundedBox(piece * 0.98f, std::min({piece.x, piece.y, piece.z}) * 0.25f, 1)),
          glm::mat4(1.0f), rock);
    const engine::Mesh chip = MeshBuilder::Flatten(MeshBuilder::IcoSphere(1.0f, 0));
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 p{out.x * piece.x * rnd.Range(0.1f, 0.4f), out.y * piece.y * 0.48f, out.z * piece.z * rnd.Range(0.1f, 0.4f)};
        b.Add(chip, At(p, glm::vec3(piece.x * 0.18f, piece.y * 0.1f, piece.z * 0.18f)), Shade(rock, 0.8f));
    }
    // A mossy streak on top pieces.
    if (out.y > 0) b.Add(MeshBuilder::Box({piece.x * 0.7f, 0.02f, piece.z * 0.5f}), At({0, piece.y * 0.49f, 0}), Hex(0x6FA84A));
}

// The octant of piece `i`: bit 0 +x, bit 1 +y, bit 2 +z (each axis -1 or +1).
glm::ivec3 Octant(int i) { return {i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1}; }

}  // namespace

std::vector<SceneryLooks::DebrisPiece> SceneryLooks::BuildObstacle(const std::string& style, const glm::vec3& size) {
    if (style != "crate" && style != "stone")
        throw std::invalid_argument(fmt::format("SceneryLooks: obstacle style \"{}\" (expected crate or stone)", style));
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(size[i]) || size[i] <= 0)
            throw std::invalid_argument(fmt::format("SceneryLooks: {} obstacle size [{}, {}, {}]: every side must be positive",
                                                    style, size.x, size.y, size.z));
    const glm::vec3 piece = size * 0.5f;
    std::vector<std::string> names;
    for (int i = 0; i < 8; ++i) names.push_back(fmt::format("{}_Piece{}", style, i));
    // The stone's chips run one scatter stream through all eight pieces, so they are made together.
    const auto meshes = LookRecipe::Defer(names, [style, size, piece] {
        Scatter rnd = ArtScatter::Spread(static_cast<uint32_t>(size.x * 1000 + size.y * 100 + size.z * 10), 12345u);
        std::vector<engine::Mesh> made;
        for (int i = 0; i < 8; ++i) {
            MeshBuilder b;
            if (style == "crate") CratePiece(b, piece, Octant(i), i);
            else StonePiece(b, piece, Octant(i), rnd);
            made.push_back(b.Build());
        }
        return made;
    });
    std::vector<DebrisPiece> pieces;
    for (int i = 0; i < 8; ++i) {
        DebrisPiece d;
        d.part = {names[static_cast<size_t>(i)], meshes[static_cast<size_t>(i)], TerrainLooks::SolidMaterial(), glm::mat4(1.0f)};
        d.center = glm::vec3(Octant(i)) * size * 0.25f;
        d.size = piece;
        pieces.push_back(std::move(d));
    }
    return pieces;
}

namespace {

// The arch (posts and banner) and the checker strip of a finish volume of `size`.
std::vector<engine::Mesh> FinishMeshes(const glm::vec3& size) {
    const float floor = -size.y * 0.5f;
    const float postX = size.x * 0.5f + 0.15f;
    const float top = size.y * 0.5f + 0.6f;
    MeshBuilder frame;
    for (float side : {-1.0f, 1.0f}) {
        frame.Add(MeshBuilder::Cylinder(0.16f, top - floor, 10), At({side * postX, (top + floor) * 0.5f, 0}), Hex(0xF5F5F5));
        for (float y : {floor + 0.5f, floor + 1.2f, floor + 1.9f})   // red rings up the posts
            frame.Add(MeshBuilder::Cylinder(0.17f, 0.22f, 10), At({side * postX, y, 0}), Hex(0xE53935));
        frame.Add(MeshBuilder::IcoSphere(0.26f, 1), At({side * postX, top + 0.15f, 0}), Hex(0xFFC21A));
        frame.Add(MeshBuilder::Cylinder(0.3f, 0.12f, 10), At({side * postX, floor + 0.06f, 0}), Hex(0xB0B6BE));
    }
    // The banner: a checker board of 16 x 3 squares framed in red, across the top.
    const int columns = 16, rows = 3;
    const float bannerW = size.x + 0.1f, bannerH = 0.75f, cell = bannerW / columns;
    const float bannerY = top - bannerH * 0.5f - 0.1f;
    frame.Add(MeshBuilder::Box({bannerW + 0.2f, bannerH + 0.16f, 0.08f}), At({0, bannerY, 0}), Hex(0xE53935));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const glm::vec4 colour = (r + c) % 2 ? Hex(0x202020) : Hex(0xFAFAFA);
            const glm::vec3 p{-bannerW * 0.5f + cell * (c + 0.5f), bannerY - bannerH * 0.5f + (bannerH / rows) * (r + 0.5f), 0};
            for (float face : {-1.0f, 1.0f})
                frame.Add(MeshBuilder::Box({cell, bannerH / rows, 0.02f}), At(p + glm::vec3(0, 0, face * 0.05f)), colour);
        }
    // The line on the ground: two rows of checks just above the track.
    MeshBuilder strip;
    const int checks = 24;
    const float check = size.x / checks;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < checks; ++c)
            strip.Add(MeshBuilder::Box({check, 0.02f, check}),
                      At({-size.x * 0.5f + check * (c + 0.5f), floor + 0.012f, (r - 0.5f) * check}),
                      (r + c) % 2 ? Hex(0x202020) : Hex(0xFAFAFA));
    std::vector<engine::Mesh> meshes;
    meshes.push_back(frame.Build());
    meshes.push_back(strip.Build());
    return meshes;
}

}  // namespace

std::vector<LookPart> SceneryLooks::BuildFinishLine(const glm::vec3& size) {
    const auto meshes = LookRecipe::Defer({"FinishArch", "FinishStrip"}, [size] { return FinishMeshes(size); });
    return {{"FinishArch", meshes[0], TerrainLooks::SolidMaterial(), glm::mat4(1.0f)},
            {"FinishStrip", meshes[1], TerrainLooks::SolidMaterial(), glm::mat4(1.0f)}};
}

glm::vec3 SceneryLooks::MascotPosition(const glm::vec3& finishSize) {
    return {finishSize.x * 0.5f + 1.1f, -finishSize.y * 0.5f, -0.3f};
}

engine::GameObject* SceneryLooks::CreateMascot(engine::Transform* parent, float height) {
    auto* go = engine::GameObject::Create("Mascot", parent);
    auto* animator = go->AddComponent<engine::Animator>();
    animator->AddState("Idle");
    animator->AddState("Win", 3.0f, false);
    animator->DeclareTrigger("Win");
    animator->AddTransition(engine::Animator::ANY_STATE, "Win").WhenTrigger("Win").AllowSelf();
    animator->AddTransition("Win", "Idle").AfterExitTime(1.0f);
    const AnimalMeshes::Model model = AnimalMeshes::Build("Mascot", 2, {height * 0.5f, height});
    AnimalMeshes::Attach(go, model, animator);
    go->transform()->SetLocalEulerAngles({0, 200, 0});   // turned towards the racers coming in
    return go;
}

const std::vector<glm::vec4>& SceneryLooks::ConfettiColors() {
    static const std::vector<glm::vec4> colors = {Hex(0xFF4D4D), Hex(0xFFC928), Hex(0x4CD137), Hex(0x2E9BFF),
                                                  Hex(0x9B5CF6), Hex(0xFF8AD8)};
    return colors;
}

void SceneryLooks::ConfigureConfetti(engine::ParticleSystem& system, int pair) {
    const auto& colors = ConfettiColors();
    const size_t n = colors.size();
    const size_t i = static_cast<size_t>(((pair % static_cast<int>(n)) + static_cast<int>(n)) % static_cast<int>(n));
    auto& s = system.settings;
    s.duration = 1.0f;
    s.looping = false;
    s.playOnAwake = false;
    s.startLifetime = {1.6f, 2.6f};
    s.startSpeed = {5.0f, 8.0f};
    s.startSize = {0.08f, 0.16f};
    s.startColorA = colors[i];
    s.startColorB = colors[(i + 1) % n];
    s.colorOverLifetime = true;
    s.colorAtBirth = {1, 1, 1, 1};
    s.colorAtDeath = {1, 1, 1, 0};
    s.gravity = {0, -6.0f, 0};
    s.drag = 0.6f;
    s.rateOverTime = 0;
    s.bursts = {{0.0f, 60}, {0.25f, 40}};
    s.shape = engine::ParticleShape::Cone;
    s.angle = 35;
    s.radius = 0.5f;
    s.simulationSpace = engine::ParticleSpace::World;
    s.maxParticles = 200;
}

namespace {

constexpr float BACKDROP_CHUNK = 40.0f;   // metres of track per backdrop chunk (they cull one by one)

// The land (meadows, hills, trees) and the clouds of backdrop chunk `index`, which starts at z0.
// Each chunk has its own scatter stream, so a chunk is made without the ones before it.
std::vector<engine::Mesh> BackdropChunk(float z0, int index, uint32_t seed) {
    constexpr float CHUNK = BACKDROP_CHUNK, GROUND_Y = -2.5f, TRACK_CLEAR = 3.4f;
    static const engine::Mesh hill = MeshBuilder::Flatten(MeshBuilder::IcoSphere(1.0f, 1));
    static const engine::Mesh& crown = hill;
    static const engine::Mesh& puff = hill;
    static const engine::Mesh pine = MeshBuilder::Flatten(MeshBuilder::Cone(1.0f, 1.0f, 7));
    static const engine::Mesh trunk = MeshBuilder::Cylinder(1.0f, 1.0f, 6);
    Scatter rnd = ArtScatter::Spread(seed * 7919u + static_cast<uint32_t>(index), 12345u);
    // Built apart and joined front-most first: the trees stand before the hills and both on the
    // meadow, so drawn in that order the depth test turns away the meadow and hill pixels they
    // cover instead of shading them twice. The scatter stream is drawn in the same order as ever.
    MeshBuilder meadow, hills, foliage, trunks, sky;
    for (float side : {-1.0f, 1.0f}) {
        // Meadow on either side of the track, just outside it.
        meadow.Add(MeshBuilder::Box({60.0f, 0.2f, CHUNK}), At({side * (TRACK_CLEAR + 30.0f), GROUND_Y - 0.1f, z0 + CHUNK * 0.5f}),
                 Hex(0x7CCB5B));
        // Rolling hills far out.
        for (int i = 0; i < 3; ++i) {
            const float r = rnd.Range(7.0f, 14.0f);
            const glm::vec3 p{side * rnd.Range(20.0f, 40.0f), GROUND_Y - r * 0.25f, z0 + rnd.Range(0.0f, CHUNK)};
            hills.Add(hill, At(p, {r, r * rnd.Range(0.5f, 0.8f), r * 1.3f}), Shade(Hex(0x5DBB46), rnd.Range(0.8f, 1.15f)));
        }
        // Trees near the track: round ones and pines.
        for (int i = 0; i < 5; ++i) {
            const glm::vec3 base{side * rnd.Range(TRACK_CLEAR + 3.0f, 16.0f), GROUND_Y, z0 + rnd.Range(0.0f, CHUNK)};
            const float h = rnd.Range(1.6f, 3.2f);
            trunks.Add(trunk, At(base + glm::vec3(0, h * 0.3f, 0), {0.14f * h / 2, h * 0.6f, 0.14f * h / 2}), Hex(0x7A4A22));
            if (rnd.Next() < 0.5f) {
                foliage.Add(crown, At(base + glm::vec3(0, h * 0.8f, 0), glm::vec3(h * 0.35f)), Shade(Hex(0x3E9E3E), rnd.Range(0.85f, 1.2f)));
            } else {
                for (int k = 0; k < 2; ++k)
                    foliage.Add(pine, At(base + glm::vec3(0, h * (0.65f + 0.3f * k), 0), {h * (0.35f - 0.1f * k), h * 0.5f, h * (0.35f - 0.1f * k)}),
                             Shade(Hex(0x2F7D4A), rnd.Range(0.85f, 1.15f)));
            }
        }
    }
    // Two clouds per chunk, high up and to the sides (never straight over the track).
    for (int i = 0; i < 2; ++i) {
        glm::vec3 c{rnd.Range(-28.0f, 28.0f), rnd.Range(12.0f, 20.0f), z0 + rnd.Range(0.0f, CHUNK)};
        if (std::abs(c.x) < 6) c.x += c.x < 0 ? -6.0f : 6.0f;
        for (int k = 0; k < 4; ++k) {
            const float r = rnd.Range(1.2f, 2.2f);
            sky.Add(puff, At(c + glm::vec3((k - 1.5f) * 1.6f, rnd.Range(-0.3f, 0.5f), rnd.Range(-0.6f, 0.6f)), {r, r * 0.65f, r}),
                    Hex(0xFFFFFF));
        }
    }
    MeshBuilder land;
    land.Add(foliage.Build()).Add(trunks.Build());
    // The hills sink a third or more into the meadow: the faces wholly under it never show, and
    // each one would still cost its set-up.
    const auto standsOut = [](const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        return a.y >= GROUND_Y || b.y >= GROUND_Y || c.y >= GROUND_Y;
    };
    land.Add(MeshBuilder::KeepFaces(hills.Build(), standsOut)).Add(meadow.Build());
    std::vector<engine::Mesh> meshes;
    meshes.push_back(land.Build());
    meshes.push_back(sky.Build());
    return meshes;
}

}  // namespace

std::vector<LookPart> SceneryLooks::BuildBackdrop(float length, uint32_t seed) {
    if (!std::isfinite(length) || length < 0)
        throw std::invalid_argument(fmt::format("SceneryLooks: backdrop for a level of length {} (expected >= 0)", length));
    std::vector<LookPart> parts;
    int index = 0;
    for (float z0 = -40.0f; z0 < length + 80.0f; z0 += BACKDROP_CHUNK, ++index) {
        const std::string name = fmt::format("Backdrop{}", index);
        const auto meshes = LookRecipe::Defer({name, name + "_Clouds"}, [z0, index, seed] { return BackdropChunk(z0, index, seed); });
        const glm::vec3 middle{0.0f, 0.0f, z0 + BACKDROP_CHUNK * 0.5f};
        parts.push_back({.name = name, .mesh = meshes[0], .material = TerrainLooks::SolidMaterial(), .anchor = middle});
        parts.push_back({.name = name + "_Clouds", .mesh = meshes[1], .material = CloudMaterial(), .anchor = middle});
    }
    return parts;
}
