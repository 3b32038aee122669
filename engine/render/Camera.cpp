// Camera matrices. The view is the inverse of the camera's world pose; the projection is
// left-handed (looking along +z), matching the Transform's Euler convention where positive yaw
// turns +z towards +x, to the right on screen.
#include "engine/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

Camera* Camera::Main() { return Engine::Get().GetSubsystem<Renderer>().MainCamera(); }

glm::mat4 Camera::ViewMatrix() const {
    const glm::mat4 pose = glm::translate(glm::mat4(1.0f), transform()->Position()) * glm::mat4_cast(transform()->Rotation());
    return glm::inverse(pose);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 size) const {
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    const glm::vec4 view = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(aspect) * view;
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc = glm::vec2(clip) / w;
    return {(ndc.x * 0.5f + 0.5f) * static_cast<float>(size.x), (0.5f - ndc.y * 0.5f) * static_cast<float>(size.y), view.z};
}

void Camera::OnEnable() { Engine::Get().GetSubsystem<Renderer>().Add(this); }
void Camera::OnDisable() {
    if (Engine::Exists()) Engine::Get().GetSubsystem<Renderer>().Remove(this);
}

}  // namespace engine
