// The eight companions' shapes and moves. Design units: the creature spans about one unit
// (designSize says exactly how much; the model is scaled to PetLooks::SIZE metres), centred on
// the origin, facing +z, y up, its right on +x. Seen from the race camera behind and above, the
// back and the top matter most: wings, tails, flames and halos carry each silhouette there, the
// faces carry it in the screens' portraits and the popup's turntable.
#include <cmath>
#include <functional>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "art/PetLooks.h"
#include "engine/render/MeshBuilder.h"

using engine::MeshBuilder;
using Surface = PetLooks::Surface;
using Motion = PetLooks::Motion;

namespace {

glm::vec4 H(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}

glm::mat4 At(const glm::vec3& p) { return glm::translate(glm::mat4(1.0f), p); }
glm::mat4 Euler(const glm::vec3& degrees) { return glm::mat4_cast(glm::quat(glm::radians(degrees))); }

// Rotation taking +y onto `direction`.
glm::mat4 AlignY(const glm::vec3& direction) {
    const float l = glm::length(direction);
    if (l < 1e-6f) return glm::mat4(1.0f);
    return glm::mat4_cast(glm::quat(glm::vec3(0, 1, 0), direction / l));
}

const engine::Mesh& Sphere() {
    static const engine::Mesh mesh = MeshBuilder::IcoSphere(1.0f, 2);   // smooth: the glow reads round
    return mesh;
}

// An ellipsoid of `radii` at `center`, turned by `euler` degrees.
void Ball(MeshBuilder& b, const glm::vec3& center, const glm::vec3& radii, const glm::vec4& color,
          const glm::vec3& euler = glm::vec3(0)) {
    b.Add(Sphere(), At(center) * Euler(euler) * glm::scale(glm::mat4(1.0f), radii), color);
}
void Ball(MeshBuilder& b, const glm::vec3& center, float radius, const glm::vec4& color) {
    Ball(b, center, glm::vec3(radius), color);
}

// A capsule of `radius` from a to b.
void Rod(MeshBuilder& b, const glm::vec3& from, const glm::vec3& to, float radius, const glm::vec4& color) {
    const float length = glm::length(to - from);
    b.Add(MeshBuilder::Capsule(radius, length + 2 * radius, 8, 2), At((from + to) * 0.5f) * AlignY(to - from), color);
}

// A cone with its base of `radius` at `base` and its tip at `tip`.
void Horn(MeshBuilder& b, const glm::vec3& base, const glm::vec3& tip, float radius, const glm::vec4& color, int sides = 10) {
    const float length = std::max(1e-4f, glm::length(tip - base));
    b.Add(MeshBuilder::Cone(radius, length, sides), At((base + tip) * 0.5f) * AlignY(tip - base), color);
}

// A dome: the top of a sphere of `radii` over a shallow bowl (the jellyfish's bell).
void Dome(MeshBuilder& b, const glm::vec3& center, const glm::vec3& radii, const glm::vec4& color) {
    engine::Mesh dome = MeshBuilder::UvSphere(1.0f, 10, 18);
    for (glm::vec3& p : dome.positions)
        if (p.y < 0) p.y *= -0.3f;   // hollow underneath: the bell's mouth
    dome.RecalculateNormals();
    b.Add(dome, At(center) * glm::scale(glm::mat4(1.0f), radii), color);
}

// Big friendly eyes at (±x, y, z): a dark glossy ball with two glints, looking forward.
void Eyes(MeshBuilder& b, float x, float y, float z, float r, uint32_t iris = 0x1E1838) {
    for (float s : {-1.0f, 1.0f}) {
        Ball(b, {s * x, y, z}, {r, r * 1.12f, r * 0.7f}, H(iris));
        Ball(b, {s * x + r * 0.3f, y + r * 0.38f, z + r * 0.55f}, r * 0.34f, H(0xFFFFFF));
        Ball(b, {s * x - r * 0.25f, y - r * 0.35f, z + r * 0.6f}, r * 0.16f, H(0xFFFFFF));
    }
}

// The eyes as their own part on `owner`, pivoting at their centre height so a blink closes them
// in place: a quick blink every four and a half seconds, each look at its own moment.
void Blinking(PetLooks::Design& d, const std::string& owner, float x, float y, float z, float r, uint32_t iris, float phase) {
    d.parts.push_back({"Eyes", owner, {0, y, 0}, {0, 0, 0}, Surface::Glow, [x, z, r, iris](MeshBuilder& b) { Eyes(b, x, 0, z, r, iris); }});
    d.moves.push_back({"Eyes", Motion::Blink, {0, 1, 0}, 0.9f, 0.22f, phase});
}

// Round pink cheeks below the eyes.
void Blush(MeshBuilder& b, float x, float y, float z, float r) {
    for (float s : {-1.0f, 1.0f}) Ball(b, {s * x, y, z}, {r, r * 0.6f, r * 0.3f}, H(0xFF8FB8));
}

PetLooks::Part Halo(uint32_t rgb, float size, float alpha = 1.0f) {
    return {"Halo", "", {0, 0, 0}, {0, 0, 0}, Surface::Halo,
            [rgb, size, alpha](MeshBuilder& b) { b.Add(MeshBuilder::Quad(glm::vec2(size * 1.15f)), glm::mat4(1.0f), H(rgb, alpha)); }};
}

// The halo's moves: facing the camera from behind the creature, breathing slowly. Three motes
// of light circle the creature too, in its halo's tint: a spirit's magic, and a glint that
// catches the eye at race size.
void HaloMoves(PetLooks::Design& d, float hz = 0.7f, uint32_t mote = 0xFFFFF0) {
    d.moves.push_back({"Halo", Motion::Face, {0, 0, 0}, 0.45f, 0});
    d.moves.push_back({"Halo", Motion::Pulse, {1, 1, 1}, 0.08f, hz});
    d.parts.push_back({"Motes", "", {0, 0, 0}, {0, 0, 0}, Surface::Fire, [mote](MeshBuilder& b) {
        for (int i = 0; i < 3; ++i) {
            const float a = glm::radians(120.0f * static_cast<float>(i));
            Ball(b, {std::sin(a) * 0.5f, 0.12f * static_cast<float>(i - 1), std::cos(a) * 0.5f}, 0.028f, H(mote));
        }
    }});
    d.moves.push_back({"Motes", Motion::Spin, {0, 1, 0}, 70, 0});
    d.moves.push_back({"Motes", Motion::Bob, {0, 1, 0}, 0.05f, 0.5f});
}

// A pair of mirrored parts: `draw(b, side)` with side -1 for the left (-x), +1 for the right.
void Pair(PetLooks::Design& d, const std::string& name, const std::string& parent, const glm::vec3& at, const glm::vec3& euler,
          Surface surface, const std::function<void(MeshBuilder&, float)>& draw) {
    for (float s : {-1.0f, 1.0f}) {
        d.parts.push_back({name + (s < 0 ? "L" : "R"), parent, {s * at.x, at.y, at.z}, {euler.x, s * euler.y, s * euler.z}, surface,
                           [draw, s](MeshBuilder& b) { draw(b, s); }});
    }
}

// Wings that flap together: about the body's length axis, the left one mirrored.
void Flap(PetLooks::Design& d, const std::string& name, float degrees, float hz, float phase = 0) {
    d.moves.push_back({name + "L", Motion::Swing, {0, 0, -1}, degrees, hz, phase});
    d.moves.push_back({name + "R", Motion::Swing, {0, 0, 1}, degrees, hz, phase});
}

// Little sparks that rise from `at` and fade, one after another.
void Embers(PetLooks::Design& d, const std::string& parent, const glm::vec3& at, const glm::vec3& towards, float distance,
            uint32_t rgb, int count, float size, float hz) {
    for (int i = 0; i < count; ++i) {
        const std::string name = fmt::format("Ember{}", i);
        const float side = (i % 2 ? 1.0f : -1.0f) * 0.04f * static_cast<float>(i % 3);
        d.parts.push_back({name, parent, at + glm::vec3(side, 0, 0), {0, 0, 0}, Surface::Fire,
                           [rgb, size](MeshBuilder& b) { Ball(b, {0, 0, 0}, size, H(rgb)); }});
        d.moves.push_back({name, Motion::Drift, towards, distance, hz, static_cast<float>(i) / static_cast<float>(count)});
    }
}

PetLooks::Design Firefly() {
    PetLooks::Design d;
    d.designSize = 1.05f;
    d.parts.push_back(Halo(0xE8FF70, 1.9f));
    d.parts.push_back({"Body", "", {0, 0, 0}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0.02f, 0.04f}, {0.19f, 0.18f, 0.2f}, H(0x58C84A));
        Ball(b, {0, 0.08f, 0.05f}, {0.12f, 0.1f, 0.14f}, H(0x7EE05A));   // a lighter back plate
        for (float s : {-1.0f, 1.0f})                                      // tiny tucked legs
            Rod(b, {s * 0.08f, -0.12f, 0.08f}, {s * 0.12f, -0.2f, 0.12f}, 0.025f, H(0x2F7A3A));
    }});
    d.parts.push_back({"Head", "Body", {0, 0.07f, 0.24f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0, 0.02f}, {0.17f, 0.16f, 0.15f}, H(0x6FD655));
        Blush(b, 0.11f, -0.05f, 0.12f, 0.03f);
        for (float s : {-1.0f, 1.0f}) {
            Rod(b, {s * 0.05f, 0.12f, 0.02f}, {s * 0.13f, 0.3f, 0.1f}, 0.014f, H(0x2F7A3A));
            Ball(b, {s * 0.135f, 0.31f, 0.105f}, 0.045f, H(0xFFF27A));
        }
    }});
    // The lantern: the glowing tail end, the brightest thing about it, in a soft shell of light.
    d.parts.push_back({"Lantern", "Body", {0, -0.01f, -0.1f}, {-12, 0, 0}, Surface::Fire, [](MeshBuilder& b) {
        Ball(b, {0, 0, -0.15f}, {0.22f, 0.21f, 0.27f}, H(0xEEFF5A));
        b.Add(MeshBuilder::Cylinder(1, 1, 16), At({0, 0, 0.03f}) * Euler({90, 0, 0}) * glm::scale(glm::mat4(1.0f), {0.2f, 0.05f, 0.19f}),
              H(0x3E9B40));
    }});
    d.parts.push_back({"LanternLight", "Lantern", {0, 0, 0}, {0, 0, 0}, Surface::Soft, [](MeshBuilder& b) {
        Ball(b, {0, 0, -0.16f}, {0.27f, 0.26f, 0.32f}, H(0xFAFFB8, 0.3f));
    }});
    Pair(d, "Wing", "Body", {0.07f, 0.17f, 0.02f}, {0, -20, 12}, Surface::Soft, [](MeshBuilder& b, float s) {
        Ball(b, {s * 0.22f, 0.0f, -0.05f}, {0.24f, 0.018f, 0.11f}, H(0xE8FFFF, 0.55f));
        Ball(b, {s * 0.17f, -0.02f, -0.15f}, {0.18f, 0.016f, 0.08f}, H(0xD2FFF0, 0.45f), {0, s * 20, 0});
    });
    Flap(d, "Wing", 32, 5.0f);
    d.moves.push_back({"Lantern", Motion::Pulse, {1, 1, 1}, 0.08f, 1.2f});
    d.moves.push_back({"Head", Motion::Swing, {0, 0, 1}, 6, 0.5f});
    Blinking(d, "Head", 0.075f, 0.02f, 0.13f, 0.052f, 0x1E1838, 0.1f);
    HaloMoves(d, 1.2f);
    return d;
}

PetLooks::Design Butterfly() {
    PetLooks::Design d;
    d.designSize = 1.15f;
    d.parts.push_back(Halo(0xFFB8F0, 2.0f, 0.8f));
    d.parts.push_back({"Body", "", {0, 0, 0}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Rod(b, {0, 0, -0.24f}, {0, 0.01f, 0.12f}, 0.07f, H(0xA070FF));
        Ball(b, {0, 0.03f, 0.2f}, 0.1f, H(0x9E74FF));
        for (float s : {-1.0f, 1.0f}) {
            Rod(b, {s * 0.03f, 0.1f, 0.24f}, {s * 0.12f, 0.28f, 0.36f}, 0.012f, H(0x5A3BB0));
            Ball(b, {s * 0.125f, 0.29f, 0.365f}, 0.035f, H(0xFFE36A));
        }
    }});
    Pair(d, "Wing", "Body", {0.05f, 0.04f, 0.0f}, {0, 0, 24}, Surface::Glow, [](MeshBuilder& b, float s) {
        // Fore wing pink with a pale window and a gold spot, hind wing lilac.
        Ball(b, {s * 0.27f, 0, 0.12f}, {0.27f, 0.02f, 0.2f}, H(0xFF86CF), {0, s * -25, 0});
        Ball(b, {s * 0.3f, 0, 0.14f}, {0.16f, 0.026f, 0.11f}, H(0xFFD6F0), {0, s * -25, 0});
        Ball(b, {s * 0.42f, 0, 0.22f}, {0.05f, 0.03f, 0.05f}, H(0xFFE36A));
        Ball(b, {s * 0.21f, -0.01f, -0.14f}, {0.2f, 0.018f, 0.16f}, H(0xB692FF), {0, s * 30, 0});
        Ball(b, {s * 0.24f, -0.01f, -0.16f}, {0.11f, 0.024f, 0.08f}, H(0xE4D6FF), {0, s * 30, 0});
        Ball(b, {s * 0.3f, -0.012f, -0.24f}, {0.04f, 0.028f, 0.04f}, H(0x7FE8FF));
    });
    Flap(d, "Wing", 42, 2.2f);
    d.moves.push_back({"Body", Motion::Bob, {0, 1, 0}, 0.035f, 2.2f, 0.25f});
    Blinking(d, "Body", 0.05f, 0.05f, 0.26f, 0.035f, 0x1E1838, 0.55f);
    HaloMoves(d);
    return d;
}

PetLooks::Design Owl() {
    PetLooks::Design d;
    d.designSize = 0.95f;
    d.parts.push_back(Halo(0x8FD0FF, 1.8f));
    d.parts.push_back({"Body", "", {0, -0.04f, 0}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0, 0}, {0.33f, 0.36f, 0.31f}, H(0xCFDBF2));
        Ball(b, {0, -0.1f, 0.18f}, {0.22f, 0.22f, 0.15f}, H(0xF4F8FF));
        // Chevrons on the breast, laid on the belly's surface.
        for (int i = 0; i < 5; ++i) {
            const float x = (static_cast<float>(i % 3) - 1) * 0.075f + (i >= 3 ? 0.0375f : 0.0f), y = i >= 3 ? -0.2f : -0.12f;
            const float u = x / 0.22f, v = (y + 0.1f) / 0.22f;
            const float z = 0.18f + 0.15f * std::sqrt(std::max(0.0f, 1 - u * u - v * v));
            Ball(b, {x, y, z}, {0.026f, 0.016f, 0.012f}, H(0x8FB5E8));
        }
        for (float s : {-1.0f, 1.0f}) Ball(b, {s * 0.08f, -0.35f, 0.1f}, {0.05f, 0.03f, 0.06f}, H(0xFFD06A));
        // A moon-gold crescent on the back, the mark the race camera sees: beads along an arc,
        // fat in the middle and thin at the horns.
        for (int i = 0; i < 11; ++i) {
            const float t = static_cast<float>(i) / 10.0f;
            const float a = glm::radians(-80.0f + 160.0f * t);
            const float y = 0.04f + std::cos(a) * 0.15f, x = std::sin(a) * 0.15f;
            const float u = x / 0.33f, v = y / 0.36f;
            const float z = -0.31f * std::sqrt(std::max(0.0f, 1 - u * u - v * v)) - 0.005f;
            Ball(b, {x, y, z}, glm::vec3(0.018f + 0.022f * std::sin(t * glm::pi<float>())), H(0xFFE680));
        }
    }});
    d.parts.push_back({"Head", "Body", {0, 0.16f, 0.02f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        for (float s : {-1.0f, 1.0f}) {
            Ball(b, {s * 0.11f, 0.04f, 0.24f}, {0.15f, 0.16f, 0.07f}, H(0xFFFFFF));
            Ball(b, {s * 0.11f, 0.04f, 0.28f}, {0.1f, 0.1f, 0.05f}, H(0x7FD2FF));   // glowing moon-blue irises
            Horn(b, {s * 0.16f, 0.2f, 0.06f}, {s * 0.27f, 0.36f, 0.0f}, 0.07f, H(0xA9B8DA));
        }
        Horn(b, {0, -0.02f, 0.29f}, {0, -0.09f, 0.36f}, 0.035f, H(0xFFB84A), 8);
    }});
    Pair(d, "Wing", "Body", {0.3f, 0.04f, -0.02f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b, float s) {
        Ball(b, {s * 0.03f, -0.12f, -0.02f}, {0.09f, 0.24f, 0.2f}, H(0xAFC2EA), {0, 0, s * -10});
        Ball(b, {s * 0.05f, -0.22f, -0.04f}, {0.07f, 0.12f, 0.14f}, H(0x93AAE0), {0, 0, s * -10});
    });
    Flap(d, "Wing", 22, 1.6f);
    d.moves.push_back({"Head", Motion::Swing, {0, 0, 1}, 9, 0.35f});
    Blinking(d, "Head", 0.11f, 0.04f, 0.31f, 0.055f, 0x141A3A, 0.3f);
    HaloMoves(d);
    return d;
}

PetLooks::Design Fox() {
    PetLooks::Design d;
    d.designSize = 1.15f;
    d.parts.push_back(Halo(0xFFAA4A, 1.9f));
    d.parts.push_back({"Body", "", {0, -0.06f, 0.02f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0, 0}, {0.18f, 0.16f, 0.26f}, H(0xFF8A2A));
        Ball(b, {0, -0.03f, 0.17f}, {0.11f, 0.11f, 0.1f}, H(0xFFF1DC));
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                Rod(b, {x * 0.08f, -0.08f, z * 0.14f}, {x * 0.09f, -0.19f, z * 0.15f + 0.03f}, 0.045f, H(0xFF9A3C));
                Ball(b, {x * 0.09f, -0.22f, z * 0.15f + 0.04f}, 0.045f, H(0x5A3020));
            }
    }});
    d.parts.push_back({"Head", "Body", {0, 0.18f, 0.24f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0, 0}, {0.21f, 0.17f, 0.17f}, H(0xFF8F30));
        for (float s : {-1.0f, 1.0f}) {
            Ball(b, {s * 0.1f, -0.06f, 0.07f}, {0.1f, 0.08f, 0.09f}, H(0xFFF1DC));
            Horn(b, {s * 0.1f, 0.1f, -0.01f}, {s * 0.17f, 0.36f, -0.04f}, 0.08f, H(0xFF8A2A));
            Horn(b, {s * 0.1f, 0.12f, 0.02f}, {s * 0.16f, 0.3f, 0.0f}, 0.045f, H(0xFFE0C0));
        }
        Ball(b, {0, -0.05f, 0.15f}, {0.075f, 0.06f, 0.1f}, H(0xFFF1DC));
        Ball(b, {0, -0.025f, 0.25f}, 0.03f, H(0x2A1A22));
    }});
    // The flame tail: a plume curling up behind, orange to a white-hot tip.
    d.parts.push_back({"Tail", "Body", {0, 0.02f, -0.22f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0.05f, -0.1f}, {0.11f, 0.11f, 0.17f}, H(0xFF7A22), {-30, 0, 0});
        Ball(b, {0, 0.18f, -0.22f}, {0.14f, 0.16f, 0.14f}, H(0xFF9A30));
    }});
    // The flame: a white-hot heart inside a see-through lick of orange fire with two side
    // tongues, so it glows from within seen from any side. F scales the whole flame.
    constexpr float F = 1.2f;
    d.parts.push_back({"Flame", "Tail", {0, 0.24f, -0.26f}, {-15, 0, 0}, Surface::Fire, [](MeshBuilder& b) {
        Ball(b, glm::vec3(0, 0.04f, 0) * F, glm::vec3(0.085f, 0.08f, 0.085f) * F, H(0xFFE66A));
        Horn(b, glm::vec3(0, 0.06f, 0) * F, glm::vec3(0, 0.32f, -0.02f) * F, 0.08f * F, H(0xFFF6C0), 12);
        Ball(b, glm::vec3(0, 0.06f, 0) * F, 0.06f * F, H(0xFFF6C0));
    }});
    d.parts.push_back({"FlameLick", "Flame", {0, 0, 0}, {0, 0, 0}, Surface::Soft, [](MeshBuilder& b) {
        const glm::vec4 fire = H(0xFF9A2A, 0.6f);
        Ball(b, glm::vec3(0, 0.04f, 0) * F, glm::vec3(0.15f, 0.13f, 0.15f) * F, fire);
        Horn(b, glm::vec3(0, 0.08f, 0) * F, glm::vec3(0, 0.4f, -0.03f) * F, 0.13f * F, fire, 14);
        for (float s : {-1.0f, 1.0f})
            Horn(b, glm::vec3(s * 0.08f, 0.04f, 0) * F, glm::vec3(s * 0.18f, 0.26f, -0.05f) * F, 0.065f * F, H(0xFF7A1E, 0.7f), 10);
    }});
    Embers(d, "Tail", {0, 0.42f, -0.26f}, {0, 1, -0.2f}, 0.3f, 0xFFE27A, 3, 0.035f, 0.9f);
    d.moves.push_back({"Tail", Motion::Swing, {0, 1, 0}, 16, 0.9f});
    d.moves.push_back({"Flame", Motion::Swing, {0, 0, 1}, 10, 1.8f, 0.3f});
    d.moves.push_back({"Flame", Motion::Pulse, {0.6f, 1, 0.6f}, 0.1f, 3.1f});
    d.moves.push_back({"Head", Motion::Swing, {1, 0, 0}, 5, 0.6f});
    Blinking(d, "Head", 0.075f, 0.03f, 0.13f, 0.042f, 0x1E1838, 0.8f);
    HaloMoves(d);
    return d;
}

PetLooks::Design Jellyfish() {
    PetLooks::Design d;
    d.designSize = 0.85f;
    d.parts.push_back(Halo(0xE59BFF, 1.8f));
    // A bright heart inside the see-through bell, with two frilly arms hanging from it.
    d.parts.push_back({"Core", "", {0, 0.16f, 0}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0.04f, 0}, {0.2f, 0.15f, 0.2f}, H(0xFFC8F4));
        for (float s : {-1.0f, 1.0f}) {
            Rod(b, {s * 0.05f, -0.06f, 0}, {s * 0.07f, -0.2f, 0.03f}, 0.04f, H(0xFF9BE0));
            Rod(b, {s * 0.07f, -0.2f, 0.03f}, {s * 0.05f, -0.32f, -0.01f}, 0.032f, H(0xFFB8EC));
        }
    }});
    d.parts.push_back({"Bell", "", {0, 0.16f, 0}, {0, 0, 0}, Surface::Soft, [](MeshBuilder& b) {
        Dome(b, {0, 0, 0}, {0.35f, 0.37f, 0.35f}, H(0xE07BFF, 0.6f));
        for (int i = 0; i < 6; ++i) {   // pale spots round the crown
            const float a = glm::radians(60.0f * static_cast<float>(i) + 15);
            Ball(b, {std::sin(a) * 0.19f, 0.29f, std::cos(a) * 0.19f}, 0.035f, H(0xFFE6FF, 0.9f));
        }
    }});
    // The scalloped rim and the face sit on the bell, opaque, so they read through its glow.
    d.parts.push_back({"Rim", "Bell", {0, -0.01f, 0}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        for (int i = 0; i < 14; ++i) {
            const float a = glm::radians(360.0f / 14.0f * static_cast<float>(i));
            Ball(b, {std::sin(a) * 0.35f, 0, std::cos(a) * 0.35f}, {0.055f, 0.04f, 0.055f}, H(i % 2 ? 0xD68CFF : 0xE6A0FF));
        }
        Blush(b, 0.18f, 0.07f, 0.29f, 0.035f);
    }});
    // Eight wavy ribbons round the rim, thinning and paling to their tips.
    constexpr int TENTACLES = 8;
    for (int i = 0; i < TENTACLES; ++i) {
        const float a = glm::radians(360.0f / TENTACLES * static_cast<float>(i) + 22.5f);
        const std::string name = fmt::format("Tentacle{}", i);
        d.parts.push_back({name, "", {std::sin(a) * 0.27f, 0.13f, std::cos(a) * 0.27f}, {0, glm::degrees(a), 0}, Surface::Glow,
                           [i](MeshBuilder& b) {
                               const glm::vec4 root = H(i % 2 ? 0xE890FF : 0xFF8AD0), tip = H(0xFFE8FF);
                               glm::vec3 from{0, 0, 0};
                               for (int k = 1; k <= 6; ++k) {
                                   const float t = static_cast<float>(k) / 6.0f;
                                   const glm::vec3 to{0.025f * std::sin(t * 7.0f + static_cast<float>(i)), -0.4f * t,
                                                      0.035f * std::sin(t * 9.0f + static_cast<float>(i) * 0.7f)};
                                   Rod(b, from, to, 0.022f - 0.013f * t, glm::mix(root, tip, t));
                                   from = to;
                               }
                           }});
        d.moves.push_back({name, Motion::Swing, {1, 0, 0}, 13, 0.8f, static_cast<float>(i) / TENTACLES});
    }
    d.moves.push_back({"Bell", Motion::Pulse, {1, -0.8f, 1}, 0.07f, 0.8f});
    d.moves.push_back({"Core", Motion::Pulse, {1, -0.6f, 1}, 0.05f, 0.8f});
    Blinking(d, "Rim", 0.1f, 0.13f, 0.315f, 0.05f, 0x1E1838, 0.2f);
    HaloMoves(d, 0.8f);
    return d;
}

PetLooks::Design Phoenix() {
    PetLooks::Design d;
    d.designSize = 1.25f;
    d.parts.push_back(Halo(0xFF8A3A, 2.0f));
    d.parts.push_back({"Body", "", {0, 0, 0.05f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0, 0}, {0.17f, 0.17f, 0.25f}, H(0xFF3D32), {-10, 0, 0});
        Ball(b, {0, -0.05f, 0.1f}, {0.12f, 0.11f, 0.16f}, H(0xFFC23A));
    }});
    d.parts.push_back({"Head", "Body", {0, 0.15f, 0.22f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0, 0}, 0.12f, H(0xFF5236));
        Horn(b, {0, -0.01f, 0.1f}, {0, -0.04f, 0.24f}, 0.045f, H(0xFFD24A), 8);
        for (int i = 0; i < 3; ++i) {   // the crest
            const float x = (i - 1) * 0.045f;
            const glm::vec3 tip{x * 1.6f, 0.3f - std::abs(i - 1) * 0.05f, -0.1f};
            Horn(b, {x, 0.08f, 0}, tip, 0.035f, H(0xFFB02E), 8);
            Ball(b, tip, 0.035f, H(0xFFF08A));
        }
    }});
    // Wings of three feathers fanning out from a round shoulder, red at the leading edge to gold
    // at the back, each tipped with a spark; the fan rises towards the back so it shows head-on.
    Pair(d, "Wing", "Body", {0.12f, 0.08f, 0.02f}, {0, 0, 32}, Surface::Glow, [](MeshBuilder& b, float s) {
        Ball(b, {s * 0.08f, 0.01f, 0}, {0.12f, 0.075f, 0.11f}, H(0xFF4A30));
        const uint32_t colours[] = {0xFF3D32, 0xFF7A22, 0xFFC23A};
        for (int i = 0; i < 3; ++i) {
            const float sweep = -18.0f + 22.0f * static_cast<float>(i);   // degrees back from straight out
            const float len = 0.3f - 0.04f * static_cast<float>(i);
            const glm::vec3 dir{s * std::cos(glm::radians(sweep)), 0.05f * static_cast<float>(i), -std::sin(glm::radians(sweep))};
            Ball(b, dir * len, {len, 0.05f, 0.09f}, H(colours[i]), {0, s * sweep, s * 4.0f * static_cast<float>(i)});
            Ball(b, dir * len * 1.85f, 0.042f, H(0xFFE27A));
        }
    });
    d.parts.push_back({"Tail", "Body", {0, 0.03f, -0.2f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        const uint32_t colours[] = {0xFFB02E, 0xFF5A2A, 0xFFB02E};
        for (int i = 0; i < 3; ++i) {
            const float yaw = (i - 1) * 22.0f;
            const glm::vec3 dir = glm::normalize(glm::vec3{-std::sin(glm::radians(yaw)), i == 1 ? 0.3f : 0.45f, -std::cos(glm::radians(yaw))});
            const float len = i == 1 ? 0.34f : 0.28f;
            Ball(b, dir * len, {0.065f, 0.035f, len}, H(colours[i]), {glm::degrees(std::asin(dir.y)), yaw, 0});
            Ball(b, dir * len * 2.0f, {0.07f, 0.04f, 0.07f}, H(0xFFE27A));
        }
    }});
    Embers(d, "Tail", {0, 0.05f, -0.45f}, {0, 0.5f, -1}, 0.3f, 0xFFD24A, 4, 0.03f, 1.1f);
    Flap(d, "Wing", 30, 1.9f);
    d.moves.push_back({"Tail", Motion::Swing, {1, 0, 0}, 9, 1.9f, 0.25f});
    d.moves.push_back({"Body", Motion::Bob, {0, 1, 0}, 0.04f, 1.9f, 0.5f});
    Blinking(d, "Head", 0.06f, 0.03f, 0.09f, 0.033f, 0x1E1838, 0.65f);
    HaloMoves(d, 1.0f);
    return d;
}

PetLooks::Design Dragon() {
    PetLooks::Design d;
    d.designSize = 1.0f;
    d.parts.push_back(Halo(0x7FFFE0, 1.9f));
    // The body coils once round behind the head, a chain of segments thinning to the tail; each
    // bobs a little after the one before, so a wave runs down it.
    constexpr int SEGMENTS = 9;
    for (int i = 0; i < SEGMENTS; ++i) {
        const float t = static_cast<float>(i) / (SEGMENTS - 1);
        const float r = 0.12f - 0.06f * t;
        const float turn = glm::radians(300.0f) * t, radius = 0.25f - 0.08f * t;
        const glm::vec3 at{radius * std::sin(turn), -0.02f - 0.1f * t + 0.05f * std::sin(turn * 2), -0.14f + radius * std::cos(turn)};
        const float heading = glm::degrees(turn) + 90.0f;   // along the coil
        const std::string name = fmt::format("Segment{}", i);
        d.parts.push_back({name, "", at, {0, heading, 0}, Surface::Glow, [r, i](MeshBuilder& b) {
            Ball(b, {0, 0, 0}, {r * 1.25f, r, r * 1.05f}, H(0x22C9A0));
            Ball(b, {0, -r * 0.45f, 0.0f}, {r * 1.05f, r * 0.6f, r * 0.85f}, H(0xFFF0B8));
            Horn(b, {0, r * 0.8f, 0}, {0, r * 1.75f, 0}, r * 0.45f, H(0xFFCB45), 6);   // a gold fin
            if (i == SEGMENTS - 1) {   // the cloud tuft at the tail's end
                for (int k = 0; k < 3; ++k)
                    Ball(b, {-0.08f - (k % 2) * 0.03f, 0.02f + (k % 2) * 0.04f, (k - 1) * 0.05f}, 0.055f, H(0xB8FFE0));
            }
        }});
        d.moves.push_back({name, Motion::Bob, {0, 1, 0}, 0.035f, 0.9f, -0.11f * static_cast<float>(i)});
    }
    d.parts.push_back({"Head", "", {0, 0.13f, 0.2f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0, 0}, {0.16f, 0.14f, 0.15f}, H(0x2AD6AC));
        Ball(b, {0, -0.035f, 0.16f}, {0.09f, 0.07f, 0.13f}, H(0x86F2D6));   // a long muzzle
        for (float s : {-1.0f, 1.0f}) {
            Ball(b, {s * 0.03f, 0.02f, 0.27f}, 0.011f, H(0x1E6B48));
            Horn(b, {s * 0.07f, 0.1f, -0.03f}, {s * 0.13f, 0.3f, -0.14f}, 0.035f, H(0xFFF0B0), 8);
            Ball(b, {s * 0.13f, 0.3f, -0.14f}, 0.024f, H(0xFFF0B0));
            Horn(b, {s * 0.1f, 0.2f, -0.085f}, {s * 0.19f, 0.25f, -0.06f}, 0.02f, H(0xFFF0B0), 6);   // the antler's prong
            Rod(b, {s * 0.07f, -0.05f, 0.2f}, {s * 0.21f, -0.06f, 0.16f}, 0.011f, H(0xFFCB45));
            Rod(b, {s * 0.21f, -0.06f, 0.16f}, {s * 0.28f, -0.12f, 0.09f}, 0.01f, H(0xFFCB45));
        }
        for (int k = 0; k < 3; ++k)   // a mane tuft behind the head
            Ball(b, {(k - 1) * 0.05f, 0.07f, -0.13f}, {0.04f, 0.065f, 0.055f}, H(0xFFCB45));
    }});
    d.moves.push_back({"Head", Motion::Swing, {1, 0, 0}, 6, 0.9f, 0.1f});
    Blinking(d, "Head", 0.075f, 0.045f, 0.11f, 0.042f, 0x1E1838, 0.45f);
    HaloMoves(d, 0.9f);
    return d;
}

PetLooks::Design Unicorn() {
    PetLooks::Design d;
    d.designSize = 0.88f;
    d.parts.push_back(Halo(0xFFB8F4, 1.9f));
    static const uint32_t RAINBOW[] = {0xFF6B8A, 0xFFAA47, 0xFFE45C, 0x7CEB7C, 0x6BC8FF, 0xB78BFF};
    d.parts.push_back({"Body", "", {0, -0.04f, -0.02f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Ball(b, {0, 0, 0}, {0.19f, 0.17f, 0.25f}, H(0xFFF4FF));   // chubby: it must read from behind
    }});
    for (float x : {-1.0f, 1.0f})
        for (float z : {-1.0f, 1.0f}) {
            const std::string name = fmt::format("Leg{}{}", z > 0 ? "F" : "B", x < 0 ? "L" : "R");
            d.parts.push_back({name, "Body", {x * 0.1f, -0.08f, z * 0.13f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
                Rod(b, {0, 0, 0}, {0, -0.13f, 0}, 0.045f, H(0xFFF4FF));
                Ball(b, {0, -0.17f, 0}, {0.05f, 0.035f, 0.05f}, H(0xFFCF4A));
            }});
            d.moves.push_back({name, Motion::Swing, {1, 0, 0}, 16, 1.2f, (z > 0) == (x > 0) ? 0.0f : 0.5f});
        }
    d.parts.push_back({"Head", "Body", {0, 0.13f, 0.2f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        Rod(b, {0, -0.1f, -0.04f}, {0, 0.04f, 0.03f}, 0.095f, H(0xFFF4FF));
        Ball(b, {0, 0.08f, 0.08f}, {0.12f, 0.11f, 0.14f}, H(0xFFF4FF), {15, 0, 0});
        Ball(b, {0, 0.035f, 0.18f}, {0.07f, 0.06f, 0.075f}, H(0xF6EAFF));   // a slim muzzle, not a snout
        for (float s : {-1.0f, 1.0f}) {
            Ball(b, {s * 0.028f, 0.04f, 0.25f}, 0.009f, H(0xB08AC0));
            Horn(b, {s * 0.055f, 0.15f, 0.04f}, {s * 0.07f, 0.27f, 0.0f}, 0.028f, H(0xFFF4FF), 8);
            Ball(b, {s * 0.04f, 0.16f, 0.12f}, {0.035f, 0.03f, 0.035f}, H(s < 0 ? 0xFF6B8A : 0xB78BFF));   // the forelock
        }
        Blush(b, 0.085f, 0.045f, 0.15f, 0.022f);
        // The rainbow mane down the back of the neck.
        for (int k = 0; k < 6; ++k) {
            const float t = static_cast<float>(k) / 5.0f;
            Ball(b, {0, 0.18f - 0.26f * t, 0.02f - 0.12f * t}, {0.06f, 0.06f, 0.055f}, H(RAINBOW[k]));
        }
    }});
    // The horn glows: flat bright gold with a pale spiral band and a white point.
    d.parts.push_back({"Horn", "Head", {0, 0, 0}, {0, 0, 0}, Surface::Fire, [](MeshBuilder& b) {
        Horn(b, {0, 0.16f, 0.11f}, {0, 0.38f, 0.2f}, 0.048f, H(0xFFD84A), 12);
        for (int k = 0; k < 3; ++k) {
            const float t = 0.2f + 0.25f * static_cast<float>(k);
            const glm::vec3 p = glm::mix(glm::vec3(0, 0.16f, 0.11f), glm::vec3(0, 0.38f, 0.2f), t);
            b.Add(MeshBuilder::Cylinder(1, 1, 12),
                  At(p) * AlignY({0, 0.22f, 0.09f}) * glm::scale(glm::mat4(1.0f), glm::vec3(0.04f * (1.05f - t), 0.012f, 0.04f * (1.05f - t))),
                  H(0xFFF6C8));
        }
        Ball(b, {0, 0.385f, 0.203f}, 0.03f, H(0xFFFFE8));
    }});
    d.parts.push_back({"Tail", "Body", {0, 0.06f, -0.24f}, {0, 0, 0}, Surface::Glow, [](MeshBuilder& b) {
        for (int k = 0; k < 6; ++k) {
            const float t = static_cast<float>(k) / 5.0f;
            Ball(b, {0, 0.04f - 0.2f * t * t, -0.05f - 0.14f * t}, {0.065f, 0.06f, 0.065f}, H(RAINBOW[k]));
        }
    }});
    d.moves.push_back({"Tail", Motion::Swing, {0, 1, 0}, 22, 1.0f});
    d.moves.push_back({"Head", Motion::Swing, {1, 0, 0}, 5, 0.6f, 0.2f});
    Blinking(d, "Head", 0.068f, 0.1f, 0.15f, 0.042f, 0x1E1838, 0.9f);
    HaloMoves(d);
    return d;
}

}  // namespace

PetLooks::Design PetLooks::DesignFor(const std::string& look) {
    if (look == "Firefly") return Firefly();
    if (look == "Butterfly") return Butterfly();
    if (look == "Owl") return Owl();
    if (look == "Fox") return Fox();
    if (look == "Jellyfish") return Jellyfish();
    if (look == "Phoenix") return Phoenix();
    if (look == "Dragon") return Dragon();
    if (look == "Unicorn") return Unicorn();
    throw std::invalid_argument(fmt::format("PetLooks: no design for look \"{}\"", look));
}
