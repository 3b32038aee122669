// The banana thrown on each feed: it hops from the walker into the enclosure (0.5 s, one arc 0.1
// high), shrinks away over its last 0.2 s and destroys itself; destroying it stops its tweens.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

class Banana : public engine::Component {
public:
    static constexpr float JUMP_POWER = 0.1f;     // world units above the straight path
    static constexpr float DURATION = 0.5f;       // s, the hop
    static constexpr float SHRINK_DELAY = 0.3f;   // s after the throw
    static constexpr float SHRINK_TIME = 0.2f;    // s

    void MovePosition(const glm::vec3& end);

    bool WantsUpdate() const override { return false; }
    void OnDestroy() override;
};
