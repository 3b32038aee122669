// The scene's directional light (the sun): it shines along its object's forward (+z) axis. The
// renderer uses the first enabled one; without any it lights from above and behind the camera's
// usual view.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
public:
    bool WantsUpdate() const override { return false; }

    glm::vec3 color{1.0f, 0.97f, 0.92f};   // linear RGB
    float intensity = 1.0f;

    glm::vec3 Direction() const;   // world, unit: the way the light travels

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
