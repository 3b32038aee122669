// Base of everything a canvas draws: a colour (RGBA, 0..1, multiplied with the sprite or texture),
// whether it catches pointer hits, and an optional material (shared; a button's flash effect or a
// splash wipe sets named properties on it). Graphics are drawn, and hit-tested in reverse, in
// hierarchy order: parents before children, siblings in sibling order.
#pragma once
#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas;

class Graphic : public Component {
public:
    bool WantsUpdate() const override { return false; }

    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = true;            // takes part in hit-testing
    std::shared_ptr<Material> material;   // nullptr = the default UI material

    RectTransform* rectTransform() const;
    Canvas* canvas() const;               // the root canvas it belongs to, or nullptr
    // True when this graphic would be hit at `local` (its RectTransform's local space). The base
    // rule is the rectangle; subclasses may narrow it.
    virtual bool ContainsLocalPoint(glm::vec2 local) const;

    void Awake() override;                // fails loudly without a RectTransform
};

}  // namespace engine
