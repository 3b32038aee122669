// The zoo's shared props: trees, pines, palms, bushes, rocks, flowers, grass and the fence.
#include "art/ZooLooksParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "art/AnimalMeshesParts.h"
#include "art/ArtPalette.h"
#include "art/TerrainLooks.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/SeeThrough.h"

using AnimalParts::Hex;
using AnimalParts::Shade;
using engine::MeshBuilder;

namespace ZooParts {

// Bakes low-poly props into the caller's MeshBuilder by stacking shared unit shapes, each given a
// matrix from At and a flat colour. Sizes are fractions of the prop's height or radius, so a prop
// scales as a whole. Variation comes from the Scatter passed in, whose draws are used in sequence:
// adding, removing or reordering one changes what follows from the same seed. Tree picks a builder
// from a TreeSpec, and MakeSeeThrough sizes the fading box from that same spec, so their
// proportions must be kept in step. AttachDeferred hands a mesh recipe over and hangs the
// resulting parts under an owner.
uint32_t SeedOf(const std::string& name) {
    uint32_t h = 2166136261u;   // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 At(const glm::vec3& p, const glm::vec3& scale) { return glm::scale(At(p), scale); }
glm::mat4 At(const glm::vec3& p, float yawDegrees, const glm::vec3& scale) {
    // The product is translate * rotate * scale, so scale acts first, along the shape's own axes,
    // and the turn then carries the stretched shape round. Swapping the last two would shear
    // shapes with unequal x and z scale.
    return glm::scale(glm::rotate(At(p), glm::radians(yawDegrees), glm::vec3(0, 1, 0)), scale);
}

const engine::Mesh& UnitBall() {
    // A function-local static is built on the first call and kept until the program ends, so
    // callers may hold the reference. The other unit shapes work the same way.
    static const engine::Mesh m = MeshBuilder::Flatten(MeshBuilder::IcoSphere(1.0f, 1));
    return m;
}
const engine::Mesh& UnitGem() {
    static const engine::Mesh m = MeshBuilder::Flatten(MeshBuilder::IcoSphere(1.0f, 0));
    return m;
}
const engine::Mesh& UnitCone() {
    static const engine::Mesh m = MeshBuilder::Flatten(MeshBuilder::Cone(1.0f, 1.0f, 7));
    return m;
}
const engine::Mesh& UnitCylinder() {
    static const engine::Mesh m = MeshBuilder::Cylinder(1.0f, 1.0f, 8);
    return m;
}

glm::vec4 BrightColor(Scatter& rnd) {
    static const uint32_t colors[] = {ArtPalette::RED, ArtPalette::YELLOW, ArtPalette::PURPLE_LIGHT, 0xFF8AD8,
                                      ArtPalette::WHITE, ArtPalette::ORANGE, ArtPalette::BLUE_LIGHT};
    // The count comes from the array itself, so a colour can be added in one place, though that
    // may change the pick for existing seeds.
    return Hex(colors[rnd.Pick(static_cast<int>(std::size(colors)))]);
}

void RoundTree(MeshBuilder& b, const glm::vec3& base, float height, Scatter& rnd) {
    // The crown's centre is 0.675 of the height up and its half-height 0.27, so it starts near
    // 0.405, below the trunk's top at 0.45. That overlap hides the joint.
    const float trunkH = height * 0.45f, r = height * 0.3f;
    b.Add(UnitCylinder(), At(base + glm::vec3(0, trunkH * 0.5f, 0), {height * 0.06f, trunkH, height * 0.06f}), Hex(0x8A5430));
    // Drawn once and shared, so the crown and both puffs vary together as one tree.
    const glm::vec4 leaf = Shade(Hex(0x43B047), rnd.Range(0.85f, 1.15f));
    // A big crown and two smaller puffs, slightly off-centre so no two trees look the same.
    b.Add(UnitBall(), At(base + glm::vec3(0, trunkH + r * 0.75f, 0), {r, r * 0.9f, r}), leaf);
    for (int k = 0; k < 2; ++k) {
        const float a = rnd.Range(0.0f, 6.28f);
        const float pr = r * rnd.Range(0.5f, 0.65f);
        b.Add(UnitGem(), At(base + glm::vec3(std::cos(a) * r * 0.6f, trunkH + r * rnd.Range(0.9f, 1.3f), std::sin(a) * r * 0.6f), glm::vec3(pr)),
              Shade(leaf, 1.12f));
    }
    // The test costs one draw either way, and a tree with apples takes three more, which shifts
    // whatever is built next from this Scatter.
    if (rnd.Next() < 0.4f)   // a few red apples
        for (int k = 0; k < 3; ++k) {
            // Steps of 2.1 radians are about a third of a turn. The jitter of up to 1.0 is smaller
            // than a step, so neighbouring apples stay at least about 1.1 radians apart.
            const float a = k * 2.1f + rnd.Range(0.0f, 1.0f);
            b.Add(UnitGem(), At(base + glm::vec3(std::cos(a) * r * 0.85f, trunkH + r * 0.6f, std::sin(a) * r * 0.85f), glm::vec3(r * 0.12f)),
                  Hex(0xFF3B3B));
        }
}

void Pine(MeshBuilder& b, const glm::vec3& base, float height, Scatter& rnd, bool snowy) {
    const float trunkH = height * 0.22f;
    b.Add(UnitCylinder(), At(base + glm::vec3(0, trunkH * 0.5f, 0), {height * 0.05f, trunkH, height * 0.05f}), Hex(0x7A4A22));
    const glm::vec4 needle = Shade(Hex(0x2E8B57), rnd.Range(0.85f, 1.1f));
    for (int k = 0; k < 3; ++k) {
        // Each tier is narrower and shorter than the one below: widths 0.30, 0.23 and 0.16 of the
        // height, cone heights 0.42, 0.37 and 0.32.
        const float w = height * (0.3f - 0.07f * k), h = height * (0.42f - 0.05f * k);
        // The h * 0.5 lifts a cone centred on its origin so that it stands on its base. The bases
        // land at 0.18, 0.40 and 0.62 of the height, the lowest just under the trunk's top at
        // 0.22, and the last tip reaches 0.94.
        const float y = trunkH + height * 0.22f * k + h * 0.5f - height * 0.04f;
        b.Add(UnitCone(), At(base + glm::vec3(0, y, 0), rnd.Range(0.0f, 60.0f), {w, h, w}), needle);
        // The snow cone must stay just outside the needles. Its lower edge has radius 0.5w where
        // the tier has narrowed to about 0.445w, and its tip ends 0.005h above the tier's. It uses
        // no draws, so a snowy pine has the same shape as a plain one from the same seed.
        if (snowy) b.Add(UnitCone(), At(base + glm::vec3(0, y + h * 0.28f, 0), {w * 0.5f, h * 0.45f, w * 0.5f}), Hex(0xF4FAFF));
    }
}

void Palm(MeshBuilder& b, const glm::vec3& base, float height, Scatter& rnd) {
    // A trunk of stacked, slightly leaning rings, then drooping fronds and coconuts.
    const int rings = 6;
    const float lean = rnd.Range(0.08f, 0.14f) * height;
    glm::vec3 top = base;
    for (int i = 0; i < rings; ++i) {
        // The middle of each ring, from 1/12 to 11/12, because the cylinder is centred on its
        // position.
        const float t = (i + 0.5f) / rings;
        // Squaring t leaves the foot almost upright and bends the trunk more towards the top.
        const glm::vec3 p = base + glm::vec3(lean * t * t, height * 0.8f * t, 0);
        const float r = height * (0.055f - 0.015f * t);
        // Each ring is 5% longer than its share of the trunk, so the sideways steps between rings
        // don't open gaps.
        b.Add(UnitCylinder(), At(p, {r, height * 0.8f / rings * 1.05f, r}), Shade(Hex(0xA0703C), i % 2 ? 0.88f : 1.0f));
        top = p;
    }
    // Until here top is the centre of the last ring, about 0.733 of the height up. The rise brings
    // it to about 0.813, just over that ring's upper end at 0.803, where fronds and coconuts
    // gather.
    top.y += height * 0.08f;
    const glm::vec4 frond = Hex(0x3DBE4A);
    for (int k = 0; k < 6; ++k) {
        const float yaw = k * 60.0f + rnd.Range(-10.0f, 10.0f);
        // The tilt is applied before the yaw, so the frond's +z end drops 28 degrees first and the
        // droop then points outwards whatever the yaw.
        const glm::mat4 m = glm::rotate(At(top), glm::radians(yaw), glm::vec3(0, 1, 0)) *
                            glm::rotate(glm::mat4(1.0f), glm::radians(28.0f), glm::vec3(1, 0, 0));
        b.Add(UnitBall(), m * At({0, -height * 0.02f, height * 0.2f}, {height * 0.07f, height * 0.018f, height * 0.22f}),
              Shade(frond, k % 2 ? 0.85f : 1.05f));
    }
    for (int k = 0; k < 3; ++k) {
        const float a = k * 2.09f;
        b.Add(UnitGem(), At(top + glm::vec3(std::cos(a) * height * 0.04f, -height * 0.04f, std::sin(a) * height * 0.04f), glm::vec3(height * 0.03f)),
              Hex(0x6B4226));
    }
}

void Acacia(MeshBuilder& b, const glm::vec3& p, float h, Scatter& rnd) {
    b.Add(UnitCylinder(), At(p + glm::vec3(0, h * 0.35f, 0), {h * 0.045f, h * 0.7f, h * 0.045f}), Hex(0x8A5430));
    // The two boughs lean outwards by 0.7 radians. For s = 1 the lower end is near x 0.02h, y
    // 0.61h, inside the trunk, and the upper end near x 0.22h, y 0.83h, inside the canopy, so both
    // ends are hidden.
    for (float s : {-1.0f, 1.0f})
        b.Add(UnitCylinder(), At(p + glm::vec3(s * h * 0.12f, h * 0.72f, 0)) * glm::rotate(glm::mat4(1.0f), -s * 0.7f, glm::vec3(0, 0, 1)) *
                                  glm::scale(glm::mat4(1.0f), {h * 0.03f, h * 0.3f, h * 0.03f}),
              Hex(0x8A5430));
    b.Add(UnitBall(), At(p + glm::vec3(0, h * 0.9f, 0), rnd.Range(0.0f, 90.0f), {h * 0.42f, h * 0.1f, h * 0.34f}), Hex(0x7BA83A));
    b.Add(UnitBall(), At(p + glm::vec3(h * 0.1f, h * 0.97f, h * 0.05f), {h * 0.25f, h * 0.07f, h * 0.2f}), Hex(0x8FBF45));
}

// There is no default case, so a new TreeKind adds no geometry until it gets a case here, and it
// needs its own reach in MakeSeeThrough too.
void Tree(MeshBuilder& b, const TreeSpec& tree, Scatter& rnd) {
    switch (tree.kind) {
        case TreeKind::Round: RoundTree(b, tree.base, tree.height, rnd); break;
        case TreeKind::Pine: Pine(b, tree.base, tree.height, rnd); break;
        case TreeKind::SnowyPine: Pine(b, tree.base, tree.height, rnd, true); break;
        case TreeKind::Acacia: Acacia(b, tree.base, tree.height, rnd); break;
        case TreeKind::Palm: Palm(b, tree.base, tree.height, rnd); break;
    }
}

void MakeSeeThrough(engine::GameObject* object, const TreeSpec& tree) {
    // How far each kind's crown reaches from its foot, in tree heights (the palm's fronds and the
    // acacia's flat top reach furthest).
    float reach = 0.34f;
    switch (tree.kind) {
        case TreeKind::Round: reach = 0.34f; break;
        case TreeKind::Pine:
        case TreeKind::SnowyPine: reach = 0.3f; break;
        case TreeKind::Acacia: reach = 0.42f; break;
        case TreeKind::Palm: reach = 0.45f; break;
    }
    const float r = reach * tree.height;
    auto* occluder = object->AddComponent<engine::SeeThroughOccluder>();
    // The box is in the object's local frame, so tree.base must be the same base the mesh was
    // baked with. The extra 5% covers crowns that rise past the nominal height, such as the
    // acacia's at 1.04. A pine of height 2 gets a box 1.2 wide and 2.1 tall.
    occluder->localBounds = {tree.base - glm::vec3(r, 0, r), tree.base + glm::vec3(r, tree.height * 1.05f, r)};
}

void Bush(MeshBuilder& b, const glm::vec3& base, float radius, Scatter& rnd, bool flowering) {
    const glm::vec4 leaf = Shade(Hex(0x3FA34D), rnd.Range(0.85f, 1.15f));
    for (int k = 0; k < 3; ++k) {
        const float a = k * 2.09f + rnd.Range(0.0f, 0.8f);
        const float r = radius * rnd.Range(0.6f, 0.8f);
        // Each clump's centre is 0.8r up with a half-height of 0.9r, so it dips slightly into the
        // ground and shows no gap beneath.
        b.Add(k == 0 ? UnitBall() : UnitGem(), At(base + glm::vec3(std::cos(a) * radius * 0.4f, r * 0.8f, std::sin(a) * radius * 0.4f), {r, r * 0.9f, r}),
              Shade(leaf, 0.95f + 0.08f * k));
    }
    if (flowering) {
        // One colour for the whole bush. The flowers come after the leaves, so turning them on
        // leaves this bush's foliage as it was, but uses up further draws.
        const glm::vec4 petal = BrightColor(rnd);
        for (int k = 0; k < 5; ++k) {
            const float a = k * 1.26f + rnd.Range(0.0f, 0.5f);
            b.Add(UnitGem(), At(base + glm::vec3(std::cos(a) * radius * 0.7f, radius * rnd.Range(0.9f, 1.3f), std::sin(a) * radius * 0.7f),
                                glm::vec3(radius * 0.14f)),
                  petal);
        }
    }
}

void Rock(MeshBuilder& b, const glm::vec3& base, float radius, Scatter& rnd, const glm::vec4& color) {
    // The main stone spans from 0.35 radius below the ground to 1.05 above it, so it looks
    // embedded rather than set down.
    b.Add(UnitGem(), At(base + glm::vec3(0, radius * 0.35f, 0), rnd.Range(0.0f, 360.0f), {radius, radius * 0.7f, radius * 0.85f}),
          Shade(color, rnd.Range(0.9f, 1.1f)));
    b.Add(UnitGem(), At(base + glm::vec3(radius * 0.8f, radius * 0.15f, radius * 0.3f), rnd.Range(0.0f, 360.0f), glm::vec3(radius * 0.4f)),
          Shade(color, 0.85f));
}

void Flower(MeshBuilder& b, const glm::vec3& base, float height, const glm::vec4& petal) {
    // Kept cheap (the beds hold hundreds): a stem, one flat five-sided cup of petals, a yellow eye.
    static const engine::Mesh cup = MeshBuilder::Flatten(MeshBuilder::Cone(1.0f, 1.0f, 5));
    b.Add(MeshBuilder::Box({height * 0.08f, height, height * 0.08f}), At(base + glm::vec3(0, height * 0.5f, 0)), Hex(0x2F9E44));
    // Read from right to left: flatten the cone, turn it half round about x so the point faces
    // down and the wide end forms the cup, then lift it to the top of the stem.
    b.Add(cup, At(base + glm::vec3(0, height * 0.98f, 0)) * glm::rotate(glm::mat4(1.0f), std::numbers::pi_v<float>, glm::vec3(1, 0, 0)) *
                   glm::scale(glm::mat4(1.0f), {height * 0.3f, height * 0.12f, height * 0.3f}),
          petal);
    b.Add(UnitGem(), At(base + glm::vec3(0, height * 1.0f, 0), glm::vec3(height * 0.1f)), Hex(0xFFD43B));
}

void GrassTuft(MeshBuilder& b, const glm::vec3& base, float height, const glm::vec4& green, Scatter& rnd) {
    for (int k = 0; k < 4; ++k) {
        const float a = k * 1.57f + rnd.Range(0.0f, 1.0f);
        const float h = height * rnd.Range(0.7f, 1.1f);
        const glm::vec3 p = base + glm::vec3(std::cos(a) * height * 0.15f, h * 0.5f, std::sin(a) * height * 0.15f);
        // Each blade leans by 0.25 radians, about 14 degrees, and the turn by its own angle
        // afterwards makes the four lean different ways.
        const glm::mat4 tilt = glm::rotate(At(p), a, glm::vec3(0, 1, 0)) * glm::rotate(glm::mat4(1.0f), 0.25f, glm::vec3(1, 0, 0));
        b.Add(UnitCone(), tilt * glm::scale(glm::mat4(1.0f), {height * 0.09f, h, height * 0.09f}), Shade(green, rnd.Range(0.85f, 1.15f)));
    }
}

void Fence(MeshBuilder& b, float half, float height, float gap, const glm::vec4& wood, const glm::vec4& accent) {
    const float postR = height * 0.11f, pitch = 0.2f, rail = height * 0.11f;
    const glm::vec4 dark = Shade(wood, 0.78f);
    auto post = [&](const glm::vec3& p, float h, const glm::vec4& cap) {
        b.Add(UnitCylinder(), At(p + glm::vec3(0, h * 0.5f, 0), {postR, h, postR}), dark);
        b.Add(UnitGem(), At(p + glm::vec3(0, h + postR * 0.4f, 0), glm::vec3(postR * 1.35f)), cap);
    };
    // Rails along one side from a to b (both on the border), at two heights.
    auto rails = [&](const glm::vec3& a, const glm::vec3& c) {
        const glm::vec3 mid = (a + c) * 0.5f, d = c - a;
        const float len = glm::length(d);
        // Rail boxes are long in z, so the yaw turns +z onto the side's direction. From c1 to c2 d
        // is along +z and gives 0 degrees; from c2 to c3 it is along -x and gives -90.
        const float yaw = glm::degrees(std::atan2(d.x, d.z));
        for (float y : {height * 0.42f, height * 0.82f})
            b.Add(MeshBuilder::Box({rail * 0.7f, rail, len}), At(mid + glm::vec3(0, y, 0), yaw), wood);
    };
    const float gateHalf = gap * 0.5f;
    // Corners, counter-clockwise from the -x,-z corner.
    const glm::vec3 c0{-half, 0, -half}, c1{half, 0, -half}, c2{half, 0, half}, c3{-half, 0, half};
    rails(c1, c2);
    rails(c2, c3);
    rails(c3, c0);
    // The -z side is laid in two pieces that stop at the gate posts, leaving the opening free.
    rails(c0, {-gateHalf, 0, -half});
    rails({gateHalf, 0, -half}, c1);
    // Rounding fits a whole number of posts to the side, so the real spacing only approximates
    // pitch. With half = 1 it gives 10 posts per side, 0.2 apart.
    const int perSide = std::max(2, static_cast<int>(std::round(2 * half / pitch)));
    for (int i = 0; i < perSide; ++i) {
        // t starts at -half and stops one step short of +half. The signs below make each side
        // begin at a different corner, so every corner gets exactly one post.
        const float t = -half + 2 * half * i / perSide;
        post({half, 0, t}, height, wood);           // +x side
        post({-t, 0, half}, height, wood);          // +z side
        post({-half, 0, -t}, height, wood);         // -x side
        // The margin also drops a post that would fall on a gate post. With half = 1 and gap =
        // 0.6, those at -0.2, 0 and 0.2 are left out and those at -0.4 and 0.4 stay.
        if (std::abs(t) > gateHalf + 0.01f) post({t, 0, -half}, height, wood);   // -z side, not in the gap
    }
    // The gate: taller posts in the accent colour and a little arched sign over the opening.
    const float gateH = height * 1.75f;
    for (float s : {-1.0f, 1.0f}) {
        b.Add(UnitCylinder(), At({s * gateHalf, gateH * 0.5f, -half}, {postR * 1.5f, gateH, postR * 1.5f}), Shade(accent, 0.85f));
        b.Add(UnitBall(), At({s * gateHalf, gateH + postR, -half}, glm::vec3(postR * 2.0f)), Hex(ArtPalette::YELLOW));
    }
    // The two gate leaves, swung wide open inwards and resting along the inside of the fence, so
    // the opening stays clear: a frame of two rails and three slats each, hinged at the posts.
    const float leaf = gateHalf - postR * 2.0f;
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec3 hinge{s * (gateHalf + postR * 0.5f), 0, -half + postR * 2.2f};
        // A leaf is cut short when the wall beside the gate has less room than its full width,
        // keeping it clear of the corner post. With half = 1, height = 0.5 and gap = 0.6 the leaf
        // is 0.19 wide and the wall offers 0.535, so x runs from 0.3825 to 0.5725. On the -x side
        // x1 is less than x0, hence the abs for the box width.
        const float x0 = hinge.x + s * postR, x1 = hinge.x + s * (postR + std::min(leaf, half - gateHalf - postR * 3.0f));
        for (float y : {height * 0.3f, height * 0.85f})
            b.Add(MeshBuilder::Box({std::abs(x1 - x0), rail, rail * 0.6f}), At({(x0 + x1) * 0.5f, y, hinge.z}), Shade(accent, 1.15f));
        for (int k = 0; k < 3; ++k) {
            // Slat centres at 1/6, 1/2 and 5/6 of the leaf, which works in either direction.
            const float x = x0 + (x1 - x0) * (k + 0.5f) / 3.0f;
            b.Add(MeshBuilder::Box({rail * 0.7f, height * 0.7f, rail * 0.5f}), At({x, height * 0.575f, hinge.z}), Shade(accent, 1.15f));
        }
    }
    b.Add(MeshBuilder::RoundedBox({gap + postR * 2, height * 0.28f, rail * 1.2f}, rail * 0.4f, 1), At({0, gateH - height * 0.18f, -half}), accent);
    // The panel shares the sign's centre but is deeper, 1.5 rail against 1.2, so it stands out on
    // both faces instead of being buried.
    b.Add(MeshBuilder::Box({gap * 0.55f, height * 0.12f, rail * 1.5f}), At({0, gateH - height * 0.18f, -half}), Hex(ArtPalette::CREAM));
}

std::vector<engine::GameObject*> AttachDeferred(engine::GameObject* owner, const std::vector<std::string>& names,
                                                const std::vector<std::shared_ptr<engine::Material>>& materials,
                                                LookRecipe::Recipe recipe) {
    // The recipe is moved from here and must answer one mesh per name, in the order of names. The
    // list of materials needs at least one entry, as its last one serves the remaining names.
    const auto meshes = LookRecipe::Defer(names, std::move(recipe));
    std::vector<LookPart> parts;
    for (size_t i = 0; i < names.size(); ++i)
        parts.push_back({names[i], meshes[i], materials[std::min(i, materials.size() - 1)], glm::mat4(1.0f)});
    return TerrainLooks::AttachParts(owner, parts);
}

}  // namespace ZooParts

namespace ZooParts {

engine::Mesh Disc(float radius, int rings, int segments, const glm::vec4& color) {
    // Low counts are raised, so even a request for 0 rings gives a closed disc of at least six
    // sides.
    rings = std::max(1, rings);
    segments = std::max(6, segments);
    engine::Mesh m;
    m.name = "Disc";
    auto vertex = [&](const glm::vec3& p) {
        m.positions.push_back(p);
        m.normals.emplace_back(0, 1, 0);
        m.colors.push_back(color);
        // Maps the disc's bounding square onto 0..1: the centre gets (0.5, 0.5), x = radius gives
        // u = 1 and z = radius gives v = 0.
        m.uvs.emplace_back(0.5f + p.x / (2 * radius), 0.5f - p.z / (2 * radius));
    };
    // The centre has to be added first, because the fan uses index 0 for it and ring() counts from
    // 1.
    vertex({0, 0, 0});
    for (int r = 1; r <= rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const float a = 2.0f * std::numbers::pi_v<float> * s / segments;
            const float d = radius * r / rings;
            vertex({std::cos(a) * d, 0, std::sin(a) * d});
        }
    // Index of a rim vertex, with s wrapping so the last segment joins the first without duplicate
    // seam vertices. With 8 segments ring(2, 3) is 12, and ring(1, 8) comes back to 1.
    auto ring = [&](int r, int s) { return static_cast<uint32_t>(1 + (r - 1) * segments + (s % segments)); };
    for (int s = 0; s < segments; ++s) {   // centre fan, counter-clockwise seen from above
        m.indices.insert(m.indices.end(), {0u, ring(1, s + 1), ring(1, s)});
    }
    for (int r = 1; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            const uint32_t a = ring(r, s), b = ring(r, s + 1), c = ring(r + 1, s), d = ring(r + 1, s + 1);
            // Splits each cell between two rings along the a-d diagonal, wound to face +y like the
            // fan. For 3 rings of 12 segments the disc has 37 vertices and 60 triangles.
            m.indices.insert(m.indices.end(), {a, b, d, a, d, c});
        }
    return m;
}

std::shared_ptr<engine::Material> PoolWaterMaterial() {
    // The lambda runs once and every caller shares the one material, so changing a value on the
    // returned pointer changes all the pools that use it.
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>("Water");
        m->name = "M_ZooWater";
        m->SetFloat("_WaveAmplitude", 0.006f);
        m->SetFloat("_WaveLength", 0.45f);
        m->SetFloat("_WaveSpeed", 0.15f);
        return m;
    }();
    return material;
}

}  // namespace ZooParts
