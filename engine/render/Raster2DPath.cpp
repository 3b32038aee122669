// Path building for Raster2D: flattening of arcs, the shape builders and the stroke outline.
#include "engine/render/Raster2DPath.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {

// Turns shapes into closed lists of points that a filler can cover by winding. Free-form calls add
// points to the last contour while _open is true; the shape builders first call Close, so they
// never extend a caller's unfinished contour, then add their own and orient it through Normalize.
// Normalize touches just the last contour, so it has to follow each addition at once. AddStroke
// composes its outline from many small polygons and circles, and leaves their union to the winding
// rule.
constexpr float PI = 3.14159265358979f;
constexpr float FLATTEN_TOLERANCE = 0.025f;   // px: the largest gap between a chord and its arc

// Shoelace sum, with the last point joined back to the first. With y pointing down, a positive
// result means clockwise on screen: (0,0), (2,0), (2,1), (0,1) adds 0 + 2 + 2 + 0 and halves to 2.
// Doubles keep the products of large coordinates from cancelling badly.
float SignedArea(const Raster2DPath::Contour& c) {
    double a = 0;
    for (size_t i = 0, n = c.size(); i < n; ++i) {
        const glm::vec2& p = c[i];
        const glm::vec2& q = c[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

}  // namespace

int Raster2DPath::ArcSegments(float radius, float sweepDeg) {
    const float sweep = std::fabs(sweepDeg) * PI / 180.0f;
    // At this size the acos below would work on a radius no larger than the gap itself, so the arc
    // just gets one chord per 45 degrees.
    if (radius <= FLATTEN_TOLERANCE) return std::max(1, static_cast<int>(std::ceil(sweep / (PI / 4))));
    // A chord of angle a on radius r strays r * (1 - cos(a / 2)) from the arc.
    const float step = 2.0f * std::acos(1.0f - FLATTEN_TOLERANCE / radius);
    // For radius 10 the step is 2 * acos(0.9975), about 0.1414 rad, so a full circle takes
    // ceil(6.283 / 0.1414) = 45 chords.
    const int n = static_cast<int>(std::ceil(sweep / step));
    // The lower bound of one chord per 45 degrees keeps small circles round; the cap limits the
    // points of huge ones, whose gap may then exceed the tolerance.
    return std::clamp(n, std::max(1, static_cast<int>(std::ceil(sweep / (PI / 4)))), 4096);
}

// Opens a contour on demand, so LineTo and ArcTo work without a MoveTo. The reference lasts until
// the next contour is added, as that may move the vector's storage.
Raster2DPath::Contour& Raster2DPath::Current() {
    if (!_open) {
        _contours.emplace_back();
        _open = true;
    }
    return _contours.back();
}

Raster2DPath& Raster2DPath::MoveTo(glm::vec2 p) {
    Close();
    Current().push_back(p);
    return *this;
}

Raster2DPath& Raster2DPath::LineTo(glm::vec2 p) {
    Current().push_back(p);
    return *this;
}

Raster2DPath& Raster2DPath::ArcTo(glm::vec2 center, glm::vec2 radii, float startDeg, float endDeg) {
    Contour& c = Current();
    // The larger radius sets the count, because an ellipse strays from its chords no more than a
    // circle of that radius would.
    const int n = ArcSegments(std::max(radii.x, radii.y), endDeg - startDeg);
    // Both ends are included, giving n + 1 points, and a straight edge joins the arc to whatever
    // point came before it.
    for (int i = 0; i <= n; ++i) {
        const float a = (startDeg + (endDeg - startDeg) * static_cast<float>(i) / n) * PI / 180.0f;
        c.push_back(center + glm::vec2(std::cos(a) * radii.x, std::sin(a) * radii.y));
    }
    return *this;
}

Raster2DPath& Raster2DPath::Close() {
    // Just a contour still open is tested; those pushed whole by AddPolygon, AddHole or Append are
    // left alone.
    if (_open && _contours.back().size() < 3) _contours.pop_back();   // no area: nothing to fill
    _open = false;
    return *this;
}

void Raster2DPath::Orient(Contour& contour, bool hole) {
    const float area = SignedArea(contour);
    // Reverses when the sign is not the wanted one: a negative area for a shape, or a positive one
    // for a hole. The points stay the same, so the outline does not move.
    if ((area < 0) != hole) std::reverse(contour.begin(), contour.end());
}

// May also be called on a contour that is still open, but if it gets reversed, later LineTo calls
// extend it from its former start.
Raster2DPath& Raster2DPath::Normalize(bool hole) {
    if (!_contours.empty()) Orient(_contours.back(), hole);
    return *this;
}

Raster2DPath& Raster2DPath::AddCircle(glm::vec2 center, float radius, bool hole) {
    return AddEllipse(center, {radius, radius}, hole);
}

Raster2DPath& Raster2DPath::AddEllipse(glm::vec2 center, glm::vec2 radii, bool hole) {
    if (radii.x <= 0 || radii.y <= 0) return *this;
    Close();
    ArcTo(center, radii, 0, 360);
    _contours.back().pop_back();   // the last point repeats the first
    Close();
    return Normalize(hole);
}

Raster2DPath& Raster2DPath::AddRect(glm::vec4 rect, bool hole) {
    return AddRoundedRect(rect, glm::vec4(0), hole);
}

Raster2DPath& Raster2DPath::AddRoundedRect(glm::vec4 rect, glm::vec4 radii, bool hole) {
    const float x = rect.x, y = rect.y, w = rect.z, h = rect.w;
    if (w <= 0 || h <= 0) return *this;
    const float limit = std::min(w, h) * 0.5f;
    // Half the shorter side is the most a corner can take before two arcs on that side overlap: in
    // a 100 x 40 rectangle a radius of 30 becomes 20.
    const glm::vec4 r = glm::clamp(radii, glm::vec4(0), glm::vec4(limit));
    Close();
    // Clockwise on screen from the top-left corner's end: top edge, right, bottom, left.
    auto corner = [&](glm::vec2 c, float rad, float from) {
        if (rad <= 0) LineTo(c);
        else ArcTo(c, {rad, rad}, from, from + 90);
    };
    // The straight edges need no calls of their own, since each corner's first point joins the
    // previous corner's last. This arc runs from (x, y + r.x) on the left edge to (x + r.x, y) on
    // the top edge.
    corner({x + r.x, y + r.x}, r.x, 180);
    corner({x + w - r.y, y + r.y}, r.y, 270);
    corner({x + w - r.z, y + h - r.z}, r.z, 0);
    corner({x + r.w, y + h - r.w}, r.w, 90);
    Close();
    return Normalize(hole);
}

Raster2DPath& Raster2DPath::AddPolygon(const std::vector<glm::vec2>& points) {
    if (points.size() < 3) return *this;
    Close();
    // Pushed whole while _open is false, so a LineTo afterwards starts a new contour instead of
    // extending this one.
    _contours.push_back(points);
    return Normalize(false);
}

// A hole takes one off the winding count. Where two shapes overlap the count goes from 2 to 1 and
// the area stays filled; where there is no shape it becomes -1, which the non-zero rule fills.
Raster2DPath& Raster2DPath::AddHole(const std::vector<glm::vec2>& points) {
    if (points.size() < 3) return *this;
    Close();
    _contours.push_back(points);
    return Normalize(true);
}

Raster2DPath& Raster2DPath::AddStar(glm::vec2 center, float outerRadius, float innerRadius, int points,
                                    float rotationDeg) {
    if (points < 2 || outerRadius <= 0) return *this;
    std::vector<glm::vec2> p;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate at half the angle between tips: 5 points give 10 vertices, 36
        // degrees apart.
        const float a = (rotationDeg + 180.0f * static_cast<float>(i) / points) * PI / 180.0f;
        const float r = (i % 2 == 0) ? outerRadius : innerRadius;
        p.push_back(center + glm::vec2(std::cos(a), std::sin(a)) * r);
    }
    return AddPolygon(p);
}

Raster2DPath& Raster2DPath::AddSector(glm::vec2 center, float outerRadius, float innerRadius,
                                      float startDeg, float endDeg) {
    if (outerRadius <= 0 || startDeg == endDeg) return *this;
    Close();
    ArcTo(center, {outerRadius, outerRadius}, startDeg, endDeg);
    // The inner arc runs backwards so that one contour goes round the whole band. In a full 360
    // degree ring the two joining edges lie on each other in opposite directions and cancel.
    if (innerRadius > 0) ArcTo(center, {innerRadius, innerRadius}, endDeg, startDeg);
    else LineTo(center);
    Close();
    return Normalize(false);
}

Raster2DPath& Raster2DPath::AddStroke(const std::vector<glm::vec2>& points, float width, bool closed,
                                      bool roundCaps) {
    if (points.empty() || width <= 0) return *this;
    const float half = width * 0.5f;
    // Drop repeated points: they have no direction.
    std::vector<glm::vec2> p;
    for (const glm::vec2& q : points)
        if (p.empty() || glm::distance(p.back(), q) > 1e-4f) p.push_back(q);
    // A closed line that repeats its first point at the end would otherwise get a zero-length last
    // segment, which has no direction to normalize.
    if (closed && p.size() > 1 && glm::distance(p.front(), p.back()) <= 1e-4f) p.pop_back();
    // A line that shrinks to one point becomes a dot with round caps and nothing with flat ones.
    if (p.size() == 1) {
        if (roundCaps) AddCircle(p[0], half);
        return *this;
    }
    const size_t n = p.size();
    const size_t segments = closed ? n : n - 1;
    // One quad per segment, a round wedge on each side of every join (the inner one is hidden
    // under the quads) and round discs at open ends. All are positive, so the non-zero rule
    // fills their union exactly once.
    auto normalOf = [&](size_t i) {
        const glm::vec2 d = glm::normalize(p[(i + 1) % n] - p[i]);
        // A quarter turn of the direction, scaled to half the width: a segment running along +x
        // gets an offset along +y.
        return glm::vec2(-d.y, d.x) * half;
    };
    for (size_t i = 0; i < segments; ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % n];
        const glm::vec2 normal = normalOf(i);
        AddPolygon({a + normal, b + normal, b - normal, a - normal});
    }
    auto wedge = [&](glm::vec2 center, glm::vec2 from, glm::vec2 to) {
        float a0 = std::atan2(from.y, from.x), a1 = std::atan2(to.y, to.x);
        // Wrapped below to the shorter way round: from 170 to -170 degrees the difference of -340
        // becomes 20.
        float sweep = a1 - a0;
        while (sweep > PI) sweep -= 2 * PI;
        while (sweep < -PI) sweep += 2 * PI;
        // Segments that run straight on leave no gap, so no sliver is added.
        if (std::fabs(sweep) < 1e-4f) return;
        const int steps = ArcSegments(half, sweep * 180.0f / PI);
        std::vector<glm::vec2> fan{center};
        for (int k = 0; k <= steps; ++k) {
            const float a = a0 + sweep * static_cast<float>(k) / steps;
            fan.push_back(center + glm::vec2(std::cos(a), std::sin(a)) * half);
        }
        AddPolygon(fan);
    };
    for (size_t i = 0; i < n; ++i) {
        // An open line's first and last points have one neighbour, so they get a cap or stay flat
        // instead of a join.
        const bool end = !closed && (i == 0 || i == n - 1);
        if (end) {
            if (roundCaps) AddCircle(p[i], half);
            continue;
        }
        // The segment arriving at point i and the one leaving it; the modulo gives the first point
        // of a closed line the last segment as its predecessor.
        const glm::vec2 before = normalOf((i + n - 1) % n), after = normalOf(i);
        wedge(p[i], before, after);
        wedge(p[i], -before, -after);
    }
    return *this;
}

Raster2DPath& Raster2DPath::Append(const Raster2DPath& other) {
    // Ends this path's unfinished contour, so later LineTo calls cannot extend the last appended
    // one.
    Close();
    for (const Contour& c : other._contours) _contours.push_back(c);
    return *this;
}

// Moves the flattened points and adds none, so enlarging also enlarges the chord gap: at scale 10
// the 0.025 px tolerance grows to 0.25 px.
Raster2DPath& Raster2DPath::Transform(const glm::mat3& m) {
    for (Contour& c : _contours)
        for (glm::vec2& p : c) p = glm::vec2(m * glm::vec3(p, 1.0f));
    // A mirroring transform flips every orientation; flip back so unions and holes survive.
    const float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
    if (det < 0)
        for (Contour& c : _contours) std::reverse(c.begin(), c.end());
    return *this;
}

Raster2DPath& Raster2DPath::Translate(glm::vec2 offset) {
    for (Contour& c : _contours)
        for (glm::vec2& p : c) p += offset;
    return *this;
}

// A rotation never mirrors, so unlike Transform it has no orientation to restore.
Raster2DPath& Raster2DPath::Rotate(glm::vec2 pivot, float degrees) {
    const float a = degrees * PI / 180.0f, cs = std::cos(a), sn = std::sin(a);
    for (Contour& c : _contours)
        for (glm::vec2& p : c) {
            const glm::vec2 d = p - pivot;
            p = pivot + glm::vec2(d.x * cs - d.y * sn, d.x * sn + d.y * cs);
        }
    return *this;
}

// Contours of fewer than 3 points enclose nothing; one can exist while it is still being built, or
// after Append copied it. Bounds still counts their points.
bool Raster2DPath::Empty() const {
    for (const Contour& c : _contours)
        if (c.size() >= 3) return false;
    return true;
}

glm::vec4 Raster2DPath::Bounds() const {
    bool any = false;
    glm::vec4 b(0);
    for (const Contour& c : _contours)
        for (const glm::vec2& p : c) {
            // The first point seeds the box; growing it from the zero start would pull the origin
            // in.
            if (!any) { b = {p.x, p.y, p.x, p.y}; any = true; continue; }
            b.x = std::min(b.x, p.x); b.y = std::min(b.y, p.y);
            b.z = std::max(b.z, p.x); b.w = std::max(b.w, p.y);
        }
    return b;
}

}  // namespace engine
