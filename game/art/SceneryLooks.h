// The rest of a level's looks: breakable obstacles (crates and stone blocks made of eight octant
// pieces that together read as the whole block and fly apart one mesh per piece), the finish line
// (two posts, a checker banner and a checker strip on the ground), its cheering mascot, the
// confetti colours and the backdrop of hills, trees and clouds along a level.
// Frames: an obstacle's and the finish volume's parts are centred on their box; the backdrop is in
// level space (the race runs along +z from z = 0, lanes within |x| < 3).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "art/TerrainLooks.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Transform;
}

class SceneryLooks {
public:
    struct DebrisPiece {
        LookPart part;          // mesh centred on the piece's own origin
        glm::vec3 center{0};    // metres from the obstacle's centre
        glm::vec3 size{0};      // metres, the piece's box (for its collider)
    };

    // "crate" (wooden, framed) or "stone" (grey block); pieces in octant order (bit 0: +x,
    // bit 1: +y, bit 2: +z). Throws std::invalid_argument naming the style or the bad size.
    static std::vector<DebrisPiece> BuildObstacle(const std::string& style, const glm::vec3& size);

    // Posts, banner and ground strip for a finish volume of `size` (width x, height y, depth z),
    // standing on the track at the volume's bottom.
    static std::vector<LookPart> BuildFinishLine(const glm::vec3& size);
    // Where the mascot stands in the finish volume's frame: beside the right post, on the ground.
    static glm::vec3 MascotPosition(const glm::vec3& finishSize);
    // The mascot: a round chick with an Animator (states "Idle", "Win"; trigger "Win" plays the
    // cheer, which returns to "Idle" after 3 s) and an AnimalPose; `height` in metres.
    static engine::GameObject* CreateMascot(engine::Transform* parent, float height = 1.4f);

    // Bright confetti colours (RGBA 0..1).
    static const std::vector<glm::vec4>& ConfettiColors();
    // A one-shot confetti burst shooting up from the emitter: `pair` picks two neighbouring
    // colours of ConfettiColors() for the random mix, so a few systems together show them all.
    static void ConfigureConfetti(engine::ParticleSystem& system, int pair = 0);

    // Hills, trees and clouds beside a level of `length` metres, in chunks of about 40 m so
    // they cull; the same seed gives the same scenery.
    static std::vector<LookPart> BuildBackdrop(float length, uint32_t seed = 1);
};
