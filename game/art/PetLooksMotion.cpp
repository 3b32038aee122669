// The companions' idle motion: every channel is a pure function of the motion time, so stepping
// it is deterministic and never drifts however long a race runs.
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "art/PetLooks.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

constexpr float TAU = glm::two_pi<float>();

glm::vec3 Unit(const glm::vec3& axis) {
    const float l = glm::length(axis);
    return l > 1e-6f ? axis / l : glm::vec3(0, 0, 1);
}

}  // namespace

void PetMotion::Add(engine::Transform* part, const PetLooks::Move& move) {
    if (!part) return;
    Channel c;
    c.part = part;
    c.move = move;
    c.basePosition = part->LocalPosition();
    c.baseRotation = part->LocalRotation();
    c.baseScale = part->LocalScale();
    _channels.push_back(c);
}

void PetMotion::Update() {
    // Unscaled: a popup that pauses the game still shows the creature alive. Wrapped to an hour
    // so float time keeps its precision in a session that never ends; every move's period
    // divides it closely enough that nobody sees the seam.
    _time = std::fmod(_time + engine::Time::UnscaledDeltaTime(), 3600.0f);
    Pose(_time);
}

void PetMotion::Pose(float seconds) {
    for (Channel& c : _channels) {
        const PetLooks::Move& m = c.move;
        const float cycle = seconds * m.hz + m.phase;
        const float wave = std::sin(cycle * TAU);
        switch (m.motion) {
            case PetLooks::Motion::Swing:
                c.part->SetLocalRotation(c.baseRotation * glm::angleAxis(glm::radians(m.amplitude * wave), Unit(m.axis)));
                break;
            case PetLooks::Motion::Pulse: {
                // Grows along the weighted axes and a little less across, so a bell breathes.
                const glm::vec3 grow = glm::vec3(1.0f) + m.axis * (m.amplitude * wave);
                c.part->SetLocalScale(c.baseScale * grow);
                break;
            }
            case PetLooks::Motion::Bob:
                c.part->SetLocalPosition(c.basePosition + Unit(m.axis) * (m.amplitude * wave));
                break;
            case PetLooks::Motion::Drift: {
                const float f = cycle - std::floor(cycle);   // 0..1 through the cycle
                c.part->SetLocalPosition(c.basePosition + Unit(m.axis) * (m.amplitude * f));
                const float s = f < 0.15f ? f / 0.15f : 1.0f - (f - 0.15f) / 0.85f;   // pops in, fades out
                c.part->SetLocalScale(c.baseScale * std::max(s, 0.001f));
                break;
            }
            case PetLooks::Motion::Spin:
                c.part->SetLocalRotation(c.baseRotation *
                                         glm::angleAxis(glm::radians(std::fmod(m.amplitude * seconds, 360.0f)), Unit(m.axis)));
                break;
            case PetLooks::Motion::Blink: {
                // Shut and open again over the first BLINK of each cycle, open the rest of it.
                constexpr float BLINK = 0.05f;
                const float f = cycle - std::floor(cycle);
                const float shut = f < BLINK ? m.amplitude * std::sin(f / BLINK * glm::pi<float>()) : 0.0f;
                c.part->SetLocalScale(c.baseScale * (glm::vec3(1.0f) - m.axis * shut));
                break;
            }
            case PetLooks::Motion::Face:
                break;   // LateUpdate, once the camera has moved
        }
    }
}

void PetMotion::LateUpdate() {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return;   // headless: nothing to face
    const glm::quat view = camera->transform()->Rotation();
    const glm::vec3 forward = camera->transform()->Forward();
    for (Channel& c : _channels) {
        if (c.move.motion != PetLooks::Motion::Face) continue;
        engine::Transform* parent = c.part->Parent();
        const glm::vec3 pivot = parent ? parent->TransformPoint(c.basePosition) : c.basePosition;
        const float scale = parent ? parent->LossyScale().x : 1.0f;   // design units to metres
        // Behind the creature as the camera sees it, so the glow frames it instead of veiling it.
        c.part->SetPosition(pivot + forward * (c.move.amplitude * scale));
        c.part->SetRotation(view);
    }
}
