// Shared strokes of the game's drawn art: outlined fills, the glossy "candy" look of buttons and
// badges, vertical gradients and outlined lettering. Colours are 0xRRGGBB (see ArtPalette).
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Raster2D.h"

class ArtBrush {
public:
    static glm::vec4 C(uint32_t rgb, float alpha = 1) { return engine::Raster2D::Rgb(rgb, alpha); }
    // Top-to-bottom gradient between y0 and y1 (px).
    static engine::Raster2DPaint Vertical(float y0, float y1, uint32_t top, uint32_t bottom);

    // `path` grown by `width` px on every side (round corners), in an opaque colour: the
    // outline drawn under a shape.
    static void FillGrown(engine::Raster2D& canvas, const engine::Raster2DPath& path, float width, glm::vec4 color);
    // The same with any paint (still laid down twice where shape and band overlap, so use an
    // opaque one).
    static void FillGrown(engine::Raster2D& canvas, const engine::Raster2DPath& path, float width,
                          const engine::Raster2DPaint& paint);
    // `path` grown by `width` px with every vertex pushed out along its corner's bisector (the
    // miter capped at twice the width, so sharp tips stay tidy): one contour per contour, several
    // times cheaper to fill than FillGrown's stroked band with round joins.
    static engine::Raster2DPath Mitred(const engine::Raster2DPath& path, float width);
    // Outline, then the shape itself.
    static void FillOutlined(engine::Raster2D& canvas, const engine::Raster2DPath& path,
                             const engine::Raster2DPaint& paint, float outlineWidth, glm::vec4 outline);
    // Thick polylines `width` px wide, outlined: cheaper and cleaner than outlining the
    // stroke's pieces one by one.
    static void StrokeOutlined(engine::Raster2D& canvas, const std::vector<std::vector<glm::vec2>>& lines, float width,
                               const engine::Raster2DPaint& paint, float outlineWidth, glm::vec4 outline,
                               bool shadow = true);
    // A soft white sheen over the top part of `rect` (x, y, w, h), clipped to `shape`.
    static void Gloss(engine::Raster2D& canvas, const engine::Raster2DPath& shape, glm::vec4 rect,
                      float strength = 0.35f);

    // A raised rounded body: soft shadow, a darker lip `lip` px below, a light-to-base gradient
    // face with a sheen. `rect` is the face; the lip and shadow extend below it.
    static void Candy(engine::Raster2D& canvas, glm::vec4 rect, float radius, uint32_t light, uint32_t base,
                      uint32_t dark, float lip);
    // The same for a disc.
    static void CandyDisc(engine::Raster2D& canvas, glm::vec2 center, float radius, uint32_t light, uint32_t base,
                          uint32_t dark, float lip);

    // ArtGlyphs text centred on `center`, `height` px tall, filled with `fill` and outlined.
    static void Lettering(engine::Raster2D& canvas, std::string_view text, glm::vec2 center, float height,
                          float weight, glm::vec4 fill, float outlineWidth, glm::vec4 outline);
};
