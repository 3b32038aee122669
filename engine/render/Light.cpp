// Directional light registration.
#include "engine/render/Light.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

// Registers a light with the Renderer while it is enabled; disabling first checks that the engine
// still exists.
glm::vec3 Light::Direction() const { return glm::normalize(transform()->Forward()); }

void Light::OnEnable() { Engine::Get().GetSubsystem<Renderer>().Add(this); }
void Light::OnDisable() {
    if (Engine::Exists()) Engine::Get().GetSubsystem<Renderer>().Remove(this);
}

}  // namespace engine
