// A sprite drawn in its rectangle: whole (Simple), nine-sliced by the sprite's borders (Sliced),
// or partly (Filled: a fraction `FillAmount()` revealed horizontally, vertically or as a
// clockwise/anticlockwise sweep). The renderer reads these fields; nothing here draws.
#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    // Fill origins: Horizontal 0 = left, 1 = right; Vertical 0 = bottom, 1 = top;
    // Radial360 0 = bottom, 1 = right, 2 = top, 3 = left.
    static constexpr int ORIGIN_LEFT = 0, ORIGIN_RIGHT = 1;
    static constexpr int ORIGIN_BOTTOM = 0, ORIGIN_TOP = 1;
    static constexpr int RADIAL_BOTTOM = 0, RADIAL_RIGHT = 1, RADIAL_TOP = 2, RADIAL_LEFT = 3;

    std::shared_ptr<Sprite> sprite;        // nullptr draws a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;                    // see the constants above
    bool fillClockwise = true;             // Radial360 only
    bool preserveAspect = false;           // Simple/Filled: draw the sprite letterboxed in the rect
    // Sliced: false leaves the middle cell out, for a frame whose middle is clear anyway (what it
    // surrounds shows through); every pixel under it would be blended for nothing.
    bool fillCenter = true;

    float FillAmount() const { return _fillAmount; }
    // Clamped to [0, 1]; NaN counts as 0 (nothing shown) rather than poisoning the renderer.
    void SetFillAmount(float amount);

    // Sizes the rectangle to the sprite's native size (keeps the anchors). No sprite: no change.
    void SetNativeSize();
    // The part of the rectangle the sprite covers: the whole rect, or with `preserveAspect` the
    // largest centred rect of the sprite's aspect ratio.
    Rect DrawnRect() const;

private:
    float _fillAmount = 1;                 // 0..1
};

}  // namespace engine
