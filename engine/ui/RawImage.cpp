/*
 * Sizes a raw image from the texture pixels its uv rectangle covers.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

namespace engine {

void RawImage::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!rect || !texture) return;
    // Negative uv extents count by magnitude: 512 pixels at -0.5 give 256.
    rect->SetSize({static_cast<float>(texture->width) * std::abs(uvRect.z),
                   static_cast<float>(texture->height) * std::abs(uvRect.w)});
}

}  // namespace engine
