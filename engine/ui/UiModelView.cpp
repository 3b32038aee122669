#include "engine/ui/UiModelView.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

// Left-handed like Camera: the view looks along +z of its own frame, +x to the right on screen.
glm::mat4 UiModelView::ViewMatrix() const {
    glm::vec3 forward = lookAt - cameraPosition;
    if (glm::dot(forward, forward) < 1e-12f) forward = {0, 0, 1};
    const glm::vec3 up = std::abs(glm::normalize(forward).y) > 0.999f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    return glm::lookAtLH(cameraPosition, cameraPosition + forward, up);
}

glm::mat4 UiModelView::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect > 0 ? aspect : 1.0f, nearClip, farClip);
}

void UiModelView::OnEnable() { Engine::Get().GetSubsystem<Renderer>().Add(this); }

void UiModelView::OnDisable() {
    if (Engine::Exists()) Engine::Get().GetSubsystem<Renderer>().Remove(this);
}

}  // namespace engine
