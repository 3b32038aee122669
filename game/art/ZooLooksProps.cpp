// The zoo's small looks: the banana, the gift box, the not-visited badge, the level-up burst and
// the level-up spark.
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
#include "engine/render/ParticleSystem.h"

using AnimalParts::Hex;
using AnimalParts::Shade;
using engine::MeshBuilder;
using namespace ZooParts;

namespace {

constexpr float PI = std::numbers::pi_v<float>;

std::vector<std::shared_ptr<engine::Material>> Solid() { return {TerrainLooks::SolidMaterial()}; }

// The badge is flat and bright (no shading), so its "!" reads from anywhere.
std::shared_ptr<engine::Material> BadgeMaterial() {
    static const auto material = [] {
        auto m = std::make_shared<engine::Material>("Unlit");
        m->name = "M_ZooBadge";
        return m;
    }();
    return material;
}

// A banana 0.08 long along x, curving up at both ends, centred on the origin: seven overlapping
// stretched balls along an arc, thickest in the middle, a dark stem at +x and a dark tip at -x.
engine::Mesh BananaMesh() {
    MeshBuilder b;
    const glm::vec4 peel = Hex(0xFFD43B), ripe = Hex(0xF7C21B), tip = Hex(0x6B4226);
    constexpr int N = 9;
    constexpr float HALF = 0.031f, BEND = 0.015f;
    auto curve = [](float t) {   // t in -1..1
        return glm::vec3(t * HALF, BEND * t * t, 0);
    };
    for (int i = 0; i < N; ++i) {
        const float t = -1.0f + 2.0f * i / (N - 1);
        const glm::vec3 p = curve(t);
        const glm::vec3 d = curve(std::min(1.0f, t + 0.05f)) - curve(std::max(-1.0f, t - 0.05f));
        const float angle = std::atan2(d.y, d.x);
        const float r = 0.0125f * (1.0f - 0.55f * t * t);
        const glm::mat4 m = glm::rotate(At(p), angle, glm::vec3(0, 0, 1));
        b.Add(UnitBall(), m * glm::scale(glm::mat4(1.0f), {HALF * 0.38f, r, r * 0.9f}), i % 2 ? peel : ripe);
    }
    // Stem and tip.
    const glm::vec3 stem = curve(1.0f) + glm::vec3(0.006f, 0.006f, 0);
    b.Add(MeshBuilder::Box({0.012f, 0.006f, 0.006f}), glm::rotate(At(stem), 0.7f, glm::vec3(0, 0, 1)), Shade(tip, 1.2f));
    b.Add(UnitGem(), At(curve(-1.0f) + glm::vec3(-0.003f, 0.001f, 0), glm::vec3(0.004f)), tip);
    engine::Mesh mesh = b.Build("Banana");
    const glm::vec3 centre = mesh.GetBounds().Center();
    MeshBuilder centred;
    centred.Add(mesh, At(-centre));
    return centred.Build("Banana");
}

// The present: a pink box with a lid, yellow ribbons crossing over it and a two-loop bow, on y = 0.
engine::Mesh GiftMesh() {
    MeshBuilder b;
    const glm::vec4 paper = Hex(0xFF4D8D), lid = Hex(0xFF6FA5), ribbon = Hex(ArtPalette::YELLOW), dots = Hex(0xFFF8EC);
    const float w = 0.19f, h = 0.14f, lidH = 0.045f, lidW = 0.215f;
    b.Add(MeshBuilder::RoundedBox({w, h, w}, 0.01f, 1), At({0, h * 0.5f, 0}), paper);
    b.Add(MeshBuilder::RoundedBox({lidW, lidH, lidW}, 0.012f, 1), At({0, h + lidH * 0.5f - 0.008f, 0}), lid);
    // White polka dots on the four sides.
    for (int side = 0; side < 4; ++side)
        for (int k = 0; k < 4; ++k) {
            const float u = (k % 2 ? 0.045f : -0.045f) * (k < 2 ? 1.0f : -0.6f);
            const float v = k < 2 ? 0.045f : 0.1f;
            const glm::mat4 face = glm::rotate(glm::mat4(1.0f), side * PI * 0.5f, glm::vec3(0, 1, 0));
            b.Add(MeshBuilder::Cylinder(0.012f, 0.006f, 8), face * At({u, v, w * 0.5f}) * glm::rotate(glm::mat4(1.0f), PI * 0.5f, glm::vec3(1, 0, 0)),
                  dots);
        }
    // Ribbons: a band down each side and across the lid, both ways.
    const float band = 0.032f;
    b.Add(MeshBuilder::Box({band, h + 0.004f, w + 0.006f}), At({0, h * 0.5f, 0}), ribbon);
    b.Add(MeshBuilder::Box({w + 0.006f, h + 0.004f, band}), At({0, h * 0.5f, 0}), ribbon);
    b.Add(MeshBuilder::Box({band, lidH + 0.004f, lidW + 0.006f}), At({0, h + lidH * 0.5f - 0.008f, 0}), ribbon);
    b.Add(MeshBuilder::Box({lidW + 0.006f, lidH + 0.004f, band}), At({0, h + lidH * 0.5f - 0.008f, 0}), ribbon);
    // The bow: two loops leaning out, two tails, a round knot.
    const float top = h + lidH - 0.006f;
    for (float s : {-1.0f, 1.0f}) {
        const glm::mat4 loop = glm::rotate(At({s * 0.03f, top + 0.022f, 0}), s * -0.6f, glm::vec3(0, 0, 1));
        b.Add(UnitBall(), loop * glm::scale(glm::mat4(1.0f), {0.036f, 0.022f, 0.016f}), Shade(ribbon, 1.05f));
        const glm::mat4 tail = glm::rotate(At({s * 0.02f, top + 0.004f, 0.03f}), s * 0.5f, glm::vec3(0, 1, 0));
        b.Add(MeshBuilder::Box({0.014f, 0.006f, 0.05f}), tail, Shade(ribbon, 0.9f));
    }
    b.Add(UnitBall(), At({0, top + 0.016f, 0}, glm::vec3(0.016f)), Hex(ArtPalette::YELLOW_DARK));
    return b.Build("GiftBox");
}

// The badge bubble: a red ball with a white rim and a little tail pointing down, a white "!" on
// its -z face (turned to the camera) and on its back; centred on the origin, 0.12 tall.
engine::Mesh BadgeMesh() {
    MeshBuilder b;
    const glm::vec4 red = Hex(ArtPalette::RED), white = Hex(ArtPalette::WHITE);
    const float r = 0.048f, lift = 0.012f;   // lift centres the whole bubble (ball and tail)
    b.Add(MeshBuilder::Flatten(MeshBuilder::IcoSphere(1.0f, 2)), At({0, lift, 0}, {r, r, r * 0.8f}), red);
    b.Add(UnitCone(), At({0, lift - r - 0.008f, 0}) * glm::rotate(glm::mat4(1.0f), PI, glm::vec3(1, 0, 0)) *
                          glm::scale(glm::mat4(1.0f), {0.018f, 0.03f, 0.014f}),
          red);
    for (float face : {-1.0f, 1.0f}) {
        const float z = face * r * 0.8f;
        b.Add(MeshBuilder::RoundedBox({0.015f, 0.038f, 0.012f}, 0.005f, 1), At({0, lift + 0.01f, z}), white);
        b.Add(MeshBuilder::Flatten(MeshBuilder::IcoSphere(0.0095f, 1)), At({0, lift - 0.022f, z}), white);
    }
    engine::Mesh mesh = b.Build("NotifyBadge");
    const glm::vec3 centre = mesh.GetBounds().Center();
    MeshBuilder centred;
    centred.Add(mesh, At(-centre));
    return centred.Build("NotifyBadge");
}

// A flat ring of radius 0.25 in the xz plane: beads alternating gold and white.
engine::Mesh RingMesh(const glm::vec4& a, const glm::vec4& c, float radius) {
    MeshBuilder b;
    constexpr int BEADS = 28;
    for (int i = 0; i < BEADS; ++i) {
        const float t = 2 * PI * i / BEADS;
        b.Add(UnitBall(), At({std::cos(t) * radius, 0, std::sin(t) * radius}, -glm::degrees(t), {0.018f, 0.012f, 0.03f}), i % 2 ? a : c);
    }
    return b.Build("Ring");
}

// A puffy five-pointed star about 0.07 across, upright in the xy plane.
engine::Mesh StarMesh(const glm::vec4& color) {
    MeshBuilder b;
    for (int k = 0; k < 5; ++k) {
        const float t = PI * 0.5f + 2 * PI * k / 5;
        const glm::vec3 dir{std::cos(t), std::sin(t), 0};
        const float yaw = t - PI * 0.5f;
        b.Add(UnitCone(), At(dir * 0.018f) * glm::rotate(glm::mat4(1.0f), yaw, glm::vec3(0, 0, 1)) *
                              glm::scale(glm::mat4(1.0f), {0.014f, 0.026f, 0.008f}),
              color);
    }
    b.Add(UnitBall(), At({0, 0, 0}, {0.017f, 0.017f, 0.01f}), Shade(color, 1.1f));
    return b.Build("Star");
}

void GoldenSparkles(engine::ParticleSettings& s) {
    s.startColorA = Hex(ArtPalette::GOLD);
    s.startColorB = Hex(0xFFF6C2);
    s.colorOverLifetime = true;
    s.colorAtBirth = {1, 1, 1, 1};
    s.colorAtDeath = {1, 1, 1, 0};
    s.sizeAtDeath = 0.3f;
    s.simulationSpace = engine::ParticleSpace::Local;
}

}  // namespace

engine::GameObject* ZooLooks::BuildBanana(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Banana", parent);
    AttachDeferred(go, {"Banana"}, Solid(), [] {
        std::vector<engine::Mesh> meshes;
        meshes.push_back(BananaMesh());
        return meshes;
    });
    return go;
}

engine::GameObject* ZooLooks::BuildGiftBox(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("GiftBox", parent);
    auto* box = engine::GameObject::Create("Box", go->transform());
    box->transform()->SetLocalPosition({0, 0.006f, 0});
    auto* bob = box->AddComponent<LookBob>();
    bob->amplitude = 0.006f;
    bob->period = 1.8f;
    bob->spinDegreesPerSecond = 25.0f;
    AttachDeferred(box, {"GiftBox"}, Solid(), [] {
        std::vector<engine::Mesh> meshes;
        meshes.push_back(GiftMesh());
        return meshes;
    });
    // A few golden glints drifting up around the present.
    auto* glints = engine::GameObject::Create("Glints", go->transform());
    glints->transform()->SetLocalPosition({0, 0.1f, 0});
    auto& s = glints->AddComponent<engine::ParticleSystem>()->settings;
    GoldenSparkles(s);
    s.duration = 2.0f;
    s.looping = true;
    s.playOnAwake = true;
    s.startLifetime = {0.8f, 1.3f};
    s.startSpeed = {0.02f, 0.06f};
    s.startSize = {0.018f, 0.03f};
    s.gravity = {0, 0.12f, 0};
    s.rateOverTime = 5;
    s.shape = engine::ParticleShape::Sphere;
    s.radius = 0.14f;
    s.maxParticles = 20;
    return go;
}

engine::GameObject* ZooLooks::BuildNotifyBadge(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("NotifyBadge", parent);
    auto* bubble = engine::GameObject::Create("Bubble", go->transform());
    auto* bob = bubble->AddComponent<LookBob>();
    bob->amplitude = 0.012f;
    bob->period = 1.2f;
    bob->faceCamera = true;
    AttachDeferred(bubble, {"NotifyBadge"}, {BadgeMaterial()}, [] {
        std::vector<engine::Mesh> meshes;
        meshes.push_back(BadgeMesh());
        return meshes;
    });
    return go;
}

engine::GameObject* ZooLooks::BuildEffectUpgrade(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("EffectUpgrade", parent);
    go->AddComponent<LookBurst>()->lifetime = EFFECT_SECONDS;
    const glm::vec4 gold = Hex(ArtPalette::GOLD), white = Hex(ArtPalette::WHITE), yellow = Hex(ArtPalette::YELLOW_LIGHT);
    // Two rings: the first on the ground, the second a little higher and later.
    for (int i = 0; i < 2; ++i) {
        auto* ring = engine::GameObject::Create(i == 0 ? "Ring0" : "Ring1", go->transform());
        ring->transform()->SetLocalPosition({0, i == 0 ? 0.02f : 0.12f, 0});
        ring->transform()->SetLocalScale(glm::vec3(0.2f, 1.0f, 0.2f));
        AttachDeferred(ring, {i == 0 ? "UpgradeRing0" : "UpgradeRing1"}, Solid(), [i, gold, white] {
            std::vector<engine::Mesh> meshes;
            meshes.push_back(RingMesh(i == 0 ? gold : white, i == 0 ? white : gold, i == 0 ? 0.25f : 0.2f));
            return meshes;
        });
    }
    // Six stars flying out (LookBurst moves them along their rest direction).
    for (int k = 0; k < 6; ++k) {
        auto* star = engine::GameObject::Create("Star" + std::to_string(k), go->transform());
        const float t = 2 * PI * k / 6 + 0.3f;
        star->transform()->SetLocalPosition({std::cos(t) * 0.04f, 0.08f, std::sin(t) * 0.04f});
        AttachDeferred(star, {"UpgradeStar" + std::to_string(k % 2)}, Solid(), [k, gold, yellow] {
            std::vector<engine::Mesh> meshes;
            meshes.push_back(StarMesh(k % 2 ? yellow : gold));
            return meshes;
        });
    }
    // A burst of sparkles on top.
    auto* sparkles = engine::GameObject::Create("Sparkles", go->transform());
    sparkles->transform()->SetLocalPosition({0, 0.12f, 0});
    auto& s = sparkles->AddComponent<engine::ParticleSystem>()->settings;
    GoldenSparkles(s);
    s.duration = 0.4f;
    s.looping = false;
    s.playOnAwake = true;
    s.startLifetime = {0.6f, 1.0f};
    s.startSpeed = {0.25f, 0.5f};
    s.startSize = {0.02f, 0.045f};
    s.gravity = {0, 0.25f, 0};
    s.drag = 0.9f;
    s.rateOverTime = 0;
    s.bursts = {{0.0f, 36}, {0.2f, 18}};
    s.shape = engine::ParticleShape::Sphere;
    s.radius = 0.05f;
    s.maxParticles = 80;
    return go;
}

engine::GameObject* ZooLooks::BuildSpark(engine::Transform* parent) {
    auto* go = engine::GameObject::Create("Spark", parent);
    auto& s = go->AddComponent<engine::ParticleSystem>()->settings;
    GoldenSparkles(s);
    // Sparkles start slow around the animal and float up: 0.5 * 1.0 m/s^2 * (0.9 s)^2 is about 0.4.
    s.duration = 0.8f;
    s.looping = false;
    s.playOnAwake = false;
    s.startLifetime = {0.75f, 0.95f};
    s.startSpeed = {0.02f, 0.08f};
    s.startSize = {0.02f, 0.04f};
    s.gravity = {0, 1.0f, 0};
    s.drag = 0.1f;
    s.rateOverTime = 45;
    s.bursts = {{0.0f, 12}};
    s.shape = engine::ParticleShape::Sphere;
    s.radius = 0.15f;
    s.maxParticles = 80;
    return go;
}
