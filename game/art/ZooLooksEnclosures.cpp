// The ten enclosures: a 1.6 x 1.6 pen per animal with ground that suits it, the fence with its
// gate on the local -z side, and the "AnimalSpot" where the animal stands facing the gate.
// Features keep to the back and the sides (the animal stands in the middle, the keeper comes in
// through the gate) and stay low near the gate so the top-down camera sees the animal.
#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include <fmt/format.h>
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

// Builds each pen from a solid mesh that holds floor, features and fence, a water mesh for a pen
// with a pool, and one mesh per tree. BuildEnclosure creates the objects at once and leaves the
// geometry to a callback that runs EnclosureMeshes. Both walk the same tables, Styles and
// PenTrees, and have to list their parts in the same order: solid, water, trees. Scatter is seeded
// from part names, so a pen does not depend on what was built before it. Positions are local to
// the pen, with the floor at y = 0 and the gate towards -z.
constexpr float PI = std::numbers::pi_v<float>;
// The pen reaches from -0.8 to 0.8 in x and z.
constexpr float HALF = ZooLooks::ENCLOSURE_SIZE * 0.5f;

// Holds the choices that are plain values; the shapes that differ between animals are in Features
// and PenTrees, matched by the same model name.
struct Style {
    uint32_t ground;       // the pen's floor
    uint32_t accent;       // the gate sign
    // A y other than 0 means the animal stands on something, and EnclosureMeshes then leaves out
    // the worn patch on the floor.
    glm::vec3 spot;        // where the animal stands (local)
    // Read in two places: EnclosureMeshes adds the water mesh and BuildEnclosure adds its name and
    // material.
    bool pool = false;     // a water pool part (the fish)
};

// The keys decide which models are accepted, since StyleOf rejects all others. A key with no
// branch in Features and no entry in PenTrees still gives a pen, with just floor and fence.
const std::map<std::string, Style>& Styles() {
    static const std::map<std::string, Style> styles = {
        {"Monkey", {0x74C655, ArtPalette::RED, {0.05f, 0, -0.05f}}},
        {"Horse", {0xD2A867, ArtPalette::ORANGE, {0, 0, -0.05f}}},
        {"Fish", {0x7CCB5B, ArtPalette::BLUE, {0, 0, 0.02f}, true}},
        {"Elephant", {0xD8BD8C, ArtPalette::PURPLE, {0.05f, 0, -0.08f}}},
        {"Cheetah", {0xD9C46B, ArtPalette::YELLOW_DARK, {0, 0, -0.05f}}},
        {"Eagle", {0xA9B08F, ArtPalette::NAVY, {0, 0.13f, 0.12f}}},
        {"Rabbit", {0x8FD96C, 0xFF8AD8, {0, 0, -0.1f}}},
        {"Squirrel", {0x67A84A, ArtPalette::GREEN_DARK, {-0.05f, 0, -0.08f}}},
        {"Wolf", {0xEEF5FF, ArtPalette::BLUE_LIGHT, {0, 0, -0.05f}}},
        {"Camel", {0xF2CF6B, ArtPalette::RED_DARK, {0.05f, 0, -0.08f}}},
    };
    return styles;
}

// The reference stays valid for the whole run because it points into a static table. The names in
// the error text come from AnimalModels and not from this table, so the two lists have to be kept
// equal.
const Style& StyleOf(const std::string& model) {
    auto it = Styles().find(model);
    if (it == Styles().end()) {
        std::string known;
        for (const std::string& name : ZooLooks::AnimalModels()) known += (known.empty() ? "" : ", ") + name;
        throw std::invalid_argument(fmt::format("ZooLooks: no enclosure for model \"{}\" (expected one of {})", model, known));
    }
    return it->second;
}

// Scatter points on the pen floor away from the animal's middle and the gate path.
glm::vec3 EdgePoint(Scatter& rnd, float margin) {
    // Draws points until one falls outside both reserved areas. With a margin of 0.1 these take up
    // about 43 percent of the square, so 16 misses in a row are very rare. The number of draws
    // varies, but it is the same for the same seed.
    for (int tries = 0; tries < 16; ++tries) {
        const glm::vec3 p{rnd.Range(-HALF + margin, HALF - margin), 0, rnd.Range(-HALF + margin, HALF - margin)};
        // For example, (0.3, -0.5) is clear of the middle but lies in the gate path and is
        // refused, while (0.3, 0.5) is accepted. Nothing else is tested, so scattered pieces may
        // land beside or inside a pen's fixed features.
        const bool middle = std::abs(p.x) < 0.4f && std::abs(p.z) < 0.4f;
        const bool gatePath = std::abs(p.x) < 0.35f && p.z < -0.2f;
        if (!middle && !gatePath) return p;
    }
    // The back right corner, far from both reserved areas, so the caller gets a point even when
    // every try failed.
    return {HALF - margin, 0, HALF - margin};
}

// The floor: a rounded plate with its top at y = 0 and a stone kerb under the fence.
void Floor(MeshBuilder& b, const glm::vec4& ground, Scatter& rnd) {
    // The plate is 0.06 thick and centred at -0.03, which puts its top at y = 0, the level all the
    // features are placed from.
    b.Add(MeshBuilder::RoundedBox({ZooLooks::ENCLOSURE_SIZE - 0.04f, 0.06f, ZooLooks::ENCLOSURE_SIZE - 0.04f}, 0.02f, 1),
          At({0, -0.03f, 0}), ground);
    const glm::vec4 kerb = Hex(0xCFC6B8);
    for (int side = 0; side < 4; ++side) {
        const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), side * PI * 0.5f, glm::vec3(0, 1, 0));
        // Each kerb strip is placed along the +z edge and then turned by quarter turns about the
        // pen's centre. Its top is at y = 0.01, slightly above the floor, and its middle line at
        // 0.77 is also where the fence runs.
        b.Add(MeshBuilder::Box({ZooLooks::ENCLOSURE_SIZE, 0.03f, 0.06f}), turn * At({0, -0.005f, HALF - 0.03f}), Shade(kerb, side % 2 ? 0.95f : 1.0f));
    }
    // Patches of lighter and darker floor so it is not one flat colour.
    for (int i = 0; i < 7; ++i) {
        // The small lift keeps a patch from sharing a plane with the floor, which would flicker.
        // Centres within 0.6 plus the largest radius, 0.16, end at 0.76, inside the plate's edge
        // at 0.78. Other flat pieces use greater heights for the same reason, so give a new one a
        // height of its own.
        const glm::vec3 p{rnd.Range(-0.6f, 0.6f), 0.001f, rnd.Range(-0.6f, 0.6f)};
        b.Add(Disc(rnd.Range(0.08f, 0.16f), 1, 9, glm::vec4(1)), At(p, rnd.Range(0.0f, 360.0f), {1, 1, rnd.Range(0.6f, 1.0f)}),
              Shade(ground, rnd.Next() < 0.5f ? 0.92f : 1.07f));
    }
}

// The point p is the middle of the underside, so a bale set at y = 0.12 rests on one that stands
// on the floor.
void HayBale(MeshBuilder& b, const glm::vec3& p, float yaw) {
    const glm::vec4 hay = Hex(0xF0CF55);
    b.Add(MeshBuilder::RoundedBox({0.22f, 0.12f, 0.14f}, 0.025f, 1), At(p + glm::vec3(0, 0.06f, 0), yaw), hay);
    // The straps are whole boxes 0.005 larger than the bale in height and depth, so only a thin
    // band shows on each face.
    for (float dx : {-0.06f, 0.06f})
        b.Add(MeshBuilder::Box({0.012f, 0.125f, 0.145f}), At(p + glm::vec3(0, 0.06f, 0), yaw) * At({dx, 0, 0}), Hex(0xB5651D));
}

// The trough is a solid box. Its contents are a thin slab whose top stands 0.005 above the box, so
// the fill colour alone tells water from hay.
void Trough(MeshBuilder& b, const glm::vec3& p, float yaw, const glm::vec4& fill) {
    const glm::mat4 m = At(p, yaw);
    b.Add(MeshBuilder::Box({0.3f, 0.08f, 0.11f}), m * At({0, 0.06f, 0}), Hex(0x9A5B2E));
    b.Add(MeshBuilder::Box({0.26f, 0.01f, 0.08f}), m * At({0, 0.1f, 0}), fill);
    for (float dx : {-0.12f, 0.12f}) b.Add(MeshBuilder::Box({0.03f, 0.04f, 0.12f}), m * At({dx, 0.01f, 0}), Hex(0x6B3A1A));
}

void Carrot(MeshBuilder& b, const glm::vec3& p) {
    // Matrices apply from right to left: the cone is scaled, turned by half a turn so that its tip
    // points down, and then moved into place.
    b.Add(UnitCone(), At(p + glm::vec3(0, 0.02f, 0)) * glm::rotate(glm::mat4(1.0f), PI, glm::vec3(1, 0, 0)) *
                          glm::scale(glm::mat4(1.0f), {0.022f, 0.05f, 0.022f}),
          Hex(0xFF7A1A));
    for (int k = 0; k < 3; ++k)
        b.Add(UnitCone(), At(p + glm::vec3((k - 1) * 0.008f, 0.065f, 0)) * glm::rotate(glm::mat4(1.0f), (k - 1) * 0.4f, glm::vec3(0, 0, 1)) *
                              glm::scale(glm::mat4(1.0f), {0.008f, 0.04f, 0.008f}),
              Hex(0x3DBE4A));
}

void Hutch(MeshBuilder& b, const glm::vec3& p, float yaw) {
    const glm::mat4 m = At(p, yaw);
    b.Add(MeshBuilder::Box({0.32f, 0.18f, 0.24f}), m * At({0, 0.11f, 0}), Hex(0xE9D9BE));
    for (float s : {-1.0f, 1.0f}) {   // the pitched red roof
        // Each slab tilts by 0.6 radians, about 34 degrees, down towards its own side. Half its
        // length covers about 0.083 in x, so with centres at 0.085 the inner ends almost meet at
        // the ridge.
        b.Add(MeshBuilder::Box({0.2f, 0.02f, 0.3f}), m * At({s * 0.085f, 0.24f, 0}) * glm::rotate(glm::mat4(1.0f), -s * 0.6f, glm::vec3(0, 0, 1)) *
                                                          glm::scale(glm::mat4(1.0f), {1, 1, 1}),
              Hex(ArtPalette::RED));
    }
    // Fills the gap between the top of the body at 0.20 and the sloping roof, which would
    // otherwise be open at the gable ends.
    b.Add(MeshBuilder::Box({0.26f, 0.06f, 0.22f}), m * At({0, 0.22f, 0}), Hex(0xE9D9BE));
    // The round door is a flat cylinder turned to face along z and set on the hutch's local -z
    // side, so a yaw near 0 shows it towards the gate.
    b.Add(MeshBuilder::Cylinder(0.055f, 0.01f, 10), m * At({0, 0.09f, -0.12f}) * glm::rotate(glm::mat4(1.0f), PI * 0.5f, glm::vec3(1, 0, 0)),
          Hex(0x3A2412));
    for (float s : {-1.0f, 1.0f})
        b.Add(MeshBuilder::Box({0.02f, 0.04f, 0.26f}), m * At({s * 0.15f, 0.02f, 0}), Hex(0x9A5B2E));
}

// Every measure is a fraction of h, so a cactus of any height keeps its shape.
void Cactus(MeshBuilder& b, const glm::vec3& p, float h) {
    const glm::vec4 green = Hex(0x4CAF50);
    b.Add(MeshBuilder::Capsule(h * 0.13f, h, 8, 3), At(p + glm::vec3(0, h * 0.5f, 0)), green);
    for (float s : {-1.0f, 1.0f}) {
        // The arms leave the trunk at different heights so that it does not look mirrored: for h =
        // 0.26 the left one is at 0.117 and the right one at 0.156. Each arm is an upright piece
        // and a lying one that joins it to the trunk.
        const float y = h * (s < 0 ? 0.45f : 0.6f);
        b.Add(MeshBuilder::Capsule(h * 0.08f, h * 0.3f, 8, 2), At(p + glm::vec3(s * h * 0.2f, y + h * 0.1f, 0)), green);
        b.Add(MeshBuilder::Capsule(h * 0.08f, h * 0.22f, 8, 2), At(p + glm::vec3(s * h * 0.11f, y, 0)) *
                                                                  glm::rotate(glm::mat4(1.0f), PI * 0.5f, glm::vec3(0, 0, 1)),
              green);
    }
    b.Add(UnitGem(), At(p + glm::vec3(0, h * 1.01f, 0), glm::vec3(h * 0.07f)), Hex(0xFF5C8A));
}

// The ropes are centred halfway down the drop, so they end at the branch and at the seat. Hung
// from y = 0.5 with a drop of 0.3, the seat is at 0.2.
void Swing(MeshBuilder& b, const glm::vec3& branch, float drop) {
    for (float s : {-1.0f, 1.0f})
        b.Add(UnitCylinder(), At(branch + glm::vec3(s * 0.05f, -drop * 0.5f, 0), {0.004f, drop, 0.004f}), Hex(0xE9D9BE));
    b.Add(MeshBuilder::Box({0.14f, 0.015f, 0.05f}), At(branch + glm::vec3(0, -drop, 0)), Hex(ArtPalette::RED));
}

void Mushroom(MeshBuilder& b, const glm::vec3& p, float h) {
    b.Add(UnitCylinder(), At(p + glm::vec3(0, h * 0.35f, 0), {h * 0.18f, h * 0.7f, h * 0.18f}), Hex(0xFFF8EC));
    b.Add(UnitBall(), At(p + glm::vec3(0, h * 0.72f, 0), {h * 0.5f, h * 0.3f, h * 0.5f}), Hex(0xFF4D4D));
    for (int k = 0; k < 3; ++k) {
        // 2.1 radians is close to a third of a turn, which spreads the three spots evenly round
        // the cap.
        const float a = k * 2.1f;
        b.Add(UnitGem(), At(p + glm::vec3(std::cos(a) * h * 0.25f, h * 0.92f, std::sin(a) * h * 0.25f), glm::vec3(h * 0.07f)), Hex(0xFFFFFF));
    }
}

// The height follows from the radius as r * 0.9, with a thin pale disc on top for the cut wood. A
// radius of 0.09 gives 0.081, the height at which the squirrel's pen sets an acorn on it.
void Stump(MeshBuilder& b, const glm::vec3& p, float r) {
    b.Add(MeshBuilder::Cylinder(r, r * 0.9f, 9), At(p + glm::vec3(0, r * 0.45f, 0)), Hex(0x8A5430));
    b.Add(MeshBuilder::Cylinder(r * 0.85f, 0.004f, 9), At(p + glm::vec3(0, r * 0.9f + 0.002f, 0)), Hex(0xE8C39E));
}

void Acorn(MeshBuilder& b, const glm::vec3& p) {
    b.Add(UnitBall(), At(p + glm::vec3(0, 0.014f, 0), {0.012f, 0.015f, 0.012f}), Hex(0xC98B4B));
    b.Add(UnitBall(), At(p + glm::vec3(0, 0.024f, 0), {0.013f, 0.007f, 0.013f}), Hex(0x6B4226));
}

// The pens' trees, at the back and the sides; each is its own object (see TreeSpec).
const std::vector<TreeSpec>& PenTrees(const std::string& model) {
    // A tree's place in its list goes into its name, and the name seeds its shape. Inserting or
    // reordering entries therefore changes how the later trees look.
    static const std::map<std::string, std::vector<TreeSpec>> trees{
        {"Monkey", {{TreeKind::Round, {-0.45f, 0, 0.42f}, 0.85f}}},
        {"Elephant", {{TreeKind::Acacia, {0.42f, 0, 0.48f}, 0.75f}}},
        {"Cheetah", {{TreeKind::Acacia, {-0.45f, 0, 0.45f}, 0.8f}}},
        {"Squirrel", {{TreeKind::Round, {0.4f, 0, 0.45f}, 0.95f}}},
        {"Wolf", {{TreeKind::SnowyPine, {-0.48f, 0, 0.45f}, 0.9f}, {TreeKind::SnowyPine, {0.5f, 0, 0.5f}, 0.7f},
                  {TreeKind::SnowyPine, {0.62f, 0, 0.15f}, 0.5f}}},
        {"Camel", {{TreeKind::Palm, {-0.5f, 0, 0.45f}, 0.8f}}},
    };
    // Gives pens without trees an empty list to refer to, so callers can loop without a special
    // case.
    static const std::vector<TreeSpec> none;
    const auto it = trees.find(model);
    return it == trees.end() ? none : it->second;
}

// EnclosureMeshes and BuildEnclosure both take tree names from here, which keeps meshes and
// objects in step. The index starts at 0, so the wolf's third tree is "Enclosure_Wolf_Tree2".
std::string PenTreeName(const std::string& model, size_t i) { return fmt::format("Enclosure_{}_Tree{}", model, i); }

// The features that make each pen look like its animal's home (its trees aside).
void Features(const std::string& model, MeshBuilder& b, MeshBuilder& water, Scatter& rnd) {
    const glm::vec4 grass = Hex(0x4FAE3B);
    if (model == "Monkey") {
        // A branch for the swing, scaled along y and then laid along x, reaching from -0.4 to 0.
        // It starts next to the tree that PenTrees puts at x = -0.45, so move the two together. It
        // belongs to the solid mesh and stays visible when that tree fades.
        b.Add(UnitCylinder(), At({-0.2f, 0.5f, 0.42f}) * glm::rotate(glm::mat4(1.0f), PI * 0.5f, glm::vec3(0, 0, 1)) *
                                  glm::scale(glm::mat4(1.0f), {0.018f, 0.4f, 0.018f}),
              Hex(0x8A5430));
        Swing(b, {-0.08f, 0.5f, 0.42f}, 0.3f);
        // A climbing frame of logs back right, with a rope between.
        for (float x : {0.35f, 0.62f}) b.Add(UnitCylinder(), At({x, 0.2f, 0.5f}, {0.02f, 0.4f, 0.02f}), Hex(0x9A5B2E));
        // The crossbar is 0.32 long and centred between the posts at 0.35 and 0.62, so it reaches
        // slightly past both, at the height where they end.
        b.Add(UnitCylinder(), At({0.485f, 0.4f, 0.5f}) * glm::rotate(glm::mat4(1.0f), PI * 0.5f, glm::vec3(0, 0, 1)) *
                                  glm::scale(glm::mat4(1.0f), {0.02f, 0.32f, 0.02f}),
              Hex(0x9A5B2E));
        b.Add(MeshBuilder::Box({0.28f, 0.02f, 0.14f}), At({0.485f, 0.22f, 0.5f}), Hex(0xC98B4B));
        for (int i = 0; i < 4; ++i) GrassTuft(b, EdgePoint(rnd, 0.12f), 0.07f, grass, rnd);
        for (int i = 0; i < 3; ++i) {   // a few bananas in the grass
            // Placed by hand at the front right, with x from 0.45 up, outside the strip that
            // EdgePoint keeps free for the gate path.
            const glm::vec3 p = glm::vec3(0.45f + 0.04f * i, 0.012f, -0.35f + 0.03f * (i % 2));
            b.Add(UnitBall(), At(p, 30.0f * i, {0.03f, 0.01f, 0.011f}), Hex(0xFFD43B));
        }
    } else if (model == "Horse") {
        HayBale(b, {0.45f, 0, 0.5f}, 10);
        HayBale(b, {0.55f, 0, 0.25f}, 80);
        // The third bale lies at y = 0.12, one bale height up, resting on the other two.
        HayBale(b, {0.48f, 0.12f, 0.42f}, 35);
        Trough(b, {-0.55f, 0, 0.2f}, 90, Hex(0x4FB3FF));
        Trough(b, {-0.35f, 0, 0.55f}, 0, Hex(0xF0CF55));
        for (int i = 0; i < 6; ++i) {   // loose straw
            const glm::vec3 p = EdgePoint(rnd, 0.1f) + glm::vec3(0, 0.004f, 0);
            b.Add(MeshBuilder::Box({0.05f, 0.004f, 0.006f}), At(p, rnd.Range(0.0f, 180.0f)), Hex(0xF0CF55));
        }
        for (int i = 0; i < 3; ++i) GrassTuft(b, EdgePoint(rnd, 0.12f), 0.06f, Hex(0x8CBF4A), rnd);
    } else if (model == "Fish") {
        // A round pool filling most of the pen: sandy bed, a stone rim, lily pads and reeds.
        b.Add(Disc(0.6f, 1, 24, glm::vec4(1)), At({0, 0.002f, 0.02f}, {1, 1, 0.95f}), Hex(0x1F6FB8));
        for (int i = 0; i < 26; ++i) {
            const float a = 2 * PI * i / 26;
            // The stones follow an ellipse of 0.62 by 0.59, just outside the water's 0.6 by 0.57,
            // and so hide its edge. The pool is not sunk into the floor but lies on top of it.
            const glm::vec3 p{std::cos(a) * 0.62f, 0, 0.02f + std::sin(a) * 0.59f};
            b.Add(UnitGem(), At(p + glm::vec3(0, 0.012f, 0), rnd.Range(0.0f, 360.0f), {0.055f, 0.035f, 0.045f}),
                  Shade(Hex(0xB9C0CF), rnd.Range(0.85f, 1.1f)));
        }
        // Goes into the separate builder because it is drawn with the pool water material. It lies
        // at 0.018, above the bed at 0.002 and just below the lily pads, whose undersides are at
        // 0.019.
        water.Add(Disc(0.6f, 5, 24, Hex(0x3FA9F5)), At({0, 0.018f, 0.02f}, {1, 1, 0.95f}));
        for (const glm::vec3& p : {glm::vec3(-0.3f, 0, 0.3f), glm::vec3(0.32f, 0, -0.22f), glm::vec3(0.2f, 0, 0.38f)}) {
            b.Add(MeshBuilder::Cylinder(0.06f, 0.006f, 10), At(p + glm::vec3(0, 0.022f, 0)), Hex(0x3DBE4A));
            b.Add(UnitGem(), At(p + glm::vec3(0.02f, 0.032f, 0), glm::vec3(0.014f)), Hex(0xFF8AD8));
        }
        for (float s : {-1.0f, 1.0f})
            for (int k = 0; k < 4; ++k) {   // reeds in the back corners
                // The sign of s mirrors the group: x runs outward from 0.66 to 0.72 on either side
                // while z steps forward from 0.62 to 0.53.
                const glm::vec3 base{s * 0.66f + k * 0.02f * s, 0, 0.62f - k * 0.03f};
                b.Add(UnitCylinder(), At(base + glm::vec3(0, 0.09f, 0), {0.006f, 0.18f, 0.006f}), Hex(0x5C9E3A));
                b.Add(MeshBuilder::Capsule(0.012f, 0.05f, 6, 2), At(base + glm::vec3(0, 0.18f, 0)), Hex(0x8A5430));
            }
    } else if (model == "Elephant") {
        // A glossy mud wallow back left, a log, a boulder and a low acacia.
        b.Add(Disc(0.34f, 1, 14, glm::vec4(1)), At({-0.4f, 0.003f, 0.4f}, 20, {1.15f, 1, 0.85f}), Hex(0xA07A50));
        // The wallow is stacked in thin steps, the pale rim at 0.003, the dark mud at 0.005 and
        // the glints at 0.007, so that no two layers share a plane.
        b.Add(Disc(0.3f, 1, 14, glm::vec4(1)), At({-0.4f, 0.005f, 0.4f}, 20, {1.15f, 1, 0.85f}), Hex(0x5C3D24));
        for (int i = 0; i < 5; ++i)   // wet glints and a few splashes on the rim
            b.Add(Disc(0.03f, 1, 8, glm::vec4(1)), At({-0.4f + rnd.Range(-0.2f, 0.2f), 0.007f, 0.4f + rnd.Range(-0.13f, 0.13f)}, {1.6f, 1, 0.6f}),
                  Hex(0x8C6A48));
        for (int i = 0; i < 4; ++i)
            b.Add(UnitBall(), At({-0.4f + std::cos(i * 1.6f) * 0.36f, 0.01f, 0.4f + std::sin(i * 1.6f) * 0.26f}, glm::vec3(0.022f)), Hex(0x6B4A2B));
        // The turn of 0.5 about x comes before the log is laid on its side, so it ends up as a
        // turn of about 29 degrees across the floor and not as a tilt.
        b.Add(UnitCylinder(), At({0.45f, 0.045f, 0.5f}) * glm::rotate(glm::mat4(1.0f), PI * 0.5f, glm::vec3(0, 0, 1)) *
                                  glm::rotate(glm::mat4(1.0f), 0.5f, glm::vec3(1, 0, 0)) * glm::scale(glm::mat4(1.0f), {0.045f, 0.36f, 0.045f}),
              Hex(0x8A5430));
        Rock(b, {0.55f, 0, 0.1f}, 0.11f, rnd, Hex(0x9AA3AD));
        for (int i = 0; i < 4; ++i) GrassTuft(b, EdgePoint(rnd, 0.12f), 0.06f, Hex(0xA9B94A), rnd);
    } else if (model == "Cheetah") {
        // A flat lookout rock back right.
        b.Add(UnitGem(), At({0.45f, 0.05f, 0.45f}, 20, {0.22f, 0.09f, 0.17f}), Hex(0xB59B7A));
        b.Add(UnitGem(), At({0.5f, 0.1f, 0.5f}, 60, {0.15f, 0.05f, 0.12f}), Hex(0xC9AE8A));
        // Tall golden grass all round the edges.
        for (int i = 0; i < 16; ++i) GrassTuft(b, EdgePoint(rnd, 0.08f), rnd.Range(0.11f, 0.17f), Hex(0xC8B848), rnd);
    } else if (model == "Eagle") {
        // The perch: a big stepped rock in the middle back with a dead branch beside it.
        b.Add(UnitGem(), At({0, 0.06f, 0.12f}, 15, {0.26f, 0.1f, 0.22f}), Hex(0x8D939B));
        // The top of this slab is at 0.105 + 0.025 = 0.13, and its centre is at x = 0, z = 0.12.
        // That is the eagle's spot in Styles, so change both together or the bird floats or sinks.
        b.Add(MeshBuilder::Flatten(MeshBuilder::Cylinder(0.14f, 0.05f, 7)), At({0, 0.105f, 0.12f}), Hex(0x9AA1A9));
        b.Add(UnitGem(), At({-0.2f, 0.04f, 0.3f}, 40, {0.12f, 0.08f, 0.1f}), Hex(0x7C849A));
        const glm::vec3 trunk{0.45f, 0, 0.45f};
        b.Add(UnitCylinder(), At(trunk + glm::vec3(0, 0.25f, 0), {0.025f, 0.5f, 0.025f}), Hex(0x8E7A66));
        for (float s : {-1.0f, 1.0f})
            b.Add(UnitCylinder(), At(trunk + glm::vec3(s * 0.08f, 0.42f + s * 0.04f, 0)) * glm::rotate(glm::mat4(1.0f), -s * 1.0f, glm::vec3(0, 0, 1)) *
                                      glm::scale(glm::mat4(1.0f), {0.015f, 0.22f, 0.015f}),
                  Hex(0x8E7A66));
        // A nest in the fork.
        b.Add(MeshBuilder::Cylinder(0.06f, 0.03f, 9), At(trunk + glm::vec3(0, 0.5f, 0)), Hex(0xB5864E));
        for (int i = 0; i < 8; ++i) Rock(b, EdgePoint(rnd, 0.1f), rnd.Range(0.025f, 0.05f), rnd, Hex(0x9AA1A9));
    } else if (model == "Rabbit") {
        Hutch(b, {0.45f, 0, 0.45f}, -15);
        // The carrot patch: three rows of soil with carrots.
        for (int row = 0; row < 3; ++row) {
            // Rows 0.15 apart and 0.09 deep leave a strip of 0.06 between them, at z = 0.3, 0.45
            // and 0.6.
            const glm::vec3 c{-0.45f, 0, 0.3f + row * 0.15f};
            b.Add(MeshBuilder::RoundedBox({0.38f, 0.03f, 0.09f}, 0.012f, 1), At(c + glm::vec3(0, 0.008f, 0)), Hex(0x7A4A22));
            // The four carrots sit at -0.13, -0.04, 0.05 and 0.14 from the row's middle, inside
            // its half length of 0.19.
            for (int k = 0; k < 4; ++k) Carrot(b, c + glm::vec3(-0.13f + k * 0.09f, 0.015f, 0));
        }
        for (int i = 0; i < 6; ++i) Flower(b, EdgePoint(rnd, 0.1f), 0.05f, BrightColor(rnd));
    } else if (model == "Squirrel") {
        Stump(b, {-0.45f, 0, 0.45f}, 0.09f);
        Acorn(b, {-0.45f, 0.081f, 0.45f});
        for (int i = 0; i < 5; ++i) Acorn(b, EdgePoint(rnd, 0.1f));
        Mushroom(b, {-0.55f, 0, 0.1f}, 0.07f);
        Mushroom(b, {-0.5f, 0, 0.0f}, 0.05f);
        for (int i = 0; i < 14; ++i) {   // autumn leaves on the floor
            const glm::vec3 p = EdgePoint(rnd, 0.08f) + glm::vec3(0, 0.004f, 0);
            const uint32_t leaf[] = {0xFF8A1F, 0xE53935, 0xFFC928};
            // The number given to Pick has to match the number of leaf colours above.
            b.Add(UnitGem(), At(p, rnd.Range(0.0f, 360.0f), {0.025f, 0.004f, 0.015f}), Hex(leaf[rnd.Pick(3)]));
        }
    } else if (model == "Wolf") {
        Rock(b, {-0.55f, 0, 0.05f}, 0.09f, rnd, Hex(0x7C849A));
        // Snow on the rock from the line before, at the same x and z; move them as a pair.
        b.Add(UnitBall(), At({-0.55f, 0.07f, 0.05f}, {0.08f, 0.03f, 0.07f}), Hex(0xFFFFFF));
        for (int i = 0; i < 6; ++i) {   // snow drifts
            const glm::vec3 p = EdgePoint(rnd, 0.12f);
            b.Add(UnitBall(), At(p, rnd.Range(0.0f, 180.0f), {rnd.Range(0.07f, 0.12f), 0.035f, rnd.Range(0.05f, 0.09f)}), Hex(0xFFFFFF));
        }
        // A frozen puddle.
        b.Add(Disc(0.12f, 1, 12, glm::vec4(1)), At({0.35f, 0.003f, -0.4f}, {1.3f, 1, 1}), Hex(0xBFE6FF));
    } else if (model == "Camel") {
        Cactus(b, {0.5f, 0, 0.5f}, 0.26f);
        Cactus(b, {0.62f, 0, 0.05f}, 0.16f);
        for (int i = 0; i < 5; ++i) {   // low dunes
            const glm::vec3 p = EdgePoint(rnd, 0.15f);
            b.Add(UnitBall(), At(p, rnd.Range(0.0f, 180.0f), {rnd.Range(0.12f, 0.2f), 0.03f, rnd.Range(0.08f, 0.12f)}), Hex(0xEFC25A));
        }
        Rock(b, {-0.2f, 0, 0.6f}, 0.06f, rnd, Hex(0xC98B4B));
        // A tiny oasis pool under the palm.
        b.Add(Disc(0.14f, 1, 12, glm::vec4(1)), At({-0.35f, 0.003f, 0.25f}, {1.3f, 1, 1}), Hex(0x3FA9F5));
    }
}

// The meshes come back in the order solid, water, trees, the same order in which BuildEnclosure
// lists the names. An extra or missing mesh would shift every part after it.
std::vector<engine::Mesh> EnclosureMeshes(const std::string& model) {
    const Style& style = StyleOf(model);
    // One stream serves the floor first and then the features, so an added or removed draw in
    // Floor changes the scatter of every pen.
    Scatter rnd(SeedOf("Enclosure_" + model));
    MeshBuilder solid, water;
    Floor(solid, Hex(style.ground), rnd);
    // A worn, darker patch where the animal stands grounds it (the renderer casts no shadows);
    // not under the fish (water) or the eagle (on its rock).
    if (!style.pool && style.spot.y == 0)
        solid.Add(Disc(0.2f, 1, 14, glm::vec4(1)), At(style.spot + glm::vec3(0, 0.0015f, 0), {1, 1, 0.85f}), Shade(Hex(style.ground), 0.86f));
    // The water builder is passed for every pen, but only the fish branch fills it, and it is
    // built only for a pen with a pool.
    Features(model, solid, water, rnd);
    const glm::vec4 wood = model == "Wolf" ? Hex(0x8E6A4E) : Hex(0xB07A45);
    Fence(solid, HALF - 0.03f, ZooLooks::FENCE_HEIGHT, ZooLooks::GATE_WIDTH, wood, Hex(style.accent));
    std::vector<engine::Mesh> meshes;
    meshes.push_back(solid.Build("Enclosure_" + model));
    if (style.pool) meshes.push_back(water.Build("Enclosure_" + model + "_Water"));
    const std::vector<TreeSpec>& trees = PenTrees(model);
    for (size_t i = 0; i < trees.size(); ++i) {
        const std::string name = PenTreeName(model, i);
        // Each tree has its own stream, so edits to the floor or the features leave its shape
        // alone.
        Scatter treeRnd(SeedOf(name));
        MeshBuilder tree;
        Tree(tree, trees[i], treeRnd);
        meshes.push_back(tree.Build(name));
    }
    return meshes;
}

}  // namespace

engine::GameObject* ZooLooks::BuildEnclosure(const std::string& model, engine::Transform* parent) {
    const Style& style = StyleOf(model);   // throws for an unknown model before anything is made
    auto* go = engine::GameObject::Create("Enclosure_" + model, parent);
    // The first part has the same name as the pen object that holds it. From here on, names grow
    // in the order in which EnclosureMeshes returns its meshes.
    std::vector<std::string> names{"Enclosure_" + model};
    std::vector<std::shared_ptr<engine::Material>> materials{TerrainLooks::SolidMaterial()};
    if (style.pool) {
        names.push_back("Enclosure_" + model + "_Water");
        materials.push_back(PoolWaterMaterial());
    }
    const std::vector<TreeSpec>& trees = PenTrees(model);
    for (size_t i = 0; i < trees.size(); ++i) names.push_back(PenTreeName(model, i));
    // A single entry stands for all the trees, so the two lists can differ in length: the wolf's
    // pen has four names and two materials.
    materials.push_back(TerrainLooks::SolidMaterial());   // the trees
    // The callback keeps its own copy of the model name because it may run after this call has
    // returned, when the caller's string could be gone.
    const std::vector<engine::GameObject*> parts = AttachDeferred(go, names, materials, [model] { return EnclosureMeshes(model); });
    // Trees are the last names, so counting back from the end works with or without water. For the
    // wolf, 4 - 3 = 1 is the index of the first tree, right after the solid part.
    for (size_t i = 0; i < trees.size(); ++i) MakeSeeThrough(parts[names.size() - trees.size() + i], trees[i]);
    // An empty child that carries only a pose; whoever places the animal can look it up by this
    // name.
    auto* spot = engine::GameObject::Create(ANIMAL_SPOT, go->transform());
    spot->transform()->SetLocalPosition(style.spot);
    spot->transform()->SetLocalEulerAngles({0, 180, 0});   // the animal looks out through the gate (-z)
    return go;
}
