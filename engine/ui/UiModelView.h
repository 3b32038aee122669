// A small 3D object hierarchy drawn inside a UI rectangle, over whatever its canvas drew before it
// and under whatever comes after (a turntable model in a popup, a portrait in a list row).
//
// `target` is the root of the objects to draw. Its own world pose is ignored: the meshes below it
// are drawn in the target's local space, seen from `cameraPosition` looking at `lookAt` (both in
// that space, metres; +y up), with a perspective projection whose aspect is the rectangle's. So the
// target may live anywhere in the scene; while this view is enabled the scene pass leaves the
// meshes below it to the view, and while the view is disabled they are ordinary scene objects
// (keep the target under the view's object so that hiding the UI hides the model too).
//
// The rectangle follows its canvas as any graphic does (scale tweens shrink the model with it);
// RectMasks above clip it; canvas-group alpha fades it. Lighting is the scene's main light and
// ambient; no fog. Drawn only with a GraphicsContext.
//
// The model is drawn into a picture of the rectangle's pixel size, and the canvas shows that
// picture; it is drawn again only when something it shows changed: the rectangle's size, the
// camera fields, the main light, or below the target a mesh renderer's pose relative to the
// target, mesh (and its version), material (colour, texture, properties) or visibility. Motion a
// shader makes from the clock alone (the water's ripples) is not seen as a change.
// `maxRedrawsPerSecond` > 0 lets a model that changes every frame (an idle animation, a
// turntable) be drawn again at most that often on the unscaled clock; its last picture shows in
// between, and a change is never left undrawn once the wait is over.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace engine {

class UiModelView : public Graphic {
public:
    UiModelView() { raycastTarget = false; }

    Ref<Transform> target;                  // none: nothing is drawn
    glm::vec3 cameraPosition{0, 0, -3};     // target space, metres
    glm::vec3 lookAt{0, 0, 0};              // target space, metres
    float fieldOfView = 30.0f;              // vertical, degrees
    float nearClip = 0.05f;
    float farClip = 100.0f;
    float maxRedrawsPerSecond = 0;          // 0: whenever it changes

    // The camera's view and projection for a rectangle of that pixel aspect (width / height).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
