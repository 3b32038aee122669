// What Raster2D fills a shape with: one colour, or a linear or radial gradient through colour
// stops. Colours are straight (not premultiplied) RGBA in 0..1; stops are interpolated in
// premultiplied space, so a stop that fades to transparent never darkens the colour beside it.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Raster2DGradientStop {
    float offset = 0;        // 0..1 along the gradient
    glm::vec4 color{0};      // straight RGBA, 0..1
};

class Raster2DPaint {
public:
    enum class Kind { Solid, Linear, Radial };

    Raster2DPaint() = default;
    static Raster2DPaint Solid(glm::vec4 color);
    // Colour runs from `from` (offset 0) to `to` (offset 1), in pixel coordinates; constant
    // beyond either end.
    static Raster2DPaint Linear(glm::vec2 from, glm::vec2 to, std::vector<Raster2DGradientStop> stops);
    static Raster2DPaint Linear(glm::vec2 from, glm::vec2 to, glm::vec4 fromColor, glm::vec4 toColor);
    // Offset 0 at `center`, 1 at `radius` px from it and beyond.
    static Raster2DPaint Radial(glm::vec2 center, float radius, std::vector<Raster2DGradientStop> stops);
    static Raster2DPaint Radial(glm::vec2 center, float radius, glm::vec4 innerColor, glm::vec4 outerColor);

    Kind GetKind() const { return _kind; }
    // Premultiplied colour at a point (pixel coordinates).
    glm::vec4 PremultipliedAt(glm::vec2 p) const;
    // Premultiplied colours of `count` pixels of row `y` from column `x` on (pixel centres),
    // into `out`.
    void ShadeRow(int x, int y, int count, glm::vec4* out) const;
    // The same paint with every alpha scaled by `opacity` (0..1).
    Raster2DPaint WithOpacity(float opacity) const;

private:
    static constexpr int LUT_SIZE = 1024;   // gradient samples over offsets 0..1

    glm::vec4 AtOffset(float t) const;
    void BuildLut();

    Kind _kind = Kind::Solid;
    glm::vec4 _solid{0};                        // premultiplied
    glm::vec2 _from{0}, _to{0};                 // linear ends, or radial centre in _from
    float _radius = 1;                          // px, radial only
    std::vector<Raster2DGradientStop> _stops;   // sorted by offset; colours premultiplied
    std::shared_ptr<const std::array<glm::vec4, LUT_SIZE>> _lut;   // AtOffset sampled, shared by copies
};

}  // namespace engine
