// The root of a UI tree. A screen canvas (ScreenSpaceOverlay) covers the whole screen: its scale
// factor blends the width and height ratios of the screen to the reference resolution in log space
// by `matchWidthOrHeight` (0 = keep the reference width, 1 = keep the reference height), and its
// root RectTransform is sized to screen / scale, so layouts are authored in reference units
// (1080 x 1920 portrait) whatever the device. A world-space canvas (name labels above racers) is
// placed and sized by its builder and takes no pointer events.
//
// Canvas space: the root RectTransform's local space, in canvas units, origin at the root's pivot
// (the screen centre), y up. Screen space: pixels, origin at the top-left corner, y down.
// A Canvas below another Canvas is part of the outer one (it neither resizes nor sorts on its own).
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
public:
    bool WantsUpdate() const override { return false; }

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;                            // higher draws later (on top) and is hit first
    glm::vec2 referenceResolution{1080, 1920};    // canvas units
    float matchWidthOrHeight = 0;                 // 0 = width .. 1 = height (clamped when used)

    // The usual log-space blend: 2^lerp(log2(screen.x/ref.x), log2(screen.y/ref.y), match).
    // Non-positive sizes give 1.
    static float ComputeScaleFactor(glm::vec2 screen, glm::vec2 reference, float match);

    // Reads the screen size and lays the root out again (screen canvases only). The event system
    // does this every frame; call it after changing the fields above to see the effect at once.
    void Refresh();
    float ScaleFactor() const { return _scaleFactor; }      // screen pixels per canvas unit
    glm::vec2 ScreenSize() const { return _screenSize; }    // pixels, at the last Refresh
    bool IsScreenSpace() const { return renderMode == CanvasRenderMode::ScreenSpaceOverlay; }
    bool IsRootCanvas() const;                              // no Canvas above it
    RectTransform* rectTransform() const;
    // The outermost Canvas at or above `t`, or nullptr.
    static Canvas* RootCanvasOf(const Transform* t);

    // Conversions for screen canvases (see the header comment for the spaces).
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
    // A screen point in `rect`'s local space (pivot at the origin). False when `rect` is scaled to
    // nothing (no point maps into it), or is not under this canvas.
    bool ScreenToLocal(const RectTransform* rect, glm::vec2 screen, glm::vec2& local) const;
    glm::vec2 LocalToScreen(const RectTransform* rect, glm::vec2 local) const;
    // `rect`'s local-to-canvas matrix (2D part used for hit tests).
    glm::mat4 CanvasFromLocal(const Transform* t) const;

    void Awake() override;        // fails loudly without a RectTransform; lays the root out
    void OnEnable() override;     // joins the event system's canvas list
    void OnDisable() override;

private:
    bool LayoutHolds(const RectTransform* root, glm::ivec2 screen) const;

    float _scaleFactor = 1;
    glm::vec2 _screenSize{0};
    // The object's transform never changes: found once.
    mutable RectTransform* _rect = nullptr;
    mutable bool _rectFound = false;
    // What the last full layout read and wrote, so that a frame with nothing changed can stop at
    // comparing them (the event system lays every canvas out twice a frame).
    bool _laidOut = false;
    glm::ivec2 _laidOutScreen{0};
    glm::vec2 _laidOutReference{0};
    float _laidOutMatch = 0;
    glm::vec2 _laidOutAnchored{0};
};

}  // namespace engine
