// The ten animal busts behind the portrait rims: a habitat-coloured disc, the animal's shoulders
// in its body colour and a friendly cartoon head with the features that tell it apart (trunk,
// mane, beak, long ears, hump...). 256 px canvas, centre (128, 128); everything is clipped to the
// disc inside the rim.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/AnimalPictures.h"
#include "art/ArtBrush.h"
#include "art/ArtPalette.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;
using A = Configs::ANIMAL_TYPE;

namespace {

using P = ArtPalette;
// The canvas edge in px as a float, so the sizes below stay in float arithmetic: 256 gives MID
// 128, the shared centre of the disc, the clip and most heads.
constexpr float S = AnimalPictures::SIZE;
constexpr float MID = S * 0.5f;
constexpr float DISC = 116;   // px: the backdrop's radius, under the rim's inner edge
constexpr float LINE = 4;     // px outline

glm::vec4 C(uint32_t rgb, float a = 1) { return ArtBrush::C(rgb, a); }
Raster2DPaint Solid(uint32_t rgb, float a = 1) { return Raster2DPaint::Solid(C(rgb, a)); }

// The clip radius is 118 px: past the rim's inner edge at 114, so the cut edge of the bust lies
// beneath the rim, and inside its outer radius of 126, so nothing sticks out beyond it.
void DiscClip(Raster2D& r) { r.SetClip(Raster2DPath().AddCircle({MID, MID}, DISC + 2)); }

// Outlines here are mitred copies of each shape (ArtBrush::Mitred): one contour per contour
// keeps the edge count low, and these thirty pictures are drawn at start-up.
Raster2DPath Grown(const Raster2DPath& path, float width) { return ArtBrush::Mitred(path, width); }

// Lays the grown copy down first and the shape over it, so about LINE px of dark edge stay
// visible. Contours put in one path share one silhouette, because the fill hides the outline where
// they overlap; parts passed in separate calls keep a dark line between them.
void Outlined(Raster2D& r, const Raster2DPath& path, const Raster2DPaint& paint) {
    r.Fill(Grown(path, LINE), C(P::OUTLINE));
    r.Fill(path, paint);
}

// Vertical gradient over a shape's own height.
Raster2DPaint Shade(const Raster2DPath& path, uint32_t top, uint32_t bottom) {
    // Bounds holds the smallest y in y and the largest in w. A path of several contours gets one
    // gradient over their joint height: the monkey's head spans y 46 to 178, so its ears at 86 to
    // 138 take the middle tones.
    const glm::vec4 b = path.Bounds();
    return ArtBrush::Vertical(b.y, b.w, top, bottom);
}

void Backdrop(Raster2D& r, uint32_t light, uint32_t dark) {
    // Filled to radius 120, past the clip at 118, so the clip decides the edge and no gap shows
    // under the rim. The light centre sits 30 px above the middle, and the dark colour is reached
    // at 156 px, just beyond the lowest visible point 148 px away.
    r.FillCircle({MID, MID}, DISC + 4, Raster2DPaint::Radial({MID, MID - 30}, DISC + 40, C(light), C(dark)));
    // Soft light rays from the top.
    Raster2DPath rays;
    // Angles grow clockwise because y points down, so these five 14 degree wedges, from 20..34 to
    // 164..178, all fan downwards from a point near the top of the disc.
    for (int i = 0; i < 5; ++i) rays.AddSector({MID, 40}, 190, 0, 36.0f * i + 20, 36.0f * i + 34);   // the upper ones are hidden by the rim
    r.Fill(rays, Raster2DPaint::Radial({MID, 40}, 190, C(P::WHITE, 0.22f), C(P::WHITE, 0)));
}

// The ellipse is centred 40 px below `y` with a half height of 70, so its top edge lies at y - 30,
// where the gradient starts. With y = 228 that is 198, while the centre at 268 is below the
// canvas: just the upper curve shows, in the lighter part of the gradient.
void Shoulders(Raster2D& r, uint32_t top, uint32_t bottom, float y = 228, float half = 92) {
    Raster2DPath body;
    body.AddEllipse({MID, y + 40}, {half, 70});
    Outlined(r, body, ArtBrush::Vertical(y - 30, y + 80, top, bottom));
}

// Layers go from back to front: outlined white, pupil, glint. Pupil and glint scale with the
// radius, while the pupil's shift of (1.5, 2) px is fixed. Radius 13 gives a white 13 by 15 px, a
// pupil of 7.8 and a glint of 3.1.
void Eyes(Raster2D& r, glm::vec2 left, glm::vec2 right, float radius) {
    for (const glm::vec2 e : {left, right}) {
        Outlined(r, Raster2DPath().AddEllipse(e, {radius, radius * 1.15f}), Solid(P::WHITE));
        r.FillCircle(e + glm::vec2(1.5f, 2), radius * 0.6f, Solid(P::OUTLINE));
        r.FillCircle(e + glm::vec2(-radius * 0.1f, -radius * 0.25f), radius * 0.24f, Solid(P::WHITE));
    }
}

// Samples a parabola at 13 points, with t running from -1 to 1. The ends stay at c.y and the
// middle drops by `depth`, which curves upwards at the corners since y points down. The monkey's
// call runs from (105, 146) through (128, 160) to (151, 146).
void Smile(Raster2D& r, glm::vec2 c, float width, float depth, float weight = 4) {
    std::vector<glm::vec2> arc;
    for (int i = 0; i <= 12; ++i) {
        const float t = i / 12.0f * 2 - 1;
        arc.push_back(c + glm::vec2(t * width * 0.5f, depth * (1 - t * t)));
    }
    r.DrawPolyline(arc, weight, Solid(P::OUTLINE));
}

void Blush(Raster2D& r, glm::vec2 left, glm::vec2 right) {
    // The gradient fades out at 15 px, just past the ellipse's half width of 14, so the cheeks
    // have soft left and right ends with no visible edge.
    for (const glm::vec2 c : {left, right}) r.FillEllipse(c, {14, 8}, Raster2DPaint::Radial(c, 15, C(0xFF6F91, 0.6f), C(0xFF6F91, 0)));
}

void Sheen(Raster2D& r, glm::vec2 at, glm::vec2 radii) {
    r.Fill(Raster2DPath().AddEllipse(at, radii).Rotate(at, -25), C(P::WHITE, 0.28f));
}

// The parts are painted from back to front, as in the other busts: shoulders, head, pale face,
// then the features. A later call covers an earlier one, so moving a call changes what is hidden.
void Monkey(Raster2D& r) {
    Backdrop(r, 0xA8F07A, 0x2FA84F);
    Shoulders(r, 0xA86A36, 0x6B3A1A);
    Raster2DPath head;
    // The ears belong to the head path, so a single outline runs round the whole silhouette and no
    // line cuts the ears off from the head.
    head.AddCircle({MID, 112}, 66).AddCircle({62, 112}, 26).AddCircle({194, 112}, 26);
    Outlined(r, head, Shade(head, 0xB0703A, 0x7A4520));
    r.FillCircle({62, 112}, 15, Solid(0xF2C9A0));
    r.FillCircle({194, 112}, 15, Solid(0xF2C9A0));
    Raster2DPath face;
    face.AddCircle({108, 104}, 30).AddCircle({148, 104}, 30).AddEllipse({MID, 142}, {52, 34});
    r.Fill(face, Shade(face, 0xFBE0C0, 0xE8C39E));
    Eyes(r, {109, 106}, {147, 106}, 13);
    r.FillCircle({121, 134}, 3.5f, Solid(P::OUTLINE));
    r.FillCircle({135, 134}, 3.5f, Solid(P::OUTLINE));
    Smile(r, {MID, 146}, 46, 14);
    Blush(r, {88, 136}, {168, 136});
    Sheen(r, {98, 66}, {20, 9});
}

void Horse(Raster2D& r) {
    Backdrop(r, 0xC9F58A, 0x58B846);
    Shoulders(r, 0xC86A3A, 0x8A3A18, 226, 86);
    // Painted after the shoulders and before the head, so it lies over the neck while the head
    // covers the part that reaches under it.
    r.Fill(Raster2DPath().AddEllipse({176, 210}, {22, 50}).Rotate({176, 210}, 20), C(0x3B2418));   // mane down the neck
    Raster2DPath ears;
    ears.AddPolygon({{84, 36}, {112, 62}, {92, 84}});
    ears.AddPolygon({{172, 36}, {164, 84}, {144, 62}});
    Outlined(r, ears, Solid(0xB5562A));
    Raster2DPath head;
    head.AddEllipse({MID, 118}, {52, 66});
    head.AddEllipse({MID, 166}, {44, 34});
    Outlined(r, head, Shade(head, 0xD0703C, 0xA0461E));
    Raster2DPath forelock;
    forelock.AddEllipse({116, 60}, {16, 24}).AddEllipse({138, 58}, {18, 26}).AddEllipse({MID, 48}, {14, 18});
    r.Fill(forelock, C(0x3B2418));
    r.Fill(Raster2DPath().AddRoundedRect({120, 82, 16, 64}, glm::vec4(8)), C(P::WHITE, 0.95f));   // the blaze
    // The same ellipse is built twice because Shade needs its bounds for the gradient, here y 146
    // to 198. Change both copies together, or the colours no longer fit the muzzle. Its top edge
    // meets the lower end of the blaze at 146.
    r.Fill(Raster2DPath().AddEllipse({MID, 172}, {38, 26}), Shade(Raster2DPath().AddEllipse({MID, 172}, {38, 26}), 0xF0B08A, 0xD98A5E));
    r.FillEllipse({114, 172}, {6, 8}, Solid(0x5A2A14));
    r.FillEllipse({142, 172}, {6, 8}, Solid(0x5A2A14));
    Eyes(r, {102, 112}, {154, 112}, 12);
    Smile(r, {MID, 186}, 30, 8);
    Blush(r, {90, 140}, {166, 140});
}

void Fish(Raster2D& r) {
    Backdrop(r, 0x7FE3FF, 0x1B74C9);
    // Bubbles, each packed as centre x, centre y and radius.
    for (const glm::vec3 b : {glm::vec3(56, 70, 10), glm::vec3(74, 44, 7), glm::vec3(48, 30, 5)})
        r.StrokeCircle({b.x, b.y}, b.z, 3, Solid(P::WHITE, 0.8f));
    Raster2DPath fins;
    fins.AddPolygon({{176, 128}, {230, 78}, {218, 128}, {230, 180}});     // tail
    fins.AddPolygon({{92, 84}, {138, 50}, {168, 92}});                    // back fin
    // Tail and back fin go down before the body, which then covers their inner corners, so they
    // seem to grow out of it.
    Outlined(r, fins, Solid(0xFF6A00));
    Raster2DPath body;
    body.AddEllipse({118, 132}, {78, 60});
    Outlined(r, body, Shade(body, 0xFFB04A, 0xFF7A00));
    // The bands are 70 px in half height against the body's 60, so they would stick out above and
    // below. Clipping to the body trims them, dark edges included, along its curve.
    r.SetClip(body);
    for (const float x : {100.0f, 150.0f}) {   // white bands with dark edges
        const Raster2DPath band = Raster2DPath().AddEllipse({x, 132}, {12, 70});
        r.Fill(Grown(band, 3), C(P::OUTLINE));
        r.Fill(band, C(P::WHITE));
    }
    // Puts the disc clip back in place of the body's; the parts that follow must not be limited to
    // the body shape.
    DiscClip(r);
    Outlined(r, Raster2DPath().AddEllipse({126, 168}, {20, 10}).Rotate({126, 168}, -20), Solid(0xFF6A00));   // side fin
    // The fish is seen from the side, so both eyes are given the same point and the loop paints
    // one eye twice over itself. Blush below does the same, and its two translucent layers come
    // out stronger than one.
    Eyes(r, {70, 118}, {70, 118}, 17);
    Smile(r, {60, 152}, 22, 7);
    Blush(r, {82, 146}, {82, 146});
    Sheen(r, {110, 90}, {24, 8});
}

void Elephant(Raster2D& r) {
    Backdrop(r, 0xFFE58A, 0xF0A23C);
    Shoulders(r, 0xA4B0C0, 0x6E7C8E);
    Raster2DPath ears;
    ears.AddEllipse({58, 118}, {46, 58}).AddEllipse({198, 118}, {46, 58});
    Outlined(r, ears, Shade(ears, 0x9AA6B4, 0x7C8898));
    r.FillEllipse({62, 120}, {28, 40}, Solid(0xF2A7B5));
    r.FillEllipse({194, 120}, {28, 40}, Solid(0xF2A7B5));
    Raster2DPath head;
    head.AddCircle({MID, 108}, 60);
    // The trunk is a 30 px wide stroke inside the head path, starting at y 130, well within the
    // head circle that ends at 168. The joint is therefore hidden, and head and trunk share one
    // outline and one gradient.
    head.AddStroke({{MID, 130}, {MID, 176}, {134, 200}, {150, 204}}, 30);
    Outlined(r, head, Shade(head, 0xB2BDCB, 0x8E9AA6));
    for (int k = 0; k < 3; ++k)   // trunk creases
        r.DrawLine({118.0f, 160.0f + 12 * k}, {138.0f, 160.0f + 12 * k}, 2.5f, Solid(0x6E7B8B));
    for (const float side : {-1.0f, 1.0f}) {
        Raster2DPath tusk;
        // `side` mirrors the tusk about the centre line: the left one spans x 90 to 104 and the
        // right one 152 to 166, with both tips at y 176.
        tusk.AddPolygon({{MID + side * 24, 150}, {MID + side * 38, 150}, {MID + side * 28, 176}});
        Outlined(r, tusk, Solid(0xFFFBEF));
    }
    Eyes(r, {106, 102}, {150, 102}, 12);
    Blush(r, {94, 134}, {162, 134});
    Sheen(r, {100, 66}, {20, 9});
}

void Cheetah(Raster2D& r) {
    Backdrop(r, 0xFFD98A, 0xF08A2A);
    Shoulders(r, 0xFFC24A, 0xE0901C);
    Raster2DPath head;
    head.AddCircle({MID, 124}, 70).AddCircle({74, 68}, 22).AddCircle({182, 68}, 22);
    Outlined(r, head, Shade(head, 0xFFD25C, 0xF29A1F));
    r.FillCircle({74, 68}, 12, Solid(0x4A2A12));
    r.FillCircle({182, 68}, 12, Solid(0x4A2A12));
    Raster2DPath dots;
    // Spots packed as centre x, centre y and radius, placed in mirrored pairs about x 128 apart
    // from the one in the middle. They are gathered in one path and filled in a single call,
    // before the muzzle.
    for (const glm::vec3 s : {glm::vec3(100, 76, 6), glm::vec3(128, 66, 7), glm::vec3(156, 76, 6), glm::vec3(114, 92, 4),
                              glm::vec3(142, 92, 4), glm::vec3(70, 130, 6), glm::vec3(186, 130, 6), glm::vec3(76, 156, 4),
                              glm::vec3(180, 156, 4)})
        dots.AddCircle({s.x, s.y}, s.z);
    r.Fill(dots, C(0x6B3A12));
    Raster2DPath muzzle;
    muzzle.AddEllipse({112, 160}, {26, 22}).AddEllipse({144, 160}, {26, 22});
    r.Fill(muzzle, Shade(muzzle, P::WHITE, 0xF3E7D4));
    Eyes(r, {102, 118}, {154, 118}, 14);
    r.DrawPolyline({{92, 134}, {90, 150}, {96, 166}}, 5, Solid(P::OUTLINE));
    r.DrawPolyline({{164, 134}, {166, 150}, {160, 166}}, 5, Solid(P::OUTLINE));
    Outlined(r, Raster2DPath().AddRoundedRect({118, 144, 20, 13}, glm::vec4(6, 6, 10, 10)), Solid(0x3A2210));
    // Two curves side by side, from x 107 to 129 and 127 to 149, meet under the nose and form the
    // two-lobed mouth of a cat. The wolf uses the same pair.
    Smile(r, {118, 166}, 22, 7);
    Smile(r, {138, 166}, 22, 7);
    Blush(r, {80, 162}, {176, 162});
}

void Eagle(Raster2D& r) {
    Backdrop(r, 0xB8EBFF, 0x3C9BEF);
    Raster2DPath body;
    // Drawn directly instead of through Shoulders, because this breast is wider and taller: its
    // top edge is at y 190.
    body.AddEllipse({MID, 268}, {100, 78});
    Outlined(r, body, Shade(body, 0x7A4E2A, 0x4A2C14));
    for (int k = 0; k < 5; ++k) {   // breast feathers
        const float x = 72 + 28.0f * k;
        // Smile doubles as a small feather curve. The odd ones sit 10 px lower, which gives
        // centres at y 212, 222, 212, 222, 212 and a staggered row.
        Smile(r, {x, 212 + (k % 2) * 10.0f}, 24, 8, 3);
    }
    Raster2DPath head;
    head.AddEllipse({MID, 118}, {62, 66});
    // The neck tapers down from the head in the same path, so the white part ends in one outlined
    // edge over the brown body.
    head.AddPolygon({{76, 160}, {180, 160}, {168, 196}, {88, 196}});
    Outlined(r, head, Shade(head, P::WHITE, 0xDDE3EA));
    Eyes(r, {102, 108}, {154, 108}, 13);
    r.DrawLine({84, 86}, {116, 94}, 6, Solid(P::OUTLINE));    // brows: keen, not cross
    r.DrawLine({172, 86}, {140, 94}, 6, Solid(P::OUTLINE));
    Raster2DPath beak;
    beak.MoveTo({106, 126}).LineTo({150, 126}).ArcTo({144, 146}, {14, 20}, -60, 60).LineTo({130, 178}).LineTo({122, 150}).Close();
    // Must come before Outlined and Shade, so that the outline copy, the gradient bounds and the
    // fill are all taken from the same normalised contour.
    beak.Normalize();
    Outlined(r, beak, Shade(beak, P::YELLOW_LIGHT, P::ORANGE));
    r.DrawLine({114, 144}, {140, 144}, 3, Solid(P::ORANGE_DARK));
    Blush(r, {88, 138}, {168, 138});
    Sheen(r, {104, 70}, {22, 9});
}

void Rabbit(Raster2D& r) {
    Backdrop(r, 0xD6F7A8, 0x6CCB5A);
    Shoulders(r, P::WHITE, 0xDDE2EC, 232, 86);
    Raster2DPath ears, inner;
    Raster2DPath left = Raster2DPath().AddRoundedRect({84, 14, 34, 104}, glm::vec4(17));
    Raster2DPath right = Raster2DPath().AddRoundedRect({138, 14, 34, 104}, glm::vec4(17));
    // Both pivots lie near the ears' lower ends, so the bases stay put behind the head while the
    // tips swing apart by 12 degrees each way.
    ears.Append(left.Rotate({101, 110}, -12)).Append(right.Rotate({155, 110}, 12));
    Outlined(r, ears, Shade(ears, P::WHITE, 0xE6ECF6));
    // The pink parts use the same pivots and angles as the ears and share their centre lines, x
    // 101 and 155 before turning. Change an angle in both places, or the pink slips off the ear.
    inner.Append(Raster2DPath().AddRoundedRect({93, 28, 16, 80}, glm::vec4(8)).Rotate({101, 110}, -12));
    inner.Append(Raster2DPath().AddRoundedRect({147, 28, 16, 80}, glm::vec4(8)).Rotate({155, 110}, 12));
    r.Fill(inner, C(0xF2A7B5));
    Raster2DPath head;
    head.AddEllipse({MID, 150}, {66, 58});
    Outlined(r, head, Shade(head, P::WHITE, 0xE3E9F4));
    Eyes(r, {104, 142}, {152, 142}, 12);
    r.FillPolygon({{120, 164}, {136, 164}, {128, 173}}, Solid(0xFF7FA0));
    Smile(r, {121, 177}, 16, 6, 3);
    Smile(r, {135, 177}, 16, 6, 3);
    Outlined(r, Raster2DPath().AddRoundedRect({122, 182, 12, 11}, glm::vec4(2)), Solid(P::WHITE));
    for (const float side : {-1.0f, 1.0f})
        for (int k = 0; k < 2; ++k) {
            // Two whiskers per cheek, starting 24 px from the middle at y 168 and 176. The upper
            // one ends 5 px higher than it starts and the lower one 5 px lower, so they spread
            // outwards.
            const glm::vec2 from(MID + side * 24, 168.0f + k * 8);
            r.DrawLine(from, from + glm::vec2(side * 34, -5.0f + k * 10), 2, Solid(P::OUTLINE, 0.6f));
        }
    Blush(r, {88, 166}, {168, 166});
}

void Squirrel(Raster2D& r) {
    Backdrop(r, 0x9BF0C8, 0x1E9E8A);
    Raster2DPath tail;
    // Painted before the shoulders and the head so that both overlap it. The head is centred on x
    // 118 rather than 128 to leave room for the tail on the right, so its features must be placed
    // around 118 too.
    tail.AddEllipse({196, 128}, {42, 86}).Rotate({196, 128}, 18);
    Outlined(r, tail, Shade(tail, 0xF08A3A, 0xB04E12));
    r.Fill(Raster2DPath().AddEllipse({200, 124}, {16, 64}).Rotate({200, 124}, 18), C(0xF5DEB3, 0.8f));
    Shoulders(r, 0xE0782A, 0xA84E14, 232, 80);
    Raster2DPath ears;
    ears.AddPolygon({{70, 42}, {106, 78}, {74, 96}});
    ears.AddPolygon({{168, 42}, {162, 96}, {130, 78}});
    Outlined(r, ears, Solid(0xC85E1A));
    Raster2DPath head;
    head.AddEllipse({118, 136}, {62, 58});
    Outlined(r, head, Shade(head, 0xEE8A3A, 0xC85E1A));
    Raster2DPath cheeks;
    cheeks.AddEllipse({96, 158}, {26, 20}).AddEllipse({140, 158}, {26, 20});
    r.Fill(cheeks, Shade(cheeks, 0xFFF1D6, 0xF5DEB3));
    Eyes(r, {96, 128}, {142, 128}, 13);
    Outlined(r, Raster2DPath().AddEllipse({118, 150}, {8, 6}), Solid(0x4A2A12));
    Smile(r, {118, 160}, 22, 6, 3);
    Outlined(r, Raster2DPath().AddRoundedRect({111, 164, 14, 12}, glm::vec4(2)), Solid(P::WHITE));
    Blush(r, {76, 150}, {160, 150});
    Sheen(r, {94, 96}, {18, 8});
}

void Wolf(Raster2D& r) {
    Backdrop(r, 0xD8E4FF, 0x6C7FD8);
    Shoulders(r, 0x8494A8, 0x566274);
    Raster2DPath ears;
    ears.AddPolygon({{66, 30}, {112, 66}, {70, 104}});
    ears.AddPolygon({{190, 30}, {186, 104}, {144, 66}});
    Outlined(r, ears, Solid(0x6E7B8B));
    // The pink follows the outlined ears and comes before the head, which then covers the inner
    // corners of both.
    r.FillPolygon({{76, 52}, {100, 72}, {78, 92}}, Solid(0xF2C8D0));
    r.FillPolygon({{180, 52}, {178, 92}, {156, 72}}, Solid(0xF2C8D0));
    Raster2DPath head;
    head.AddCircle({MID, 124}, 64);
    head.AddPolygon({{64, 130}, {52, 170}, {96, 160}});     // cheek fluff
    head.AddPolygon({{192, 130}, {160, 160}, {204, 170}});
    Outlined(r, head, Shade(head, 0x8C9AAC, 0x66727F));
    Raster2DPath mask;
    // Muzzle and the strip between the eyes form one path, so a single gradient from y 100 to 194
    // runs through both without a seam.
    mask.AddEllipse({MID, 162}, {44, 32}).AddPolygon({{112, 100}, {144, 100}, {136, 140}, {120, 140}});
    r.Fill(mask, Shade(mask, 0xF2F5F9, 0xDDE3EA));
    Eyes(r, {102, 118}, {154, 118}, 13);
    Outlined(r, Raster2DPath().AddEllipse({MID, 150}, {14, 10}), Solid(0x2B2118));
    Smile(r, {118, 166}, 20, 7, 3.5f);
    Smile(r, {138, 166}, 20, 7, 3.5f);
    Blush(r, {86, 150}, {170, 150});
}

void Camel(Raster2D& r) {
    Backdrop(r, 0xFFE3B0, 0xF0A060);
    Raster2DPath hump;
    // Goes down before the shoulders, whose outline then crosses its lower part, so the hump
    // stands behind them.
    hump.AddCircle({196, 210}, 46);
    Outlined(r, hump, Shade(hump, 0xE8C484, 0xC09050));
    Shoulders(r, 0xE8C484, 0xB88A4A, 236, 84);
    Raster2DPath ears;
    ears.AddEllipse({82, 70}, {12, 20}).AddEllipse({174, 70}, {12, 20});
    Outlined(r, ears, Solid(0xC8A060));
    Raster2DPath head;
    head.AddEllipse({MID, 110}, {54, 52});
    head.AddEllipse({MID, 160}, {46, 38});
    Outlined(r, head, Shade(head, 0xE8C484, 0xD0A060));
    r.Fill(Raster2DPath().AddEllipse({MID, 166}, {40, 28}), C(0xF3DDB0));
    r.Fill(Raster2DPath().AddEllipse({116, 62}, {14, 10}).AddEllipse({134, 58}, {16, 11}).AddEllipse({MID, 54}, {12, 9}),
           C(0x7A4E2A));   // a tuft on the crown
    Eyes(r, {106, 108}, {150, 108}, 13);
    for (const float x : {106.0f, 150.0f}) {   // sleepy lids
        Raster2DPath lid;
        // In these angles 180 to 360 is the upper half. At 15 px the sector covers the top of the
        // eye white, which is 13 by 15, but leaves its dark outline visible. It must follow Eyes,
        // since it also hides the glint above y 108.
        lid.AddSector({x, 108}, 15, 0, 180, 360);
        r.Fill(lid, C(0xD8B26E));
        r.DrawLine({x - 14, 108}, {x + 14, 108}, 3, Solid(P::OUTLINE));
    }
    r.DrawLine({114, 158}, {120, 164}, 3.5f, Solid(0x7A4E2A));
    r.DrawLine({142, 158}, {136, 164}, 3.5f, Solid(0x7A4E2A));
    Smile(r, {MID, 178}, 40, 10);
    Blush(r, {90, 140}, {166, 140});
}

}  // namespace

// Paints one bust on a new canvas and returns it by value. The clip is set before the animal's
// function runs, as those functions rely on it to trim shoulders, ears and tails. A value without
// a case leaves the canvas unpainted.
Raster2D AnimalPictures::DrawBust(Configs::ANIMAL_TYPE animal) {
    Raster2D r(SIZE, SIZE);
    DiscClip(r);
    switch (animal) {
        case A::MONKEY: Monkey(r); break;
        case A::HORSE: Horse(r); break;
        case A::FISH: Fish(r); break;
        case A::ELEPHANT: Elephant(r); break;
        case A::CHEETAH: Cheetah(r); break;
        case A::EAGLE: Eagle(r); break;
        case A::RABBIT: Rabbit(r); break;
        case A::SQUIRREL: Squirrel(r); break;
        case A::WOLF: Wolf(r); break;
        case A::CAMEL: Camel(r); break;
    }
    // The clip is dropped before the canvas is handed over, so a caller drawing on it is not
    // confined to the disc.
    r.ResetClip();
    return r;
}
