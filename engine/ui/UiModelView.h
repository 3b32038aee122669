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
// RectMasks above clip it. Canvas-group alpha does not fade the meshes: an alpha of 0 skips them.
// Lighting is the scene's main light and ambient; no fog. Drawn only with a GraphicsContext.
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

    // The camera's view and projection for a rectangle of that pixel aspect (width / height).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
