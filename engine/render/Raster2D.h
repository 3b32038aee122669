// Anti-aliased 2D drawing on the CPU, for the pictures the game draws at start-up (UI sprites,
// icons, flags, splash looks). Shapes are Raster2DPath outlines filled with a Raster2DPaint.
//
// Coordinates are pixels: x right, y down, (0, 0) the top-left corner of the picture; pixel
// (i, j) covers [i, i+1) x [j, j+1) and is shaded at its centre.
// Coverage: 8 sub-scanlines per pixel row, each crossed exactly (fractional span ends), under
// the non-zero winding rule. An edge thus gets 8 grey levels vertically and exact ones
// horizontally; a shape's drawn area matches its true area to well under 1 %.
// Colour: inputs and the Texture are straight (non-premultiplied) RGBA. The canvas works in
// premultiplied floats and blends "source over" (out = src + dst * (1 - src.a)); WriteTo /
// ToTexture convert back to straight 8-bit RGBA, so fully transparent pixels read (0,0,0,0).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/Raster2DPaint.h"
#include "engine/render/Raster2DPath.h"
#include "engine/render/Texture.h"

namespace engine {

class Raster2D {
public:
    // A transparent canvas of width x height px (each clamped to at least 1).
    Raster2D(int width, int height);
    // A canvas holding a copy of `texture`'s pixels, to draw over them.
    explicit Raster2D(const Texture& texture);

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Straight RGBA colour from 0xRRGGBB and an alpha in 0..1.
    static glm::vec4 Rgb(uint32_t rgb, float alpha = 1);

    void Clear(glm::vec4 color = glm::vec4(0));
    void Fill(const Raster2DPath& path, const Raster2DPaint& paint, float opacity = 1);
    void Fill(const Raster2DPath& path, glm::vec4 color);
    // The path's shape, moved by `offset` px, blurred by about `blur` px and drawn in `color`.
    // Draw it before the shape itself.
    void DropShadow(const Raster2DPath& path, glm::vec2 offset, float blur, glm::vec4 color);

    // Later drawing only lands inside `path` (anti-aliased edge included) until ResetClip.
    // A new clip replaces the old one.
    void SetClip(const Raster2DPath& path);
    void ResetClip();

    // Shorthands for the common shapes. Stroke widths are px, centred on the outline; a
    // stroked ellipse or rounded rect is the ring between the outline grown and shrunk by half
    // the width.
    void FillCircle(glm::vec2 center, float radius, const Raster2DPaint& paint);
    void StrokeCircle(glm::vec2 center, float radius, float width, const Raster2DPaint& paint);
    void FillEllipse(glm::vec2 center, glm::vec2 radii, const Raster2DPaint& paint);
    void StrokeEllipse(glm::vec2 center, glm::vec2 radii, float width, const Raster2DPaint& paint);
    // rect = (x, y, width, height); radii = (top-left, top-right, bottom-right, bottom-left).
    void FillRoundedRect(glm::vec4 rect, glm::vec4 radii, const Raster2DPaint& paint);
    void FillRoundedRect(glm::vec4 rect, float radius, const Raster2DPaint& paint);
    void StrokeRoundedRect(glm::vec4 rect, glm::vec4 radii, float width, const Raster2DPaint& paint);
    void FillPolygon(const std::vector<glm::vec2>& points, const Raster2DPaint& paint);
    void DrawLine(glm::vec2 from, glm::vec2 to, float width, const Raster2DPaint& paint, bool roundCaps = true);
    void DrawPolyline(const std::vector<glm::vec2>& points, float width, const Raster2DPaint& paint,
                      bool closed = false);

    // Straight RGBA of one pixel (0..1); outside the canvas reads transparent.
    glm::vec4 Pixel(int x, int y) const;
    // Premultiplied RGBA of one pixel, as blended.
    glm::vec4 PremultipliedPixel(int x, int y) const;

    // Writes the canvas into `texture` (resized to the canvas) and bumps its version.
    void WriteTo(Texture& texture) const;
    std::shared_ptr<Texture> ToTexture(const std::string& name) const;
    // The canvas as straight 8-bit RGBA, top row first (what WriteTo stores).
    std::vector<uint8_t> ToBytes() const;

    // A deferred texture of width x height px whose pixels `draw` paints the first time they are
    // read; the canvas lives only while it draws. A canvas of another size throws
    // std::logic_error naming the texture and both sizes when the texture is made.
    static std::shared_ptr<Texture> Defer(std::string name, int width, int height, std::function<Raster2D()> draw);

private:
    struct Mask;
    Mask Rasterize(const Raster2DPath& path, int margin) const;
    void Composite(const Mask& mask, const Raster2DPaint& paint, float opacity);

    int _width = 1, _height = 1;
    std::vector<glm::vec4> _pixels;   // premultiplied RGBA, 0..1, top row first
    std::vector<float> _clip;         // coverage 0..1 per pixel; empty = no clip
    mutable std::vector<float> _spareMask;   // a finished coverage buffer, kept for reuse
};

}  // namespace engine
