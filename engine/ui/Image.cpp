/*
 * Keeps the fill fraction in range and derives rectangle sizes from the sprite's size.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

// NaN needs its own test because std::clamp would return it unchanged.
void Image::SetFillAmount(float amount) { _fillAmount = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!rect || !sprite) return;
    rect->SetSize(sprite->size);
}

Rect Image::DrawnRect() const {
    const RectTransform* rect = rectTransform();
    if (!rect) return {};
    Rect r = rect->GetRect();
    if (!preserveAspect || !sprite || sprite->size.x <= 0 || sprite->size.y <= 0 || type == ImageType::Sliced) return r;
    const glm::vec2 size = r.Size();
    if (size.x <= 0 || size.y <= 0) return r;
    const float spriteAspect = sprite->size.x / sprite->size.y;
    glm::vec2 drawn = size;
    // A 200 x 100 rectangle with a square sprite has ratio 2 > 1, so the width becomes 100 * 1 =
    // 100, leaving 50 units on each side.
    if (size.x / size.y > spriteAspect) drawn.x = size.y * spriteAspect;   // too wide: bars left and right
    else drawn.y = size.x / spriteAspect;                                 // too tall: bars top and bottom
    const glm::vec2 c = r.Center();
    return {c - drawn * 0.5f, c + drawn * 0.5f};
}

}  // namespace engine
