// A view into the scene: perspective projection, the background (a sky gradient or a solid
// colour) and linear distance fog. The view looks along the object's +z with +y up and +x to the
// right on screen. The renderer draws from Camera::Main(): the enabled camera tagged "MainCamera",
// else the first enabled one. Angles in degrees, distances in metres, colours RGBA 0..1.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    bool WantsUpdate() const override { return false; }

    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool skyGradient = true;     // false: clear to clearColor
    glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1.0f};
    glm::vec4 skyTop{0.36f, 0.64f, 0.98f, 1.0f};
    glm::vec4 skyBottom{0.80f, 0.92f, 1.0f, 1.0f};
    bool fog = true;
    glm::vec4 fogColor{0.80f, 0.92f, 1.0f, 1.0f};
    float fogStart = 60.0f;      // metres from the camera: no fog nearer
    float fogEnd = 200.0f;       // fully fogged from here

    static Camera* Main();

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;   // aspect = width / height
    // Screen pixels of a world point (top-left origin) for a screen of `size` pixels; z is the
    // distance in front of the camera (negative: behind it).
    glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 size) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
