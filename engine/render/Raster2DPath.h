// An outline for Raster2D: closed contours of straight edges in pixel coordinates (x right,
// y down, origin at the picture's top-left corner; a pixel's centre is at +0.5). Curves are
// flattened when they are added, finely enough that no chord strays more than 0.025 px from the
// true curve. Raster2D fills with the non-zero winding rule, and every builder below adds its
// contour with the same ("positive") orientation, so shapes added to one path unite; the
// builders' `hole` flag and AddHole add a reversed contour, which cuts the shape away.
#pragma once
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace engine {

class Raster2DPath {
public:
    using Contour = std::vector<glm::vec2>;

    // Free-form contour: MoveTo starts one, LineTo/ArcTo extend it, Close (or the next MoveTo)
    // ends it. The orientation is the caller's: use Normalize() to make it positive.
    Raster2DPath& MoveTo(glm::vec2 p);
    Raster2DPath& LineTo(glm::vec2 p);
    // Appends points along an elliptical arc around `center` (radii in px) from `startDeg` to
    // `endDeg` (degrees, 0 = +x, 90 = +y i.e. downwards on screen; may run either way).
    Raster2DPath& ArcTo(glm::vec2 center, glm::vec2 radii, float startDeg, float endDeg);
    Raster2DPath& Close();

    Raster2DPath& AddCircle(glm::vec2 center, float radius, bool hole = false);
    Raster2DPath& AddEllipse(glm::vec2 center, glm::vec2 radii, bool hole = false);
    // rect = (x, y, width, height); radii per corner = (top-left, top-right, bottom-right,
    // bottom-left), each clamped to half the shorter side.
    Raster2DPath& AddRoundedRect(glm::vec4 rect, glm::vec4 radii, bool hole = false);
    Raster2DPath& AddRect(glm::vec4 rect, bool hole = false);
    // Any simple polygon, taken as the positive orientation whatever order the points come in.
    Raster2DPath& AddPolygon(const std::vector<glm::vec2>& points);
    Raster2DPath& AddHole(const std::vector<glm::vec2>& points);
    // A star of `points` tips; the first tip points at `rotationDeg` (-90 = straight up).
    Raster2DPath& AddStar(glm::vec2 center, float outerRadius, float innerRadius, int points,
                          float rotationDeg = -90);
    // An annulus sector between two radii (inner 0 = a pie slice), angles as in ArcTo.
    Raster2DPath& AddSector(glm::vec2 center, float outerRadius, float innerRadius,
                            float startDeg, float endDeg);
    // A thick polyline `width` px wide with round joins; round or flat ends. `closed` joins the
    // last point back to the first.
    Raster2DPath& AddStroke(const std::vector<glm::vec2>& points, float width, bool closed = false,
                            bool roundCaps = true);
    // Every contour of `other`, as they are.
    Raster2DPath& Append(const Raster2DPath& other);

    // Applies an affine transform (column-major, points as (x, y, 1)).
    Raster2DPath& Transform(const glm::mat3& m);
    Raster2DPath& Translate(glm::vec2 offset);
    // Rotates every point by `degrees` (clockwise on screen) around `pivot`.
    Raster2DPath& Rotate(glm::vec2 pivot, float degrees);
    // Makes the last contour positive (or, with `hole`, negative).
    Raster2DPath& Normalize(bool hole = false);

    const std::vector<Contour>& Contours() const { return _contours; }
    bool Empty() const;
    // (minX, minY, maxX, maxY) of every point; all zeros when empty.
    glm::vec4 Bounds() const;

    // Number of chords that keep a circular arc of `radius` px within the flattening tolerance.
    static int ArcSegments(float radius, float sweepDeg);

private:
    Contour& Current();
    void Orient(Contour& contour, bool hole);

    std::vector<Contour> _contours;
    bool _open = false;   // the last contour still takes LineTo/ArcTo
};

}  // namespace engine
