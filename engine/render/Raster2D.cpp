// Scanline coverage, compositing, shadows and clipping for Raster2D.
//
// Coverage: every pixel row is sampled on SUBSCANLINES horizontal lines; on each line the
// crossings of the outline's edges are sorted and walked with the non-zero winding rule, and
// every inside span adds its exact horizontal extent (fractional at both ends) to the row.
// Inner runs of whole pixels go into a difference array so a wide span costs O(1).
#include "engine/render/Raster2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include <glm/common.hpp>

namespace engine {

namespace {

// One eighth is exact in binary, so eight full samples add up to exactly 1 and reach the
// plain-copy branch of Composite. More samples give finer vertical grey levels, with crossing work
// growing in step.
constexpr int SUBSCANLINES = 8;

// Active for sample lines with yTop <= sy < yBottom. The half-open range lets an edge that ends on
// a sample line hand over to one that starts there without both counting, which keeps the winding
// sum balanced.
struct Edge {
    float yTop, yBottom;   // yTop < yBottom
    float xAtTop;          // x where the edge meets yTop
    float dxdy;            // change of x per unit of y
    int winding;           // +1 downward edge, -1 upward edge
};

struct Crossing {
    float x;
    int winding;
};

// Sums of a box of radius r (2r + 1 samples), zeros beyond the ends, in place over `count`
// values spaced `stride` apart.
void BoxBlurLine(float* data, int count, int stride, int r, std::vector<float>& scratch) {
    // The input is copied out first because the window still has to subtract values whose slots in
    // data are already overwritten. The caller passes the same scratch for every line, so its
    // storage is reused.
    scratch.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) scratch[static_cast<size_t>(i)] = data[static_cast<ptrdiff_t>(i) * stride];
    const float scale = 1.0f / static_cast<float>(2 * r + 1);
    float sum = 0;
    // The window of value 0 spans -r..r, of which only the right half exists. With r = 1 and data
    // 0, 3, 0 the sum starts at 3 and stays there, giving 1, 1, 1.
    for (int i = 0; i <= r && i < count; ++i) sum += scratch[static_cast<size_t>(i)];
    for (int i = 0; i < count; ++i) {
        data[static_cast<ptrdiff_t>(i) * stride] = sum * scale;
        const int add = i + r + 1, drop = i - r;
        if (add < count) sum += scratch[static_cast<size_t>(add)];
        if (drop >= 0) sum -= scratch[static_cast<size_t>(drop)];
    }
}

}  // namespace

// w stays 0 when the path is empty or misses the canvas; Composite and DropShadow return on that,
// and SetClip's copy loop runs zero times.
struct Raster2D::Mask {
    int x0 = 0, y0 = 0, w = 0, h = 0;   // canvas rectangle the coverage covers
    std::vector<float> a;               // w * h coverages, 0..1
};

Raster2D::Raster2D(int width, int height)
    : _width(std::max(1, width)), _height(std::max(1, height)),
      _pixels(static_cast<size_t>(_width) * _height, glm::vec4(0)) {}

Raster2D::Raster2D(const Texture& texture) : Raster2D(texture.width, texture.height) {
    const std::vector<uint8_t>& pixels = texture.Pixels();
    const size_t n = std::min(_pixels.size(), pixels.size() / 4);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &pixels[i * 4];
        // Colour is multiplied by alpha here since the canvas blends premultiplied values: bytes
        // 255, 0, 0, 128 become about 0.5, 0, 0, 0.5.
        const float a = p[3] / 255.0f;
        _pixels[i] = {p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a};
    }
}

glm::vec4 Raster2D::Rgb(uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

// Overwrites the whole canvas, whether or not a clip is set, and leaves that clip in place. Going
// through a solid paint clamps and premultiplies the colour.
void Raster2D::Clear(glm::vec4 color) {
    const glm::vec4 c = Raster2DPaint::Solid(color).PremultipliedAt({0, 0});
    std::fill(_pixels.begin(), _pixels.end(), c);
}

// Turns the outline into coverage over its bounding box, grown by margin and cropped to the
// canvas. Edges enter an active list as the sample lines move down and leave it once passed, so a
// line tests few edges besides those it crosses.
Raster2D::Mask Raster2D::Rasterize(const Raster2DPath& path, int margin) const {
    Mask mask;
    if (path.Empty()) return mask;
    const glm::vec4 b = path.Bounds();
    const int x0 = std::max(0, static_cast<int>(std::floor(b.x)) - margin);
    const int y0 = std::max(0, static_cast<int>(std::floor(b.y)) - margin);
    // x1 and y1 are exclusive. Cropping to the canvas is what lets Composite and SetClip index
    // pixels without a bounds check.
    const int x1 = std::min(_width, static_cast<int>(std::ceil(b.z)) + 1 + margin);
    const int y1 = std::min(_height, static_cast<int>(std::ceil(b.w)) + 1 + margin);
    if (x1 <= x0 || y1 <= y0) return mask;
    mask.x0 = x0; mask.y0 = y0; mask.w = x1 - x0; mask.h = y1 - y0;
    mask.a = std::move(_spareMask);   // reuse an earlier buffer: big fresh ones cost page faults
    // Not cleared here: every row is written below, the untouched ones with zeros.
    mask.a.resize(static_cast<size_t>(mask.w) * mask.h);

    std::vector<Edge> edges;
    for (const Raster2DPath::Contour& c : path.Contours()) {
        if (c.size() < 3) continue;
        for (size_t i = 0, n = c.size(); i < n; ++i) {
            const glm::vec2 p = c[i], q = c[(i + 1) % n];
            if (p.y == q.y) continue;   // horizontal edges cross no sample line
            const bool down = q.y > p.y;
            // Edges are stored top to bottom and the original direction survives in winding. From
            // (2, 5) to (4, 1) gives top (4, 1), dxdy -0.5 and winding -1.
            const glm::vec2 top = down ? p : q, bottom = down ? q : p;
            edges.push_back({top.y, bottom.y, top.x, (bottom.x - top.x) / (bottom.y - top.y), down ? 1 : -1});
        }
    }
    // Sorted by yTop so that next only has to move forward while sy grows.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& e) { return a.yTop < e.yTop; });

    const float weight = 1.0f / SUBSCANLINES;
    const float left = static_cast<float>(x0), right = static_cast<float>(x1);
    std::vector<float> row(static_cast<size_t>(mask.w)), diff(static_cast<size_t>(mask.w) + 1);
    std::vector<size_t> active;
    std::vector<Crossing> crossings;
    size_t next = 0;

    // Adds one inside span, given in canvas x, to the current row. With left 0, a span 1.25..4.5
    // adds 0.75 weight to row[1] and 0.5 to row[4], while diff[2] += weight and diff[4] -= weight
    // cover pixels 2 and 3 in full: 3.25 pixels in total.
    auto addSpan = [&](float xa, float xb) {
        xa = std::max(xa, left) - left;
        xb = std::min(xb, right) - left;
        if (xb <= xa) return;
        const int ia = static_cast<int>(xa), ib = static_cast<int>(xb);
        if (ia == ib) {
            row[static_cast<size_t>(ia)] += (xb - xa) * weight;
            return;
        }
        row[static_cast<size_t>(ia)] += (static_cast<float>(ia + 1) - xa) * weight;
        diff[static_cast<size_t>(ia) + 1] += weight;
        // A span that reaches the right border has ib == mask.w. diff has one extra slot for that,
        // row does not, hence the check below.
        diff[static_cast<size_t>(ib)] -= weight;
        if (ib < mask.w) row[static_cast<size_t>(ib)] += (xb - static_cast<float>(ib)) * weight;
    };

    bool dirty = true;   // row and diff hold sums from the previous row
    for (int y = y0; y < y1; ++y) {
        if (dirty) {
            std::fill(row.begin(), row.end(), 0.0f);
            std::fill(diff.begin(), diff.end(), 0.0f);
            dirty = false;
        }
        bool touched = false;
        for (int s = 0; s < SUBSCANLINES; ++s) {
            const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * weight;
            while (next < edges.size() && edges[next].yTop <= sy) active.push_back(next++);
            crossings.clear();
            for (size_t k = 0; k < active.size();) {
                const Edge& e = edges[active[k]];
                // The last active entry takes the finished edge's place and k stays, because the
                // moved entry still needs this test. The list loses its order, which does not
                // matter as crossings are sorted by x.
                if (e.yBottom <= sy) {
                    active[k] = active.back();
                    active.pop_back();
                    continue;
                }
                crossings.push_back({e.xAtTop + (sy - e.yTop) * e.dxdy, e.winding});
                ++k;
            }
            if (crossings.empty()) continue;
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& c) { return a.x < c.x; });
            int winding = 0;
            float start = 0;
            for (const Crossing& c : crossings) {
                const int before = winding;
                winding += c.winding;
                // A span runs from where the winding leaves 0 to where it returns. Overlapping
                // shapes (+1, +1, -1, -1) give one span; a shape with a hole (+1, -1, +1, -1)
                // gives two.
                if (before == 0 && winding != 0) start = c.x;
                else if (before != 0 && winding == 0) { addSpan(start, c.x); touched = true; }
            }
        }
        float* out = &mask.a[static_cast<size_t>(y - y0) * mask.w];
        if (!touched) {
            std::fill(out, out + mask.w, 0.0f);
            continue;
        }
        dirty = true;
        // The running sum of diff restores the full-pixel coverage, and row adds the partial ends.
        // The clamp removes the small overshoot that rounding of those ends can leave.
        float run = 0;
        for (int i = 0; i < mask.w; ++i) {
            run += diff[static_cast<size_t>(i)];
            out[i] = std::clamp(row[static_cast<size_t>(i)] + run, 0.0f, 1.0f);
        }
    }
    return mask;
}

void Raster2D::Composite(const Mask& mask, const Raster2DPaint& paint, float opacity) {
    if (mask.w <= 0 || opacity <= 0) return;
    const bool solid = paint.GetKind() == Raster2DPaint::Kind::Solid;
    const glm::vec4 solidColor = paint.PremultipliedAt({0, 0});
    std::vector<glm::vec4> shade(solid ? 0 : static_cast<size_t>(mask.w));
    for (int j = 0; j < mask.h; ++j) {
        const int y = mask.y0 + j;
        const float* cov = &mask.a[static_cast<size_t>(j) * mask.w];
        // Only the covered stretch of the row is shaded.
        int first = 0, last = mask.w - 1;
        while (first <= last && cov[first] <= 0) ++first;
        while (last >= first && cov[last] <= 0) --last;
        if (first > last) continue;
        // dst and clip are shifted by mask.x0 so that i, a mask column, indexes cov, dst and clip
        // alike; shade starts at first instead.
        glm::vec4* dst = &_pixels[static_cast<size_t>(y) * _width + mask.x0];
        const float* clip = _clip.empty() ? nullptr : &_clip[static_cast<size_t>(y) * _width + mask.x0];
        if (!solid) paint.ShadeRow(mask.x0 + first, y, last - first + 1, shade.data());
        for (int i = first; i <= last; ++i) {
            float c = cov[i] * opacity;
            if (clip) c *= clip[i];
            if (c <= 0) continue;
            const glm::vec4 color = solid ? solidColor : shade[static_cast<size_t>(i - first)];
            if (c >= 1 && color.a >= 1) {   // opaque interior: a plain copy
                dst[i] = color;
                continue;
            }
            // Scaling a premultiplied colour scales its alpha as well. Opaque white at c = 0.25
            // over opaque black gives 0.25 + 0 * 0.75 = 0.25 grey and alpha 0.25 + 0.75 = 1.
            const glm::vec4 src = color * c;
            dst[i] = src + dst[i] * (1.0f - src.a);
        }
    }
}

void Raster2D::Fill(const Raster2DPath& path, const Raster2DPaint& paint, float opacity) {
    Mask mask = Rasterize(path, 0);
    Composite(mask, paint, std::clamp(opacity, 0.0f, 1.0f));
    _spareMask = std::move(mask.a);
}

void Raster2D::Fill(const Raster2DPath& path, glm::vec4 color) {
    Fill(path, Raster2DPaint::Solid(color));
}

void Raster2D::DropShadow(const Raster2DPath& path, glm::vec2 offset, float blur, glm::vec4 color) {
    Raster2DPath moved = path;
    moved.Translate(offset);
    // Three box passes approximate a Gaussian; each reaches r px, so together about `blur`.
    const int r = blur > 0 ? std::max(1, static_cast<int>(std::lround(blur / 3.0f))) : 0;
    // The margin leaves room for the blur to spread: blur 10 gives r = 3, so three passes reach 9
    // px and the margin is 10.
    Mask mask = Rasterize(moved, 3 * r + 1);
    if (mask.w <= 0) return;
    std::vector<float> scratch;
    for (int pass = 0; pass < 3 && r > 0; ++pass) {
        for (int j = 0; j < mask.h; ++j) BoxBlurLine(&mask.a[static_cast<size_t>(j) * mask.w], mask.w, 1, r, scratch);
        // Rows first, then columns: a box blur splits into two one-dimensional passes. The stride
        // mask.w steps from one row to the next within a column.
        for (int i = 0; i < mask.w; ++i) BoxBlurLine(&mask.a[static_cast<size_t>(i)], mask.h, mask.w, r, scratch);
    }
    Composite(mask, Raster2DPaint::Solid(color), 1);
    _spareMask = std::move(mask.a);
}

void Raster2D::SetClip(const Raster2DPath& path) {
    const Mask mask = Rasterize(path, 0);
    // Starts at zero everywhere, so pixels outside the path's box are clipped too, and a path that
    // misses the canvas blocks every later fill until the clip is changed or reset.
    _clip.assign(_pixels.size(), 0.0f);
    for (int j = 0; j < mask.h; ++j)
        std::copy_n(&mask.a[static_cast<size_t>(j) * mask.w], mask.w,
                    &_clip[static_cast<size_t>(mask.y0 + j) * _width + mask.x0]);
}

void Raster2D::ResetClip() { _clip.clear(); }

void Raster2D::FillCircle(glm::vec2 center, float radius, const Raster2DPaint& paint) {
    Fill(Raster2DPath().AddCircle(center, radius), paint);
}

void Raster2D::StrokeCircle(glm::vec2 center, float radius, float width, const Raster2DPaint& paint) {
    StrokeEllipse(center, {radius, radius}, width, paint);
}

void Raster2D::FillEllipse(glm::vec2 center, glm::vec2 radii, const Raster2DPaint& paint) {
    Fill(Raster2DPath().AddEllipse(center, radii), paint);
}

void Raster2D::StrokeEllipse(glm::vec2 center, glm::vec2 radii, float width, const Raster2DPaint& paint) {
    const glm::vec2 h(width * 0.5f);
    // The reversed inner ellipse cancels the winding of the outer one, leaving the ring: radius 10
    // and width 4 fill between 8 and 12.
    Fill(Raster2DPath().AddEllipse(center, radii + h).AddEllipse(center, radii - h, true), paint);
}

void Raster2D::FillRoundedRect(glm::vec4 rect, glm::vec4 radii, const Raster2DPaint& paint) {
    Fill(Raster2DPath().AddRoundedRect(rect, radii), paint);
}

void Raster2D::FillRoundedRect(glm::vec4 rect, float radius, const Raster2DPaint& paint) {
    FillRoundedRect(rect, glm::vec4(radius), paint);
}

void Raster2D::StrokeRoundedRect(glm::vec4 rect, glm::vec4 radii, float width, const Raster2DPaint& paint) {
    // rect holds a size, not a far corner, so growing by h per side adds the full width: (10, 10,
    // 100, 40) with width 4 gives outer (8, 8, 104, 44) and inner (12, 12, 96, 36). Radii shift by
    // h too, which keeps the band even round the corners; inner ones stop at 0, a square corner.
    const float h = width * 0.5f;
    const glm::vec4 outer(rect.x - h, rect.y - h, rect.z + width, rect.w + width);
    const glm::vec4 inner(rect.x + h, rect.y + h, rect.z - width, rect.w - width);
    Fill(Raster2DPath()
             .AddRoundedRect(outer, radii + glm::vec4(h))
             .AddRoundedRect(inner, glm::max(radii - glm::vec4(h), glm::vec4(0)), true),
         paint);
}

void Raster2D::FillPolygon(const std::vector<glm::vec2>& points, const Raster2DPaint& paint) {
    Fill(Raster2DPath().AddPolygon(points), paint);
}

void Raster2D::DrawLine(glm::vec2 from, glm::vec2 to, float width, const Raster2DPaint& paint, bool roundCaps) {
    Fill(Raster2DPath().AddStroke({from, to}, width, false, roundCaps), paint);
}

void Raster2D::DrawPolyline(const std::vector<glm::vec2>& points, float width, const Raster2DPaint& paint,
                            bool closed) {
    Fill(Raster2DPath().AddStroke(points, width, closed), paint);
}

glm::vec4 Raster2D::PremultipliedPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return glm::vec4(0);
    return _pixels[static_cast<size_t>(y) * _width + x];
}

glm::vec4 Raster2D::Pixel(int x, int y) const {
    const glm::vec4 p = PremultipliedPixel(x, y);
    if (p.a <= 0) return glm::vec4(0);
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

std::vector<uint8_t> Raster2D::ToBytes() const {
    std::vector<uint8_t> bytes(_pixels.size() * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const glm::vec4& p = _pixels[i];
        uint8_t* out = &bytes[i * 4];
        if (p.a <= 1.0f / 512.0f) {   // rounds to alpha 0: store clean transparent black
            out[0] = out[1] = out[2] = out[3] = 0;
            continue;
        }
        if (p.a == 1.0f) {   // opaque (most pixels): dividing by 1 changes nothing
            out[0] = byte(p.r); out[1] = byte(p.g); out[2] = byte(p.b); out[3] = 255;
            continue;
        }
        // Colour is divided by alpha to undo the premultiplying; byte clamps a quotient that
        // rounding pushed just above 1.
        const float inv = 1.0f / p.a;
        out[0] = byte(p.r * inv); out[1] = byte(p.g * inv); out[2] = byte(p.b * inv); out[3] = byte(p.a);
    }
    return bytes;
}

void Raster2D::WriteTo(Texture& texture) const { texture.SetPixels(_width, _height, ToBytes()); }

std::shared_ptr<Texture> Raster2D::ToTexture(const std::string& name) const {
    auto t = std::make_shared<Texture>();
    t->name = name;
    WriteTo(*t);
    t->version = 1;
    return t;
}

std::shared_ptr<Texture> Raster2D::Defer(std::string name, int width, int height, std::function<Raster2D()> draw) {
    if (!draw) throw std::invalid_argument(fmt::format("texture '{}': deferred without a drawing", name));
    // The lambda needs its own copy of the name, as name is moved from in the same call, where
    // arguments are evaluated in no fixed order.
    const std::string label = name;
    return Texture::Deferred(std::move(name), width, height, [label, width, height, draw = std::move(draw)] {
        const Raster2D canvas = draw();
        // The texture was registered with this size before anything was drawn, so the bytes of a
        // canvas with other dimensions would not match its rows.
        if (canvas.Width() != width || canvas.Height() != height)
            throw std::logic_error(fmt::format("texture '{}': drawn at {}x{}, registered as {}x{}", label, canvas.Width(),
                                               canvas.Height(), width, height));
        return canvas.ToBytes();
    });
}

}  // namespace engine
