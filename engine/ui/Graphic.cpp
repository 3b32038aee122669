/*
 * Looks up a graphic's rectangle and root canvas through its transform on each call, and refuses
 * to wake without a RectTransform.
 */
#include "engine/ui/Graphic.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return Canvas::RootCanvasOf(transform()); }

bool Graphic::ContainsLocalPoint(glm::vec2 local) const {
    const RectTransform* rect = rectTransform();
    // Without a RectTransform there is no area, so the point counts as a miss.
    return rect && rect->GetRect().Contains(local);
}

void Graphic::Awake() {
    if (!rectTransform())
        throw std::logic_error("a UI graphic on '" + gameObject()->Name() +
                               "' needs a RectTransform: create its object with GameObject::Create(name, parent, true)");
}

}  // namespace engine
