// The end screen's pictures: podium medals, the bonus wheel and its needle, the gift box and
// the celebration rays.
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "art/ArtBrush.h"
#include "art/ArtGlyphs.h"
#include "art/ArtPalette.h"
#include "art/UiArt.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

namespace {

using P = ArtPalette;
// Paints the reward pictures as layers of filled paths, from back to front, so the order of the
// calls is part of each picture. AddRewards only hands recipes to Add; each lambda makes a fresh
// canvas of the size registered beside it and returns it when the picture is wanted. The three
// medals share one painter and differ only in its arguments, while the wheel takes its zones from
// the multiplier table in UiArt, so the drawing follows that table. Coordinates are pixels with y
// growing downward.
constexpr float PI = 3.14159265358979f;

glm::vec4 C(uint32_t rgb, float a = 1) { return ArtBrush::C(rgb, a); }

// Because y grows downward, angles run clockwise on the canvas: 180 is left, 270 is up and 360 is
// right. For example, Polar({320, 318}, 290, 270) gives (320, 28), the top of the wheel's zones.
glm::vec2 Polar(glm::vec2 c, float radius, float degrees) {
    const float a = degrees * PI / 180.0f;
    return c + glm::vec2(std::cos(a), std::sin(a)) * radius;
}

// The default case serves the 5 in the middle of the wheel, and any multiplier added to the table
// without a case of its own also comes out red.
uint32_t ZoneColor(int multiplier) {
    switch (multiplier) {
    case 2: return P::BLUE;
    case 3: return P::GREEN;
    case 4: return P::ORANGE;
    default: return P::RED;
    }
}

// The place is both the digit on the disc and the switch for the extra star, which only place 1
// gets. The canvas size here has to stay equal to the size in the three medal registrations.
Raster2D Medal(int place, uint32_t light, uint32_t base, uint32_t dark, uint32_t ribbon,
           uint32_t ribbonDark) {
    Raster2D r(160, 200);
    const Raster2DPath left = Raster2DPath().AddPolygon({{30, 0}, {68, 0}, {94, 92}, {62, 100}});
    // The left tail mirrored about x = 80, so each x becomes 160 - x: 30 turns into 130 and 94
    // into 66. Move a corner of one tail and its partner has to move too.
    const Raster2DPath right = Raster2DPath().AddPolygon({{130, 0}, {92, 0}, {66, 92}, {98, 100}});
    // The right tail goes first because the two cross near the bottom and the left one, with its
    // white stripe, should lie on top. The disc painted later hides their lower ends.
    ArtBrush::FillOutlined(r, right, ArtBrush::Vertical(0, 100, ribbonDark, ribbonDark), 4, C(P::OUTLINE));
    ArtBrush::FillOutlined(r, left, ArtBrush::Vertical(0, 100, ribbon, ribbonDark), 4, C(P::OUTLINE));
    r.Fill(Raster2DPath().AddPolygon({{44, 0}, {54, 0}, {80, 92}, {72, 94}}), C(P::WHITE, 0.45f));

    const glm::vec2 c(80, 130);
    const Raster2DPath disc = Raster2DPath().AddCircle(c, 58);
    r.DropShadow(disc, {0, 5}, 8, C(0x000000, 0.3f));
    // The gradient limits are the circle's own top and bottom, 130 - 58 = 72 and 130 + 58 = 188;
    // the two smaller circles follow the same rule. The next circle runs from dark to lighter,
    // opposite to this one, which makes it read as a groove inside a raised edge.
    ArtBrush::FillOutlined(r, disc, ArtBrush::Vertical(72, 188, light, dark), 5, C(P::OUTLINE));
    r.FillCircle(c, 44, ArtBrush::Vertical(86, 174, dark, base));
    r.FillCircle(c, 40, ArtBrush::Vertical(90, 170, base, light));
    ArtBrush::Lettering(r, std::to_string(place), c + glm::vec2(0, 1), 46, 11, C(P::WHITE), 4, C(dark));
    ArtBrush::Gloss(r, disc, {22, 72, 116, 116}, 0.4f);
    if (place == 1) r.Fill(Raster2DPath().AddStar({124, 86}, 14, 4, 4, -90), C(P::WHITE));
    return r;
}

}  // namespace

void UiArt::AddRewards() {
    Add("medal_1", {160, 200}, [] { return Medal(1, P::GOLD, P::GOLD, P::GOLD_DARK, P::RED, P::RED_DARK); });
    Add("medal_2", {160, 200}, [] { return Medal(2, P::WHITE, P::SILVER, P::SILVER_DARK, P::BLUE, P::BLUE_DARK); });
    Add("medal_3", {160, 200}, [] { return Medal(3, 0xFFC79A, P::BRONZE, P::BRONZE_DARK, P::GREEN, P::GREEN_DARK); });

    // The bonus wheel: a half-disc of seven zones, left to right, pivot at (320, 318).
    Add("wheel", {640, 352}, [] {
        Raster2D r(640, 352);
        const glm::vec2 c(320, 318);
        // The 22 px between these radii is the band that holds the rim lights. With the pivot at
        // (320, 318) the rim keeps 8 px free at the sides and 6 px at the top.
        const float zoneR = 290, rimR = 312;
        const Raster2DPath rim = Raster2DPath().AddSector(c, rimR, 0, 180, 360);
        r.DropShadow(rim, {0, 6}, 10, C(0x000000, 0.3f));
        ArtBrush::FillOutlined(r, rim, ArtBrush::Vertical(0, 318, 0x3A4C8F, P::NAVY), 4, C(P::OUTLINE));
        for (size_t k = 0; k < WHEEL_MULTIPLIERS.size(); ++k) {
            // Canvas angles are the needle's degreesFromLeft plus 180. Zone 3 runs from about
            // 257.1 to 282.9 and is centred on 270, straight up, which matches a needle at 90 in
            // WheelZoneAt.
            const float from = 180 + WHEEL_ZONE_DEGREES * k, to = from + WHEEL_ZONE_DEGREES;
            const uint32_t base = ZoneColor(WHEEL_MULTIPLIERS[k]);
            r.Fill(Raster2DPath().AddSector(c, zoneR, 0, from, to),
                   Raster2DPaint::Radial(c, zoneR, {{0.2f, C(base)}, {0.85f, C(base)}, {1.0f, C(base, 0.8f)}}));
            // A lighter inner band makes each zone look like a raised tile.
            r.Fill(Raster2DPath().AddSector(c, zoneR - 8, zoneR - 70, from + 1.2f, to - 1.2f), C(P::WHITE, 0.14f));
            const float mid = (from + to) * 0.5f;
            Raster2DPath label, thick;
            const std::string text = fmt::format("x{}", WHEEL_MULTIPLIERS[k]);
            // Labels sit 203 px from the pivot (290 * 0.7), beyond the needle's tip.
            const glm::vec2 at = Polar(c, zoneR * 0.7f, mid);
            ArtGlyphs::AddTextCentered(label, text, at, 40, 9);
            ArtGlyphs::AddTextCentered(thick, text, at, 40, 9, 17);
            // Turning by mid + 90 points the top of each label away from the hub: the middle zone
            // gets 360, so it stands upright, and the first gets about 283, leaning left. Both
            // paths need the same turn about the same point, or the dark backing slips out from
            // behind the white text.
            label.Rotate(at, mid + 90);
            thick.Rotate(at, mid + 90);
            r.Fill(thick, C(P::OUTLINE, 0.85f));
            r.Fill(label, C(P::WHITE));
        }
        // The <= draws eight lines for seven zones, including both ends of the base. They wait
        // until all the zones are filled, since a neighbour's fill would otherwise cover half of a
        // line.
        for (size_t k = 0; k <= WHEEL_MULTIPLIERS.size(); ++k) {
            const float a = 180 + WHEEL_ZONE_DEGREES * k;
            r.DrawLine(Polar(c, 40, a), Polar(c, zoneR, a), 5, Raster2DPaint::Solid(C(P::WHITE, 0.9f)));
        }
        // 21 lights at steps of 9 degrees reach from 180 to 360 inclusive, on radius 301, the
        // middle of the rim band.
        for (int i = 0; i <= 20; ++i) {   // rim lights
            const glm::vec2 p = Polar(c, (zoneR + rimR) * 0.5f, 180 + 9.0f * i);
            r.FillCircle(p, 6, Raster2DPaint::Radial(p - glm::vec2(1.5f), 6, C(P::WHITE), C(P::YELLOW_LIGHT)));
        }
        // The hub reaches below the wheel's flat base, which is why the canvas goes on 34 px under
        // the pivot.
        ArtBrush::FillOutlined(r, Raster2DPath().AddCircle(c, 30), ArtBrush::Vertical(288, 348, P::YELLOW_LIGHT, P::GOLD_DARK),
                               4, C(P::OUTLINE));
        return r;
    });

    // The needle: points up, turns about (32, 228). Its tip (166 px out) stops short of the
    // zones' labels (their glyphs begin about 180 px out on the wheel), so the zone it points
    // at stays readable.
    Add("needle", {64, 260}, [] {
        Raster2D r(64, 260);
        const Raster2DPath needle = Raster2DPath().AddPolygon({{32, 62}, {45, 222}, {19, 222}});
        r.DropShadow(needle, {0, 4}, 6, C(0x000000, 0.3f));
        // The same triangle is filled twice, grown by 6 and then by 2, which leaves a 4 px dark
        // border. The round cap drawn afterwards covers the triangle's flat base.
        ArtBrush::FillGrown(r, needle, 2 + 4, C(P::OUTLINE));
        ArtBrush::FillGrown(r, needle, 2, Raster2DPaint::Linear({18, 0}, {46, 0}, C(P::RED_LIGHT), C(P::RED_DARK)));
        ArtBrush::FillOutlined(r, Raster2DPath().AddCircle({32, 228}, 22), ArtBrush::Vertical(206, 250, P::YELLOW_LIGHT, P::GOLD_DARK),
                               4, C(P::OUTLINE));
        r.FillCircle({27, 222}, 6, Raster2DPaint::Solid(C(P::WHITE, 0.7f)));
        return r;
    });

    // A red gift box with a yellow ribbon and bow.
    Add("gift_box", {160, 160}, [] {
        Raster2D r(160, 160);
        Raster2DPath box;
        // Body and lid form one path here so that they cast a single shadow; drawn separately, the
        // lid's shadow would fall on the body.
        box.AddRoundedRect({24, 72, 112, 80}, glm::vec4(10)).AddRoundedRect({14, 50, 132, 32}, glm::vec4(10));
        r.DropShadow(box, {0, 5}, 8, C(0x000000, 0.3f));
        ArtBrush::FillOutlined(r, Raster2DPath().AddRoundedRect({24, 72, 112, 80}, glm::vec4(10)),
                               ArtBrush::Vertical(72, 152, P::RED, P::RED_DARK), 5, C(P::OUTLINE));
        ArtBrush::FillOutlined(r, Raster2DPath().AddRoundedRect({14, 50, 132, 32}, glm::vec4(10)),
                               ArtBrush::Vertical(50, 82, P::RED_LIGHT, P::RED), 5, C(P::OUTLINE));
        r.Fill(Raster2DPath().AddRect({68, 82, 24, 70}), ArtBrush::Vertical(82, 152, P::YELLOW_LIGHT, P::YELLOW_DARK));
        r.Fill(Raster2DPath().AddRect({66, 50, 28, 32}), ArtBrush::Vertical(50, 82, P::YELLOW_LIGHT, P::YELLOW));
        Raster2DPath bow;
        Raster2DPath loop = Raster2DPath().AddEllipse({56, 36}, {26, 15});
        loop.Rotate({56, 36}, 25);
        Raster2DPath loop2 = Raster2DPath().AddEllipse({104, 36}, {26, 15});
        loop2.Rotate({104, 36}, -25);
        // Joining both loops and the knot in one path lets a single gradient run across the whole
        // bow. It is painted after the lid, whose top edge the knot overlaps.
        bow.Append(loop).Append(loop2).AddCircle({80, 46}, 12);
        ArtBrush::FillOutlined(r, bow, ArtBrush::Vertical(16, 60, P::YELLOW_LIGHT, P::YELLOW_DARK), 5, C(P::OUTLINE));
        r.Fill(Raster2DPath().AddEllipse({52, 34}, {12, 6}).AddEllipse({108, 34}, {12, 6}), C(P::YELLOW_DARK, 0.6f));
        ArtBrush::Gloss(r, Raster2DPath().AddRoundedRect({14, 50, 132, 32}, glm::vec4(10)), {14, 50, 132, 32}, 0.35f);
        return r;
    });

    // Celebration rays: 16 soft wedges fading outward, to turn behind medals and rewards.
    Add("rays", {512, 512}, [] {
        Raster2D r(512, 512);
        const glm::vec2 c(256, 256);
        Raster2DPath rays;
        // Wedges of 11.25 degrees start every 22.5, so rays and gaps are equally wide and 16 of
        // them close the circle. The fill fades to zero at radius 256, the edge of the canvas, so
        // no hard rim shows as the picture turns.
        for (int i = 0; i < 16; ++i) rays.AddSector(c, 256, 0, 22.5f * i, 22.5f * i + 11.25f);
        r.Fill(rays, Raster2DPaint::Radial(c, 256, {{0, C(P::WHITE, 0.7f)}, {0.6f, C(P::WHITE, 0.3f)}, {1, C(P::WHITE, 0)}}));
        r.FillCircle(c, 120, Raster2DPaint::Radial(c, 120, C(P::WHITE, 0.6f), C(P::WHITE, 0)));
        return r;
    });
}
