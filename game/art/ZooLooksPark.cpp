// The park's ground and decoration: a striped lawn, the paved central path with kerbs and a
// landing before each gate, a round plaza with a fountain at the far end, flower beds, trees and
// bushes in the strips beyond the enclosures, lamps between the gates, benches, a border hedge and
// the entrance arch. The enclosures themselves are separate looks placed by the scene.
#include <algorithm>
#include <array>
#include <string>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "art/AnimalMeshesParts.h"
#include "art/ArtPalette.h"
#include "art/TerrainLooks.h"
#include "art/ZooLooks.h"
#include "art/ZooLooksParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

using AnimalParts::Hex;
using AnimalParts::Shade;
using engine::MeshBuilder;
using namespace ZooParts;

namespace {

constexpr float PI = std::numbers::pi_v<float>;
// The park's extent and the layout the scene uses (scene units).
constexpr float MIN_X = -4.5f, MAX_X = 4.5f, MIN_Z = -3.0f, MAX_Z = 12.0f;
constexpr float PATH_HALF = 0.6f, PATH_START = -3.0f, PATH_END = 10.5f;
constexpr float ROW_X = 1.5f;                                   // enclosure centres at x = ±1.5
constexpr float ROW_Z[] = {1, 3, 5, 7, 9};
constexpr glm::vec3 PLAZA{0, 0, 11.05f};
constexpr float PLAZA_R = 0.85f;
constexpr glm::vec3 GIFT_SPOT{0.45f, 0, -0.6f};                  // kept clear for the gift box
constexpr float SURROUND_X = 10.0f, SURROUND_MIN_Z = -9.0f, SURROUND_MAX_Z = 18.0f;   // the woods beyond

// The decoration in bands across the park (and the woods beyond), one mesh each, so the follow
// camera's frustum drops the bands it does not see.
class Bands {
public:
    static constexpr int COUNT = 6;
    static constexpr float FROM = -9.0f, WIDTH = 4.5f;   // z of the first band's start, each band's depth
    engine::MeshBuilder& For(float z) {
        const int i = std::clamp(static_cast<int>(std::floor((z - FROM) / WIDTH)), 0, COUNT - 1);
        return _bands[static_cast<size_t>(i)];
    }
    engine::MeshBuilder& Band(int i) { return _bands[static_cast<size_t>(i)]; }

private:
    std::array<engine::MeshBuilder, COUNT> _bands;
};

bool InEnclosure(const glm::vec3& p, float margin) {
    for (float z : ROW_Z)
        for (float x : {-ROW_X, ROW_X})
            if (std::abs(p.x - x) < 0.8f + margin && std::abs(p.z - z) < 0.8f + margin) return true;
    return false;
}

// The flower beds (centre, radii), kept clear of trees and bushes.
struct Bed {
    glm::vec3 centre;
    glm::vec2 radii;
};
constexpr Bed BEDS[] = {{{-1.55f, 0, -1.5f}, {0.55f, 0.35f}},
                        {{1.6f, 0, -1.75f}, {0.5f, 0.3f}},
                        {{-1.55f, 0, 11.2f}, {0.45f, 0.35f}},
                        {{1.55f, 0, 11.2f}, {0.45f, 0.35f}},
                        {{-3.3f, 0, 5.0f}, {0.3f, 0.55f}},
                        {{3.3f, 0, 5.0f}, {0.3f, 0.55f}}};

bool Blocked(const glm::vec3& p, float margin) {
    for (const Bed& bed : BEDS)
        if (glm::length(glm::vec2((p.x - bed.centre.x) / (bed.radii.x + margin), (p.z - bed.centre.z) / (bed.radii.y + margin))) < 1.0f)
            return true;
    if (std::abs(p.x) < PATH_HALF + margin && p.z < PATH_END + margin) return true;
    if (glm::length(glm::vec2(p.x - PLAZA.x, p.z - PLAZA.z)) < PLAZA_R + margin) return true;
    if (glm::length(glm::vec2(p.x - GIFT_SPOT.x, p.z - GIFT_SPOT.z)) < 0.25f + margin) return true;
    return InEnclosure(p, margin);
}

void Lawn(MeshBuilder& b) {
    // Mowing stripes across the park, alternating two greens; top at y = -0.01 so the path and
    // the pens (tops at 0) sit cleanly on it.
    const int stripes = 15;
    const float depth = (MAX_Z - MIN_Z) / stripes;
    for (int i = 0; i < stripes; ++i)
        b.Add(MeshBuilder::Box({MAX_X - MIN_X, 0.08f, depth}), At({0, -0.05f, MIN_Z + depth * (i + 0.5f)}),
              i % 2 ? Hex(0x6CC24A) : Hex(0x62B844));
}

void Path(MeshBuilder& b, Scatter& rnd) {
    const glm::vec4 grout = Hex(0xC4A57A), slab = Hex(0xEAD3A6);
    const float length = PATH_END - PATH_START;
    b.Add(MeshBuilder::Box({PATH_HALF * 2, 0.02f, length}), At({0, -0.012f, (PATH_START + PATH_END) * 0.5f}), grout);
    const int rows = static_cast<int>(std::round(length / 0.3f));
    const float pitch = length / rows;
    for (int r = 0; r < rows; ++r) {
        const float z = PATH_START + pitch * (r + 0.5f);
        // Two slabs a row, the joint moving from row to row like laid paving.
        const float joint = r % 2 ? 0.15f : -0.15f;
        const float xs[] = {-PATH_HALF, joint, PATH_HALF};
        for (int k = 0; k < 2; ++k) {
            const float w = xs[k + 1] - xs[k] - 0.025f;
            b.Add(MeshBuilder::Box({w, 0.012f, pitch - 0.025f}), At({(xs[k] + xs[k + 1]) * 0.5f, -0.006f, z}),
                  Shade(slab, rnd.Range(0.93f, 1.04f)));
        }
    }
    // White kerbs along both sides, open before each gate; a paved landing into each gate.
    const glm::vec4 kerb = Hex(0xFFF8EC);
    for (float s : {-1.0f, 1.0f}) {
        float from = PATH_START;
        auto kerbRun = [&](float a, float c) {
            if (c - a > 0.02f) b.Add(MeshBuilder::Box({0.04f, 0.03f, c - a}), At({s * (PATH_HALF + 0.01f), 0.0f, (a + c) * 0.5f}), kerb);
        };
        for (float z : ROW_Z) {
            kerbRun(from, z - 0.32f);
            from = z + 0.32f;
            b.Add(MeshBuilder::Box({0.12f, 0.012f, 0.6f}), At({s * (PATH_HALF + 0.06f), -0.006f, z}), Shade(slab, 0.97f));
        }
        kerbRun(from, PATH_END);
    }
}

// Paw prints along the middle of the path, leading in from the entrance: a pad and four toes,
// left and right in turn.
void PawPrints(MeshBuilder& b) {
    const glm::vec4 paw = Hex(0xC9A46E);
    int step = 0;
    for (float z = -2.4f; z < PATH_END - 0.2f; z += 0.55f, ++step) {
        const float side = step % 2 ? 0.08f : -0.08f;
        const glm::vec3 p{side, 0.001f, z};
        b.Add(Disc(0.045f, 1, 9, glm::vec4(1)), At(p, {1.0f, 1, 0.85f}), paw);
        for (int k = 0; k < 4; ++k) {
            const float a = glm::radians(-55.0f + k * 36.6f);
            b.Add(Disc(0.017f, 1, 7, glm::vec4(1)), At(p + glm::vec3(std::sin(a) * 0.06f, 0, std::cos(a) * 0.06f)), paw);
        }
    }
}

// Strings of little flags across the path between opposite lamps.
void Bunting(MeshBuilder& b, float z, Scatter& rnd) {
    const float half = 0.69f, top = 0.46f, sag = 0.07f;
    const int flags = 8;
    auto y = [&](float x) { return top - sag * (1.0f - (x / half) * (x / half)); };
    for (int i = 0; i < 12; ++i) {   // the string, in short straight pieces
        const float x0 = -half + 2 * half * i / 12, x1 = -half + 2 * half * (i + 1) / 12;
        const glm::vec3 a{x0, y(x0), z}, c{x1, y(x1), z};
        const glm::vec3 d = c - a;
        b.Add(MeshBuilder::Box({glm::length(d), 0.004f, 0.004f}),
              glm::rotate(At((a + c) * 0.5f), std::atan2(d.y, d.x), glm::vec3(0, 0, 1)), Hex(0xFFFFFF));
    }
    for (int i = 0; i < flags; ++i) {
        const float x = -half + 2 * half * (i + 0.5f) / flags;
        const glm::vec3 p{x, y(x) - 0.04f, z};
        b.Add(UnitCone(), At(p) * glm::rotate(glm::mat4(1.0f), PI, glm::vec3(1, 0, 0)) * glm::scale(glm::mat4(1.0f), {0.045f, 0.075f, 0.008f}),
              BrightColor(rnd));
    }
}

void Plaza(MeshBuilder& b, MeshBuilder& water) {
    b.Add(MeshBuilder::Cylinder(PLAZA_R, 0.012f, 28), At(PLAZA + glm::vec3(0, -0.006f, 0)), Hex(0xE9D9BE));
    b.Add(MeshBuilder::Cylinder(PLAZA_R * 0.7f, 0.012f, 28), At(PLAZA + glm::vec3(0, -0.004f, 0)), Hex(0xF6EBD3));
    // The fountain: a stone basin, water, a column with a bowl and a jet.
    const glm::vec4 stone = Hex(0xDDE3EE);
    b.Add(MeshBuilder::Cylinder(0.42f, 0.1f, 20), At(PLAZA + glm::vec3(0, 0.05f, 0)), stone);
    b.Add(MeshBuilder::Cylinder(0.36f, 0.02f, 20), At(PLAZA + glm::vec3(0, 0.085f, 0)), Hex(0x1F6FB8));
    water.Add(Disc(0.37f, 4, 20, Hex(0x4FB3FF)), At(PLAZA + glm::vec3(0, 0.09f, 0)));
    b.Add(MeshBuilder::Cylinder(0.05f, 0.26f, 10), At(PLAZA + glm::vec3(0, 0.2f, 0)), stone);
    b.Add(MeshBuilder::Cylinder(0.16f, 0.03f, 14), At(PLAZA + glm::vec3(0, 0.33f, 0)), stone);
    water.Add(Disc(0.14f, 2, 14, Hex(0x4FB3FF)), At(PLAZA + glm::vec3(0, 0.35f, 0)));
    b.Add(UnitBall(), At(PLAZA + glm::vec3(0, 0.42f, 0), {0.04f, 0.09f, 0.04f}), Hex(0xBFE6FF));
    b.Add(UnitBall(), At(PLAZA + glm::vec3(0, 0.5f, 0), glm::vec3(0.03f)), Hex(0xFFFFFF));
}

void Lamp(MeshBuilder& b, const glm::vec3& p) {
    const glm::vec4 post = Hex(0x2F5D50);
    b.Add(MeshBuilder::Cylinder(0.03f, 0.02f, 8), At(p + glm::vec3(0, 0.01f, 0)), post);
    b.Add(UnitCylinder(), At(p + glm::vec3(0, 0.22f, 0), {0.011f, 0.44f, 0.011f}), post);
    b.Add(UnitBall(), At(p + glm::vec3(0, 0.47f, 0), glm::vec3(0.038f)), Hex(0xFFF3B0));
    b.Add(UnitCone(), At(p + glm::vec3(0, 0.515f, 0), {0.04f, 0.03f, 0.04f}), post);
}

void Bench(MeshBuilder& b, const glm::vec3& p, float yaw) {
    const glm::mat4 m = At(p, yaw);
    const glm::vec4 wood = Hex(0xC98B4B), iron = Hex(0x3A3D45);
    for (float s : {-1.0f, 1.0f}) b.Add(MeshBuilder::Box({0.02f, 0.07f, 0.1f}), m * At({s * 0.12f, 0.035f, 0}), iron);
    b.Add(MeshBuilder::Box({0.3f, 0.015f, 0.1f}), m * At({0, 0.075f, 0}), wood);
    b.Add(MeshBuilder::Box({0.3f, 0.05f, 0.012f}), m * At({0, 0.12f, -0.05f}), wood);
}

void FlowerBed(MeshBuilder& b, const glm::vec3& c, const glm::vec2& radii, Scatter& rnd) {
    b.Add(MeshBuilder::Cylinder(1.0f, 0.03f, 16), At(c + glm::vec3(0, 0.0f, 0), {radii.x, 1, radii.y}), Hex(0xFFF8EC));
    b.Add(MeshBuilder::Cylinder(1.0f, 0.032f, 16), At(c + glm::vec3(0, 0.001f, 0), {radii.x - 0.03f, 1, radii.y - 0.03f}), Hex(0x7A4A22));
    // Rings of flowers in two colours round a clump of a third, tallest in the middle.
    const glm::vec4 colours[] = {BrightColor(rnd), BrightColor(rnd), BrightColor(rnd)};
    for (int ring = 0; ring < 3; ++ring) {
        const float r = 0.8f - ring * 0.33f;
        const int count = std::max(1, static_cast<int>(std::round(2 * PI * r * std::max(radii.x, radii.y) / 0.075f)));
        for (int i = 0; i < count; ++i) {
            const float ang = 2 * PI * (i + 0.5f * ring) / count;
            const glm::vec3 p = c + glm::vec3(std::cos(ang) * r * radii.x, 0.015f, std::sin(ang) * r * radii.y);
            Flower(b, p, rnd.Range(0.06f, 0.075f) + 0.015f * ring, colours[ring]);
        }
    }
    if (radii.x > 0.2f && radii.y > 0.2f) Bush(b, c + glm::vec3(0, 0.015f, 0), 0.08f, rnd, true);
}

void Hedge(Bands& bands, const glm::vec3& a, const glm::vec3& c, Scatter& rnd) {
    const glm::vec3 d = c - a;
    const float len = glm::length(d);
    const int pieces = std::max(1, static_cast<int>(std::round(len / 0.5f)));
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    for (int i = 0; i < pieces; ++i) {
        const glm::vec3 p = a + d * ((i + 0.5f) / pieces);
        MeshBuilder& b = bands.For(p.z);
        b.Add(MeshBuilder::RoundedBox({0.22f, 0.2f, len / pieces + 0.04f}, 0.07f, 1), At(p + glm::vec3(0, 0.1f, 0), yaw),
              Shade(Hex(0x2F9E44), i % 2 ? 0.92f : 1.0f));
        if (rnd.Next() < 0.3f)
            b.Add(UnitGem(), At(p + glm::vec3(rnd.Range(-0.05f, 0.05f), 0.2f, rnd.Range(-0.05f, 0.05f)), glm::vec3(0.022f)), BrightColor(rnd));
    }
}

void EntranceArch(MeshBuilder& b, float z) {
    const glm::vec4 pillar = Hex(0xFFF8EC), band = Hex(ArtPalette::GREEN_DARK), sign = Hex(ArtPalette::GREEN),
                    trim = Hex(ArtPalette::YELLOW);
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 p{s * 0.78f, 0, z};
        b.Add(MeshBuilder::RoundedBox({0.16f, 0.7f, 0.16f}, 0.03f, 1), At(p + glm::vec3(0, 0.35f, 0)), pillar);
        b.Add(MeshBuilder::Box({0.19f, 0.05f, 0.19f}), At(p + glm::vec3(0, 0.03f, 0)), band);
        b.Add(MeshBuilder::Box({0.19f, 0.04f, 0.19f}), At(p + glm::vec3(0, 0.68f, 0)), band);
        // Balloons tied to the pillar tops.
        const uint32_t colors[] = {ArtPalette::RED, ArtPalette::YELLOW, ArtPalette::BLUE};
        for (int k = 0; k < 3; ++k) {
            const glm::vec3 q = p + glm::vec3(s * (0.02f + 0.05f * (k - 1)), 0.95f + 0.05f * (k % 2), 0.04f * (k - 1));
            b.Add(UnitCylinder(), At((p + glm::vec3(0, 0.7f, 0) + q) * 0.5f, {0.003f, glm::length(q - p - glm::vec3(0, 0.7f, 0)), 0.003f}),
                  Hex(0xFFFFFF));
            b.Add(UnitBall(), At(q + glm::vec3(0, 0.05f, 0), {0.05f, 0.062f, 0.05f}), Hex(colors[k]));
        }
    }
    // The sign board across the top, rounded, with a yellow trim and three animal-colour dots.
    b.Add(MeshBuilder::RoundedBox({1.72f, 0.2f, 0.06f}, 0.05f, 2), At({0, 0.8f, z}), trim);
    b.Add(MeshBuilder::RoundedBox({1.64f, 0.15f, 0.07f}, 0.04f, 2), At({0, 0.8f, z}), sign);
    const uint32_t dots[] = {0xFF8C1A, ArtPalette::WHITE, 0x8D5A2E, ArtPalette::WHITE, 0xF2B134};
    for (int k = 0; k < 5; ++k)
        for (float face : {-1.0f, 1.0f})
            b.Add(MeshBuilder::Cylinder(0.045f, 0.01f, 10),
                  At({(k - 2) * 0.3f, 0.8f, z + face * 0.04f}) * glm::rotate(glm::mat4(1.0f), PI * 0.5f, glm::vec3(1, 0, 0)), Hex(dots[k]));
}

void IceCreamCart(MeshBuilder& b, const glm::vec3& p, float yaw) {
    const glm::mat4 m = At(p, yaw);
    b.Add(MeshBuilder::RoundedBox({0.34f, 0.18f, 0.2f}, 0.03f, 1), m * At({0, 0.13f, 0}), Hex(0xFFFFFF));
    b.Add(MeshBuilder::Box({0.35f, 0.04f, 0.21f}), m * At({0, 0.13f, 0}), Hex(0xFF8AD8));
    for (float s : {-1.0f, 1.0f}) {
        b.Add(MeshBuilder::Cylinder(0.045f, 0.02f, 10), m * At({s * 0.12f, 0.045f, -0.1f}) * glm::rotate(glm::mat4(1.0f), PI * 0.5f, glm::vec3(1, 0, 0)),
              Hex(0x3A3D45));
        b.Add(UnitCylinder(), m * At({s * 0.15f, 0.32f, 0}, {0.008f, 0.22f, 0.008f}), Hex(0xDDE3EE));
    }
    // A striped parasol.
    for (int k = 0; k < 8; ++k) {
        const glm::mat4 slice = m * At({0, 0.46f, 0}) * glm::rotate(glm::mat4(1.0f), k * PI / 4, glm::vec3(0, 1, 0));
        b.Add(UnitCone(), slice * At({0.0f, 0, 0.05f}, {0.12f, 0.08f, 0.12f}), k % 2 ? Hex(0xFFFFFF) : Hex(ArtPalette::RED));
    }
    // Three scoops on top of the counter.
    const uint32_t scoops[] = {0xFF8AD8, 0xFFF6C2, 0x8D5A2E};
    for (int k = 0; k < 3; ++k) b.Add(UnitBall(), m * At({(k - 1) * 0.07f, 0.25f, 0}, glm::vec3(0.03f)), Hex(scoops[k]));
}

// The trees in the outer strips and behind the plaza. Each is drawn as its own object (the keeper
// walks among them, and one that hides the keeper fades), so they are placed by their own seed
// and the part names are known before any mesh is built.
const std::vector<TreeSpec>& TreeSpots() {
    static const std::vector<TreeSpec> spots = [] {
        Scatter rnd(SeedOf("ParkTrees"));
        std::vector<TreeSpec> out;
        for (int i = 0; i < 220 && out.size() < 44; ++i) {
            const glm::vec3 p{rnd.Range(MIN_X + 0.35f, MAX_X - 0.35f), 0, rnd.Range(MIN_Z + 0.4f, MAX_Z - 0.35f)};
            if (Blocked(p, 0.3f) || std::abs(p.x) < 1.0f) continue;
            const float h = rnd.Range(0.65f, 1.05f);
            bool clear = true;
            for (const TreeSpec& q : out) clear = clear && glm::length(glm::vec2(p.x - q.base.x, p.z - q.base.z)) >= (h + q.height) * 0.33f;
            if (!clear) continue;
            const bool pine = rnd.Next() < 0.3f;
            out.push_back({pine ? TreeKind::Pine : TreeKind::Round, p, pine ? h * 1.1f : h});
        }
        return out;
    }();
    return spots;
}

engine::Mesh TreeMesh(size_t i, const std::string& name) {
    Scatter rnd(SeedOf(name));
    MeshBuilder b;
    Tree(b, TreeSpots()[i], rnd);
    return b.Build(name);
}

// Bushes and flowers in the gaps between the trees.
void Undergrowth(Bands& bands, Scatter& rnd) {
    std::vector<glm::vec3> placed;   // x, footprint radius, z
    for (const TreeSpec& t : TreeSpots()) placed.push_back({t.base.x, t.height * 0.33f, t.base.z});
    auto clear = [&](const glm::vec3& p, float r) {
        for (const glm::vec3& q : placed)
            if (glm::length(glm::vec2(p.x - q.x, p.z - q.z)) < r + q.y) return false;
        return true;
    };
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 p{rnd.Range(MIN_X + 0.3f, MAX_X - 0.3f), 0, rnd.Range(MIN_Z + 0.3f, MAX_Z - 0.3f)};
        if (Blocked(p, 0.12f)) continue;
        const float r = rnd.Range(0.08f, 0.14f);
        if (!clear(p, r)) continue;
        Bush(bands.For(p.z), p, r, rnd, rnd.Next() < 0.4f);
        placed.push_back({p.x, r, p.z});
    }
    // Flowers dotted in the grass near the path.
    for (int i = 0; i < 80; ++i) {
        const glm::vec3 p{rnd.Range(-4.2f, 4.2f), -0.01f, rnd.Range(-2.7f, 11.7f)};
        if (Blocked(p, 0.05f)) continue;
        Flower(bands.For(p.z), p, rnd.Range(0.035f, 0.05f), BrightColor(rnd));
    }
}

// Beyond the hedge: a wider meadow and a ring of woods, so the follow camera never looks past the
// edge of the world, and the entrance path running out to the front.
void Surround(MeshBuilder& ground, Bands& bands, Scatter& rnd) {
    ground.Add(MeshBuilder::Box({2 * SURROUND_X, 0.06f, SURROUND_MAX_Z - SURROUND_MIN_Z}),
               At({0, -0.06f, (SURROUND_MIN_Z + SURROUND_MAX_Z) * 0.5f}), Hex(0x4A9834));
    ground.Add(MeshBuilder::Box({1.0f, 0.02f, MIN_Z - SURROUND_MIN_Z}), At({0, -0.022f, (SURROUND_MIN_Z + MIN_Z) * 0.5f}), Hex(0xD9C29A));
    std::vector<glm::vec2> placed;
    for (int i = 0; i < 900 && placed.size() < 150; ++i) {
        const glm::vec3 p{rnd.Range(-SURROUND_X + 0.6f, SURROUND_X - 0.6f), -0.03f, rnd.Range(SURROUND_MIN_Z + 0.6f, SURROUND_MAX_Z - 0.6f)};
        const bool inside = std::abs(p.x) < MAX_X + 0.45f && p.z > MIN_Z - 0.45f && p.z < MAX_Z + 0.45f;
        const bool approach = std::abs(p.x) < 1.4f && p.z < MIN_Z;
        // Kept back from the entrance hedge: the follow camera looks over this strip at a keeper
        // by the hedge, and a tree there would stand in the way.
        const bool underView = p.z < MIN_Z && p.z > MIN_Z - 1.7f && std::abs(p.x) < MAX_X + 0.6f;
        if (inside || approach || underView) continue;
        const float h = rnd.Range(0.9f, 1.5f);
        bool free = true;
        for (const glm::vec2& q : placed) free = free && glm::length(glm::vec2(p.x, p.z) - q) > h * 0.45f;
        if (!free) continue;
        placed.emplace_back(p.x, p.z);
        if (rnd.Next() < 0.45f) Pine(bands.For(p.z), p, h * 1.15f, rnd);
        else RoundTree(bands.For(p.z), p, h, rnd);
    }
}

std::string TreeName(size_t i) { return "Park_Tree" + std::to_string(i); }

std::vector<std::string> PartNames() {
    std::vector<std::string> names{"Park_Ground", "Park_Water"};
    for (int i = 0; i < Bands::COUNT; ++i) names.push_back("Park_Decor" + std::to_string(i));
    for (size_t i = 0; i < TreeSpots().size(); ++i) names.push_back(TreeName(i));
    return names;
}
constexpr size_t FIRST_TREE_PART = 2 + Bands::COUNT;

// The meshes in PartNames order.
std::vector<engine::Mesh> ParkMeshes() {
    Scatter rnd(SeedOf("Park"));
    MeshBuilder ground, water;
    Bands decor;
    Lawn(ground);
    Path(ground, rnd);
    PawPrints(ground);
    Plaza(decor.For(PLAZA.z), water);
    // Flower beds: either side of the entrance, the sides and the plaza's corners.
    for (const Bed& bed : BEDS) FlowerBed(decor.For(bed.centre.z), bed.centre, bed.radii, rnd);
    // Lamps between the gates with bunting across the path, benches near the entrance and round
    // the plaza, an ice-cream cart by the plaza.
    for (float z : {-0.05f, 2.0f, 4.0f, 6.0f, 8.0f, 10.05f}) {
        for (float s : {-1.0f, 1.0f}) Lamp(decor.For(z), {s * 0.69f, 0, z});
        Bunting(decor.For(z), z, rnd);
    }
    Bench(decor.For(-0.7f), {-0.9f, 0, -0.7f}, 90);
    Bench(decor.For(-0.95f), {1.05f, 0, -0.95f}, -90);
    Bench(decor.For(11.75f), {-0.75f, 0, 11.75f}, 160);
    Bench(decor.For(11.75f), {0.75f, 0, 11.75f}, -160);
    IceCreamCart(decor.For(10.35f), {-1.1f, 0, 10.35f}, 30);
    // The border hedge, open at the entrance.
    Hedge(decor, {MIN_X + 0.12f, 0, MIN_Z + 0.12f}, {MIN_X + 0.12f, 0, MAX_Z - 0.12f}, rnd);
    Hedge(decor, {MAX_X - 0.12f, 0, MIN_Z + 0.12f}, {MAX_X - 0.12f, 0, MAX_Z - 0.12f}, rnd);
    Hedge(decor, {MIN_X + 0.24f, 0, MAX_Z - 0.12f}, {MAX_X - 0.24f, 0, MAX_Z - 0.12f}, rnd);
    Hedge(decor, {MIN_X + 0.24f, 0, MIN_Z + 0.12f}, {-0.9f, 0, MIN_Z + 0.12f}, rnd);
    Hedge(decor, {0.9f, 0, MIN_Z + 0.12f}, {MAX_X - 0.24f, 0, MIN_Z + 0.12f}, rnd);
    EntranceArch(decor.For(MIN_Z), MIN_Z + 0.15f);
    Undergrowth(decor, rnd);
    Surround(ground, decor, rnd);
    std::vector<engine::Mesh> meshes;
    const std::vector<std::string> names = PartNames();
    meshes.push_back(ground.Build(names[0]));
    meshes.push_back(water.Build(names[1]));
    for (int i = 0; i < Bands::COUNT; ++i) meshes.push_back(decor.Band(i).Build(names[static_cast<size_t>(2 + i)]));
    for (size_t i = 0; i < TreeSpots().size(); ++i) meshes.push_back(TreeMesh(i, names[FIRST_TREE_PART + i]));
    return meshes;
}

}  // namespace

engine::GameObject* ZooLooks::BuildPark(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Park", parent);
    // Ground, water, the decoration bands, then one object per tree, all on the solid material
    // but the water.
    const std::vector<engine::GameObject*> parts = AttachDeferred(
        go, PartNames(), {TerrainLooks::SolidMaterial(), PoolWaterMaterial(), TerrainLooks::SolidMaterial()}, [] { return ParkMeshes(); });
    for (size_t i = 0; i < TreeSpots().size() && FIRST_TREE_PART + i < parts.size(); ++i) MakeSeeThrough(parts[FIRST_TREE_PART + i], TreeSpots()[i]);
    return go;
}
