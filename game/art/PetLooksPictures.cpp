// The companions' portraits for the spirit list: each creature drawn front-on in bright cartoon
// shapes with a soft coloured outline, floating on a round glow of its own colour that fades to
// transparent corners, with a few sparkles. 256 px canvas, centre (128, 128).
#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include "art/ArtBrush.h"
#include "art/PetLooks.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

namespace {

// Sideways positions in the painters are built from MID, but heights and sizes are plain pixel
// numbers, as are the sparkle positions in Glow. A different PREVIEW_SIZE would therefore shift
// creatures sideways without moving them down or scaling them.
constexpr float MID = PetLooks::PREVIEW_SIZE * 0.5f;

glm::vec4 C(uint32_t rgb, float a = 1) { return ArtBrush::C(rgb, a); }

// Drawing with one outline colour: every shape is laid over a band of the line colour.
struct Pen {
    // Borrowed, not owned: a Pen must not outlive the canvas it draws on. Each painter makes one
    // on its own stack.
    Raster2D& r;
    glm::vec4 line;
    // Line thickness in pixels on each side of a shape. The painters set just the canvas and the
    // colour, so this default applies to them all.
    float width = 4;

    void Fill(const Raster2DPath& path, const Raster2DPaint& paint, bool outlined = true) const {
        // The line colour goes down first, so the paint that follows covers its inner part and
        // leaves the outer rim showing.
        if (outlined) r.Fill(ArtBrush::Mitred(path, width), line);
        r.Fill(path, paint);
    }
    // An ellipse's outline is the same ellipse grown by the line width under it: a single
    // contour, far cheaper to fill than a stroked band (these are drawn at start-up).
    void Ellipse(glm::vec2 c, glm::vec2 radii, const Raster2DPaint& paint, float degrees, bool outlined) const {
        // Builds the ellipse from scratch for each set of radii and turns it about its own centre,
        // so the grown outline and the fill stay concentric at any angle.
        auto shape = [&](glm::vec2 rr) {
            Raster2DPath p;
            p.AddEllipse(c, rr);
            if (degrees != 0) p.Rotate(c, degrees);
            return p;
        };
        // This is a whole filled ellipse, not a ring, so translucent paint on top would let the
        // line colour tint the entire shape. Outlined ellipses need opaque paint.
        if (outlined) r.Fill(shape(radii + glm::vec2(width)), line);
        r.Fill(shape(radii), paint);
    }
    // A rounded blob lit from the upper left: `light` in the highlight, `base` at the rim.
    void Oval(glm::vec2 c, glm::vec2 radii, uint32_t light, uint32_t base, float degrees = 0, bool outlined = true) const {
        // The highlight sits at most 0.57 of the larger radius from the centre, so the farthest
        // rim point is at most 1.57 radii away and the gradient does not run out inside the shape.
        // With radii {50, 46} the reach is 80. The highlight is not turned by `degrees`, so tilted
        // ovals are still lit from the upper left.
        const float reach = std::max(radii.x, radii.y) * 1.6f;
        Ellipse(c, radii, Raster2DPaint::Radial(c - radii * glm::vec2(0.35f, 0.45f), reach, C(light), C(base)), degrees, outlined);
    }
    // Meant for markings, so unlike the other shapes it has no outline by default. To ask for one,
    // the angle must be given first, as in `0, true`.
    void Flat(glm::vec2 c, glm::vec2 radii, glm::vec4 colour, float degrees = 0, bool outlined = false) const {
        Ellipse(c, radii, Raster2DPaint::Solid(colour), degrees, outlined);
    }
    void Poly(const std::vector<glm::vec2>& points, const Raster2DPaint& paint, bool outlined = true) const {
        Raster2DPath p;
        p.AddPolygon(points);
        Fill(p, paint, outlined);
    }
    void Stroke(const std::vector<glm::vec2>& points, float w, glm::vec4 colour, bool outlined = true) const {
        if (outlined) {
            Raster2DPath thick;
            // The line shows on both sides of the stroke, hence twice the width: a stroke of 9
            // with a line of 4 is laid over one of 17.
            thick.AddStroke(points, w + width * 2);
            r.Fill(thick, line);
        }
        Raster2DPath p;
        p.AddStroke(points, w);
        r.Fill(p, colour);
    }
};

// Big glossy eyes and, optionally, pink cheeks.
void Face(const Pen& pen, glm::vec2 c, float spread, float r, bool cheeks = true, uint32_t iris = 0x1E1838) {
    for (float s : {-1.0f, 1.0f}) {
        const glm::vec2 e = c + glm::vec2(s * spread, 0);
        pen.Flat(e, {r, r * 1.18f}, C(iris));
        // The two highlights are offset without `s`, so both eyes catch the light on the same
        // side; mirroring them would make the light seem to come from two directions. The cheeks
        // below do use `s`, which pushes each one outwards.
        pen.Flat(e + glm::vec2(r * 0.3f, -r * 0.4f), glm::vec2(r * 0.38f), C(0xFFFFFF));
        pen.Flat(e + glm::vec2(-r * 0.3f, r * 0.45f), glm::vec2(r * 0.17f), C(0xFFFFFF));
        if (cheeks) pen.Flat(e + glm::vec2(s * r * 0.9f, r * 1.7f), {r * 0.75f, r * 0.45f}, C(0xFF8FB8, 0.85f));
    }
}

// Samples nine points from 20 to 160 degrees. Y grows downwards, so positive sines make the curve
// hang like a smile. For w = 9 the middle point lies 2.7 px below `c` and the ends about 0.9 px
// above it, so `c` is roughly the height of the mouth corners.
void Smile(const Pen& pen, glm::vec2 c, float w) {
    std::vector<glm::vec2> arc;
    for (int i = 0; i <= 8; ++i) {
        const float a = glm::radians(20.0f + 140.0f * static_cast<float>(i) / 8.0f);
        arc.push_back(c + glm::vec2(std::cos(a) * w, std::sin(a) * w * 0.6f - w * 0.3f));
    }
    pen.Stroke(arc, 3.5f, pen.line, false);
}

// A four-point sparkle.
void Sparkle(Raster2D& r, glm::vec2 c, float size, float alpha = 0.95f) {
    Raster2DPath star;
    star.AddStar(c, size, size * 0.28f, 4, -90);
    r.Fill(star, C(0xFFFFFF, alpha));
}

// The round glow the creature floats on, in its own colour, and sparkles around it.
void Glow(Raster2D& r, uint32_t inner, uint32_t outer) {
    // The last stop repeats the outer colour at alpha 0, so across the outer ring only the opacity
    // changes. Painters call Glow before anything else, because it would wash over whatever was
    // already drawn.
    r.FillCircle({MID, MID}, 126,
                 Raster2DPaint::Radial({MID, MID}, 126,
                                       {{0.0f, C(0xFFFFFF, 0.95f)}, {0.25f, C(inner, 0.9f)}, {0.62f, C(outer, 0.55f)}, {1.0f, C(outer, 0)}}));
    // Drawn with the glow and so beneath the creature: wide wings or ears may cover a sparkle.
    Sparkle(r, {44, 56}, 11);
    Sparkle(r, {210, 72}, 8);
    Sparkle(r, {198, 200}, 10);
    Sparkle(r, {58, 196}, 7, 0.8f);
}

// Points of a wing or feather: an ellipse through (x, y) pieces, turned and moved.
std::vector<glm::vec2> Petal(glm::vec2 base, glm::vec2 tip, float width) {
    // `base` and `tip` must differ, since a zero-length direction cannot be normalized and would
    // fill the outline with NaN.
    const glm::vec2 d = tip - base, n = glm::normalize(glm::vec2(-d.y, d.x));
    std::vector<glm::vec2> points;
    for (int i = 0; i <= 16; ++i) {
        const float t = static_cast<float>(i) / 16.0f;
        // The sine is 0 at both ends and 1 half way, so the edge leaves the base, bulges by the
        // full `width` in the middle and closes to a point at the tip.
        points.push_back(base + d * t + n * (std::sin(t * glm::pi<float>()) * width));
    }
    // Returns along the other, flatter edge. Indices 16 and 0 are skipped because the first loop
    // already added the tip and the base, which gives 17 + 15 = 32 points with no repeats.
    for (int i = 15; i > 0; --i) {
        const float t = static_cast<float>(i) / 16.0f;
        points.push_back(base + d * t - n * (std::sin(t * glm::pi<float>()) * width * 0.7f));
    }
    return points;
}

// Half way to white: the highlight of a bright colour.
uint32_t Lighter(uint32_t rgb) {
    uint32_t out = 0;
    // Averages each channel with 255, rounding down, so no channel can overflow into the next. For
    // example 0xFF6B8A becomes 0xFFB5C4: 0x6B is 107, and (107 + 255) / 2 = 181 = 0xB5.
    for (int shift : {16, 8, 0}) out |= ((((rgb >> shift) & 0xFF) + 0xFF) / 2) << shift;
    return out;
}

// A crescent: the disc of `radius` at `c` with the disc of `bite` at c + offset taken out, as one
// polygon (the outer rim where the bite is not, then the bite's edge back inside the disc). The
// bite must lie up and to the right, so neither arc wraps past 0 degrees.
std::vector<glm::vec2> Crescent(glm::vec2 c, float radius, glm::vec2 offset, float bite) {
    std::vector<glm::vec2> points;
    for (int i = 0; i < 72; ++i) {
        const float a = glm::radians(5.0f * static_cast<float>(i));
        const glm::vec2 p = c + glm::vec2(std::cos(a), std::sin(a)) * radius;
        // Keeps the rim outside the bite. For the owl's moon (radius 15, offset {6, -5}, bite 12)
        // that is one unbroken run from 15 to 265 degrees. If the gap did not contain 0 degrees,
        // the run would split in two and the polygon would cut across itself.
        if (glm::distance(p, c + offset) > bite) points.push_back(p);
    }
    // Walks backwards so that the bite's edge starts where the rim ended. For the owl's moon it
    // runs from 235 down to 45 degrees, which leads back to the rim's first point; going upwards
    // would cross the outline over itself.
    for (int i = 71; i >= 0; --i) {
        const float a = glm::radians(5.0f * static_cast<float>(i));
        const glm::vec2 p = c + offset + glm::vec2(std::cos(a), std::sin(a)) * bite;
        if (glm::distance(p, c) < radius) points.push_back(p);
    }
    return points;
}

Raster2DPaint Along(glm::vec2 from, glm::vec2 to, uint32_t a, uint32_t b) { return Raster2DPaint::Linear(from, to, C(a), C(b)); }

// As in every painter here, parts are drawn back to front, so the order of the calls decides what
// covers what. Loops over `s` draw a left and a right copy by mirroring x about MID.
void Firefly(Raster2D& r) {
    Glow(r, 0xF0FF80, 0xB8F060);
    const Pen pen{r, C(0x2F7A3A)};
    for (float s : {-1.0f, 1.0f}) {   // wings behind
        pen.Poly(Petal({MID + s * 20, 112}, {MID + s * 96, 58}, 30), Raster2DPaint::Solid(C(0xE8FFFF, 0.8f)));
        pen.Poly(Petal({MID + s * 18, 124}, {MID + s * 84, 120}, 20), Raster2DPaint::Solid(C(0xD2FFF0, 0.75f)));
    }
    // The lantern below, shining.
    r.FillCircle({MID, 178}, 64, Raster2DPaint::Radial({MID, 178}, 64, C(0xFFFFC0, 0.9f), C(0xF4FF6A, 0)));
    pen.Oval({MID, 176}, {44, 40}, 0xFFFFE0, 0xE8F850);
    // The collar between lantern and head. The head is drawn next and hides its middle, leaving
    // the sides showing.
    pen.Flat({MID, 148}, {40, 9}, C(0x3E9B40));
    pen.Oval({MID, 108}, {50, 46}, 0x9CF070, 0x4FB84A);
    for (float s : {-1.0f, 1.0f}) {
        pen.Stroke({{MID + s * 18, 70}, {MID + s * 34, 44}, {MID + s * 48, 30}}, 4, C(0x2F7A3A), false);
        pen.Oval({MID + s * 50, 28}, {11, 11}, 0xFFFFD0, 0xFFE84A);
    }
    Face(pen, {MID, 106}, 20, 11);
    Smile(pen, {MID, 130}, 9);
}

void Butterfly(Raster2D& r) {
    Glow(r, 0xFFC8F0, 0xE8A0FF);
    const Pen pen{r, C(0x7A3FA8)};
    for (float s : {-1.0f, 1.0f}) {
        pen.Poly(Petal({MID + s * 8, 118}, {MID + s * 104, 50}, 46), Along({MID, 60}, {MID + s * 100, 120}, 0xFFD0EE, 0xFF78C8));
        // The angle is multiplied by `s` as well, or both patches would lean the same way instead
        // of mirroring each other.
        pen.Flat({MID + s * 70, 80}, {20, 14}, C(0xFFFFFF, 0.7f), s * -30);
        pen.Flat({MID + s * 92, 64}, {9, 9}, C(0xFFE36A));
        pen.Poly(Petal({MID + s * 8, 134}, {MID + s * 80, 196}, 34), Along({MID, 140}, {MID + s * 80, 200}, 0xE4D6FF, 0xA884FF));
        pen.Flat({MID + s * 58, 176}, {8, 8}, C(0x7FE8FF));
    }
    pen.Oval({MID, 150}, {13, 44}, 0xB090FF, 0x7A4CE0);
    for (float s : {-1.0f, 1.0f}) {
        // Drawn before the head, whose top at y = 74 hides the antenna feet at y = 80.
        pen.Stroke({{MID + s * 8, 80}, {MID + s * 22, 52}, {MID + s * 36, 40}}, 3.5f, C(0x5A3BB0), false);
        pen.Oval({MID + s * 38, 38}, {8, 8}, 0xFFF4A0, 0xFFD84A);
    }
    pen.Oval({MID, 100}, {28, 26}, 0xC4A4FF, 0x8E5EF0);
    Face(pen, {MID, 100}, 11, 6.5f, false);
}

void Owl(Raster2D& r) {
    Glow(r, 0xB8E4FF, 0x70B8FF);
    const Pen pen{r, C(0x3A4C8A)};
    for (float s : {-1.0f, 1.0f}) {
        pen.Poly({{MID + s * 44, 70}, {MID + s * 76, 30}, {MID + s * 74, 84}}, Raster2DPaint::Solid(C(0xA9B8DA)));
        pen.Oval({MID + s * 80, 150}, {20, 44}, 0xC8D6F4, 0x93AAE0, s * -14);
    }
    pen.Oval({MID, 136}, {82, 88}, 0xF4F8FF, 0xB8C8EC);
    pen.Oval({MID, 172}, {50, 44}, 0xFFFFFF, 0xE4ECFA, 0, false);
    // Three breast marks at x = 108, 128 and 148, the middle one 12 px lower, forming a shallow V.
    for (int i = 0; i < 3; ++i) pen.Flat({MID + (i - 1) * 20.0f, 170.0f + (i % 2) * 12.0f}, {7, 4}, C(0x8FB5E8));
    for (float s : {-1.0f, 1.0f}) {
        pen.Oval({MID + s * 34, 112}, {34, 34}, 0xFFFFFF, 0xE8F0FF);
        pen.Flat({MID + s * 34, 112}, {24, 24}, C(0x7FD2FF));
    }
    // The spread of 34 matches the offset of the eye discs drawn above; change them together or
    // the pupils leave their discs.
    Face(pen, {MID, 112}, 34, 14, false, 0x141A3A);
    pen.Poly({{MID - 9, 128}, {MID + 9, 128}, {MID, 146}}, Raster2DPaint::Solid(C(0xFFB84A)));
    for (float s : {-1.0f, 1.0f}) pen.Flat({MID + s * 22, 222}, {12, 7}, C(0xFFD06A), 0, true);
    // A little crescent moon above its head, between the ear tufts.
    pen.Poly(Crescent({MID + 2, 26}, 15, {6, -5}, 12), Raster2DPaint::Solid(C(0xFFE27A)));
}

void Fox(Raster2D& r) {
    Glow(r, 0xFFD090, 0xFF9A40);
    const Pen pen{r, C(0x8A3A12)};
    // The flame tail curling up beside it.
    pen.Poly(Petal({MID + 40, 196}, {MID + 96, 40}, 40), Along({MID + 60, 200}, {MID + 96, 40}, 0xFF7A22, 0xFFD040));
    // The inner flame has no outline, so it reads as a glow within the tail and not as a second
    // tail.
    pen.Poly(Petal({MID + 56, 150}, {MID + 94, 52}, 20), Along({MID + 60, 150}, {MID + 94, 52}, 0xFFC23A, 0xFFFBD0), false);
    pen.Oval({MID - 4, 188}, {54, 40}, 0xFFB060, 0xFF7A22);
    pen.Oval({MID - 4, 192}, {28, 28}, 0xFFFFFF, 0xFFE8CC, 0, false);
    for (float s : {-1.0f, 1.0f}) {
        pen.Poly({{MID + s * 30, 80}, {MID + s * 66, 22}, {MID + s * 74, 96}}, Raster2DPaint::Solid(C(0xFF8A2A)));
        pen.Poly({{MID + s * 42, 80}, {MID + s * 63, 40}, {MID + s * 66, 88}}, Raster2DPaint::Solid(C(0xFFE0C0)), false);
    }
    pen.Oval({MID, 118}, {66, 54}, 0xFFB060, 0xFF7A22);
    // These patches and the muzzle after them are left without outlines so that they merge into
    // one white area.
    for (float s : {-1.0f, 1.0f}) pen.Oval({MID + s * 34, 140}, {32, 22}, 0xFFFFFF, 0xFFE8CC, 0, false);
    pen.Oval({MID, 146}, {22, 16}, 0xFFFFFF, 0xFFEAD8, 0, false);
    pen.Flat({MID, 138}, {9, 7}, C(0x2A1A22));
    Face(pen, {MID, 112}, 26, 10);
    Smile(pen, {MID, 150}, 8);
}

void Jellyfish(Raster2D& r) {
    Glow(r, 0xF4C8FF, 0xD890FF);
    const Pen pen{r, C(0x8A3AA8)};
    // Five tentacles 26 px apart. Adding `i` to the sine's phase keeps neighbours from waving in
    // step, and the bell drawn afterwards hides their upper ends.
    for (int i = 0; i < 5; ++i) {
        const float x = MID + (i - 2) * 26.0f;
        std::vector<glm::vec2> wave;
        for (int k = 0; k <= 8; ++k)
            wave.push_back({x + std::sin(static_cast<float>(k) * 0.9f + static_cast<float>(i)) * 8, 140 + k * 11.0f});
        pen.Stroke(wave, 7, C(i % 2 ? 0xF0A8FF : 0xFFB0E0));
        pen.Oval(wave.back(), {6, 6}, 0xFFFFFF, 0xFFE0FF, 0, false);
    }
    Raster2DPath bell;
    // With y growing downwards, 180 to 360 degrees passes over the top: from the left edge through
    // (128, 46) to the right edge.
    bell.MoveTo({MID - 84, 142}).ArcTo({MID, 132}, {84, 86}, 180, 360).LineTo({MID + 84, 142});
    // The hem runs from right to left in steps of 28 px, from x = 212 back to the start at x = 44.
    // Odd points drop 10 px, which makes three scallops.
    for (int k = 0; k <= 6; ++k) bell.LineTo({MID + 84 - k * 28.0f, 142.0f + (k % 2 ? 10.0f : 0.0f)});
    bell.Close();
    pen.Fill(bell, Raster2DPaint::Radial({MID - 24, 80}, 130, C(0xFFE8FF, 0.95f), C(0xD070FF, 0.85f)));
    pen.Oval({MID, 112}, {48, 34}, 0xFFFFFF, 0xFFC8F4, 0, false);
    // The outer two spots sit 14 px lower than the inner two, following the curve of the dome.
    for (int i = 0; i < 4; ++i) pen.Flat({MID - 54 + i * 36.0f, 72.0f + (i % 3 == 0 ? 14.0f : 0.0f)}, {7, 6}, C(0xFFFFFF, 0.8f));
    Face(pen, {MID, 114}, 24, 10);
    Smile(pen, {MID, 134}, 7);
}

void Phoenix(Raster2D& r) {
    Glow(r, 0xFFC070, 0xFF6A30);
    const Pen pen{r, C(0x8A1A10)};
    for (float s : {-1.0f, 1.0f}) {
        pen.Poly(Petal({MID + s * 30, 134}, {MID + s * 120, 40}, 30), Along({MID, 130}, {MID + s * 120, 40}, 0xFF3D32, 0xFFC23A));
        pen.Poly(Petal({MID + s * 30, 146}, {MID + s * 112, 96}, 22), Along({MID, 146}, {MID + s * 112, 96}, 0xFF5A2A, 0xFFE27A));
    }
    for (int i = 0; i < 3; ++i) {   // tail feathers below
        const float x = (i - 1) * 34.0f;
        // The feathers start about 10 px apart and end 34 px apart, which fans them out. The body,
        // drawn next, covers their roots.
        pen.Poly(Petal({MID + x * 0.3f, 170}, {MID + x, 244}, 13), Along({MID, 170}, {MID, 244}, 0xFF5A2A, 0xFFE27A));
    }
    pen.Oval({MID, 154}, {38, 44}, 0xFF8A50, 0xE8302A);
    pen.Oval({MID, 166}, {22, 26}, 0xFFE890, 0xFFC23A, 0, false);
    for (int i = 0; i < 3; ++i) {
        const float x = (i - 1) * 16.0f;
        pen.Poly(Petal({MID + x * 0.5f, 68}, {MID + x * 1.6f, 24 + std::abs(x) * 0.6f}, 8), Raster2DPaint::Solid(C(0xFFB02E)));
        // Repeats the tip formula of the crest feather above, so the bead sits on its point; the
        // two must change together. The outer tips come out at y = 24 + 16 * 0.6 = 33.6.
        pen.Oval({MID + x * 1.6f, 24 + std::abs(x) * 0.6f}, {7, 7}, 0xFFFFD0, 0xFFE27A, 0, false);
    }
    pen.Oval({MID, 96}, {38, 36}, 0xFF8A60, 0xFF4030);
    pen.Poly({{MID - 10, 106}, {MID + 10, 106}, {MID, 126}}, Raster2DPaint::Solid(C(0xFFD24A)));
    Face(pen, {MID, 92}, 17, 8.5f, false);
}

void Dragon(Raster2D& r) {
    Glow(r, 0xB0FFD8, 0x50E0A0);
    const Pen pen{r, C(0x176B45)};
    // The body curling round below the head, in beads from the tail up, each with a cream belly
    // and a gold fin; a cloud tuft at the tail's end.
    for (int k = 0; k < 3; ++k) pen.Oval({MID - 86.0f + k * 12.0f, 196.0f - (k % 2) * 12.0f}, {15, 13}, 0xFFFFFF, 0xB8FFE0);
    // Counts down so that the smallest bead is laid first and each larger one overlaps it: the
    // radius grows from 14 at about (166, 107) to 30 at about (58, 131).
    for (int i = 9; i >= 0; --i) {
        const float t = static_cast<float>(i) / 9.0f;
        const float a = glm::radians(200.0f - 250.0f * t);
        const glm::vec2 p{MID + std::cos(a) * 74 * (1 - 0.2f * t), 150 + std::sin(a) * 56};
        const float rad = 14 + 16 * (1 - t);
        // The fin's base corners lie about 0.89 of the radius from the bead's centre, so the bead
        // drawn next covers them and no gap shows.
        pen.Poly({{p.x - rad * 0.4f, p.y - rad * 0.8f}, {p.x, p.y - rad * 1.5f}, {p.x + rad * 0.4f, p.y - rad * 0.8f}},
                 Raster2DPaint::Solid(C(0xFFCB45)));
        pen.Oval(p, glm::vec2(rad), 0x8AF5C0, 0x24B870);
        pen.Flat(p + glm::vec2(0, rad * 0.45f), {rad * 0.7f, rad * 0.42f}, C(0xFFF0B8));
    }
    for (float s : {-1.0f, 1.0f}) {
        // Antlers with a prong, and long whiskers drooping from the muzzle.
        pen.Stroke({{MID + s * 24, 62}, {MID + s * 36, 36}, {MID + s * 44, 12}}, 9, C(0xFFF0B8));
        pen.Stroke({{MID + s * 36, 36}, {MID + s * 56, 28}}, 7, C(0xFFF4C8));
        std::vector<glm::vec2> whisker;
        for (int k = 0; k <= 8; ++k) {
            const float t = static_cast<float>(k) / 8.0f;
            // The sine lifts the whisker by about 10 px half way while the squared term pulls it
            // down towards the end: y goes from 116 through 112 to about 140. The root is hidden
            // by the head and muzzle drawn later.
            whisker.push_back({MID + s * (30 + 70 * t), 116 + 24 * t * t - 10 * std::sin(t * 3.1f)});
        }
        pen.Stroke(whisker, 3.5f, C(0xFFCB45), false);
    }
    for (int k = 0; k < 3; ++k)   // a gold mane tuft between the antlers
        pen.Poly({{MID - 20 + k * 13.0f, 60}, {MID - 14 + k * 13.0f, 40 - (k == 1 ? 8.0f : 0.0f)}, {MID - 7 + k * 13.0f, 60}},
                 Raster2DPaint::Solid(C(0xFFCB45)));
    pen.Oval({MID, 92}, {50, 40}, 0x8AF5C0, 0x2FCB7E);
    pen.Oval({MID, 114}, {34, 20}, 0xD0FFE8, 0x7FF0B5);
    for (float s : {-1.0f, 1.0f}) pen.Flat({MID + s * 10, 112}, {3.5f, 3}, C(0x1E6B48));
    Face(pen, {MID, 86}, 22, 9, false);
}

void Unicorn(Raster2D& r) {
    Glow(r, 0xFFE4FF, 0xD0A8FF);
    const Pen pen{r, C(0x8A5AA0)};
    static const uint32_t RAINBOW[] = {0xFF6B8A, 0xFFAA47, 0xFFE45C, 0x7CEB7C, 0x6BC8FF, 0xB78BFF};
    for (int k = 0; k < 6; ++k) {   // the mane falling down its right
        const float t = static_cast<float>(k) / 5.0f;
        // Locks are 26 px apart and 44 px tall, so they overlap into one mane. Only the first has
        // an outline; lines around the others would cut across the lock before them.
        pen.Oval({MID + 56 + 16 * std::sin(t * 3.0f), 70 + t * 130}, {20, 22}, Lighter(RAINBOW[k]), RAINBOW[k], 0, k == 0);
    }
    pen.Oval({MID - 6, 200}, {48, 34}, 0xFFFFFF, 0xF2E2F8);
    for (float s : {-1.0f, 1.0f}) {
        pen.Flat({MID - 6 + s * 24, 232}, {12, 8}, C(0xFFCF4A), 0, true);
        pen.Poly({{MID + s * 24, 78}, {MID + s * 40, 36}, {MID + s * 50, 84}}, Raster2DPaint::Solid(C(0xFFF7FF)));
    }
    pen.Oval({MID, 118}, {56, 58}, 0xFFFFFF, 0xF0E2F8);
    pen.Oval({MID, 152}, {34, 24}, 0xFFF0F6, 0xFFD4E6, 0, false);
    for (float s : {-1.0f, 1.0f}) pen.Flat({MID + s * 12, 152}, {4, 3}, C(0xD07090));
    Raster2DPath horn;
    horn.AddPolygon({{MID - 13, 66}, {MID, 6}, {MID + 13, 66}});
    pen.Fill(horn, Along({MID, 6}, {MID, 66}, 0xFFFBD0, 0xFFC83A));
    // Slanted bands that shorten with the horn, from 18 px wide at the bottom to 8 px at the top.
    for (int k = 0; k < 3; ++k) pen.Stroke({{MID - 9 + k * 2.5f, 56 - k * 15.0f}, {MID + 9 - k * 2.5f, 48 - k * 15.0f}}, 3, C(0xFFFFFF, 0.9f), false);
    // Takes every second rainbow colour (0, 2 and 4), so a fourth lock would read past the six
    // entries. Drawn after the horn to cover its base.
    for (int k = 0; k < 3; ++k)   // the forelock, swept to one side
        pen.Oval({MID - 26 + k * 16.0f, 70.0f + (k == 1 ? -4.0f : 0.0f)}, {13, 11}, Lighter(RAINBOW[k * 2]), RAINBOW[k * 2], -20, false);
    Sparkle(r, {MID, 8}, 14);
    Face(pen, {MID, 116}, 22, 9.5f);
}

// Built on the first call and then reused. The keys must match the names in PetLooks::Names(): a
// look without a painter fails only when its portrait is drawn, not when its sprite is made.
const std::map<std::string, std::function<void(Raster2D&)>>& Painters() {
    static const std::map<std::string, std::function<void(Raster2D&)>> painters = {
        {"Firefly", Firefly}, {"Butterfly", Butterfly}, {"Owl", Owl},       {"Fox", Fox},
        {"Jellyfish", Jellyfish}, {"Phoenix", Phoenix}, {"Dragon", Dragon}, {"Unicorn", Unicorn},
    };
    return painters;
}

// One shared sprite per look, filled in one go by MakeRecipes and kept, so repeated requests
// return the same sprite.
std::map<std::string, std::shared_ptr<engine::Sprite>> g_previews;

// A sprite per look whose portrait is drawn the first time its pixels are read.
void MakeRecipes() {
    for (const std::string& look : PetLooks::Names()) {
        const std::string path = PetLooks::PreviewPath(look);
        // The lambda copies `look` because it runs long after this loop has ended. Nothing is
        // drawn here.
        auto sprite = engine::Sprite::FromTexture(engine::Raster2D::Defer(path, PetLooks::PREVIEW_SIZE, PetLooks::PREVIEW_SIZE,
                                                                          [look] { return PetLooks::DrawPreview(look); }));
        sprite->name = path;
        g_previews[look] = std::move(sprite);
    }
}

}  // namespace

// Paints a new canvas on every call and keeps nothing. An unknown look throws, whereas Preview
// returns null for one.
engine::Raster2D PetLooks::DrawPreview(const std::string& look) {
    auto it = Painters().find(look);
    if (it == Painters().end()) throw std::invalid_argument(fmt::format("PetLooks: no portrait for look \"{}\"", look));
    Raster2D canvas(PREVIEW_SIZE, PREVIEW_SIZE);
    it->second(canvas);
    return canvas;
}

std::shared_ptr<engine::Sprite> PetLooks::Preview(const std::string& look) {
    if (!IsLook(look)) return nullptr;
    // The first valid request sets up the sprites of all looks, which is cheap because the drawing
    // is deferred. The `at` below relies on IsLook accepting just the names that MakeRecipes goes
    // through; any other would throw.
    if (g_previews.empty()) MakeRecipes();
    return g_previews.at(look);
}
