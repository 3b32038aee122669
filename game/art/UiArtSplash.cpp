// The splash looks: three backgrounds (meadow, desert, snow and sea), three cartoon animal
// faces to stand on them, and the game's logo badge.
#include <cmath>
#include <string>
#include <string_view>

#include "art/ArtBrush.h"
#include "art/ArtGlyphs.h"
#include "art/ArtPalette.h"
#include "art/UiArt.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

namespace {

using P = ArtPalette;

constexpr int BG_W = 540, BG_H = 960;   // half the 1080 x 1920 canvas; soft shapes scale up well
constexpr const char* LOGO_TEXT = "WILDLANE";   // the logo's lettering, in ArtGlyphs' stroke capitals

glm::vec4 C(uint32_t rgb, float a = 1) { return ArtBrush::C(rgb, a); }

void Sky(Raster2D& r, uint32_t top, uint32_t bottom, glm::vec2 sun, uint32_t sunColor) {
    // Paints the whole canvas opaque, so Sky has to come before everything else. The gradient ends
    // at 70 percent of the height, y 672; what lies below is covered by the ground.
    r.Fill(Raster2DPath().AddRect({0, 0, BG_W, BG_H}), ArtBrush::Vertical(0, BG_H * 0.7f, top, bottom));
    Raster2DPath rays;
    // 18 wedges of 10 degrees in steps of 20 give equal rays and gaps. They are cut at 900 px but
    // fade out by 700, so their ends don't show.
    for (int i = 0; i < 18; ++i) rays.AddSector(sun, 900, 0, 20.0f * i, 20.0f * i + 10);
    r.Fill(rays, Raster2DPaint::Radial(sun, 700, C(P::WHITE, 0.16f), C(P::WHITE, 0)));
    r.FillCircle(sun, 150, Raster2DPaint::Radial(sun, 150, C(sunColor, 0.55f), C(sunColor, 0)));
    r.FillCircle(sun, 58, Raster2DPaint::Radial(sun - glm::vec2(10), 70, C(P::WHITE), C(sunColor)));
}

void Cloud(Raster2D& r, glm::vec2 at, float scale, float alpha) {
    Raster2DPath cloud;
    // Three puffs on a rounded base, with offsets and sizes all multiplied by scale, so a cloud
    // keeps its shape: the base is 144 px wide at 1.0 and about 101 at 0.7. The point `at` lies on
    // the base's top edge.
    cloud.AddCircle(at + glm::vec2(-40, 6) * scale, 30 * scale).AddCircle(at + glm::vec2(0, -10) * scale, 42 * scale);
    cloud.AddCircle(at + glm::vec2(44, 4) * scale, 32 * scale);
    cloud.AddRoundedRect({at.x - 70 * scale, at.y, 144 * scale, 36 * scale}, glm::vec4(18 * scale));
    r.DropShadow(cloud, {0, 8 * scale}, 10 * scale, C(0x5A8FC8, 0.25f * alpha));
    r.Fill(cloud, C(P::WHITE, alpha));
}

// A rolling band of ground: its top edge is a sum of two gentle waves at `y` px.
Raster2DPath Hill(float y, float amplitude, float phase, float frequency) {
    Raster2DPath hill;
    hill.MoveTo({-10, BG_H + 10});
    for (int x = -10; x <= BG_W + 10; x += 6) {
        const float fx = static_cast<float>(x);
        // The second wave has 0.4 of the height and 2.3 times the frequency, so the crest doesn't
        // look like a plain sine. The edge stays within 1.4 amplitudes of y: 520 with amplitude 30
        // keeps it between 478 and 562.
        hill.LineTo({fx, y + amplitude * std::sin(fx * frequency + phase) + amplitude * 0.4f * std::sin(fx * frequency * 2.3f + phase * 1.7f)});
    }
    hill.LineTo({BG_W + 10, BG_H + 10});
    hill.Close();
    return hill.Normalize();
}

// A lane winding from the bottom edge to the horizon at `horizon` px.
void Lane(Raster2D& r, float horizon, uint32_t color, uint32_t edge) {
    Raster2DPath lane;
    std::vector<glm::vec2> left, right;
    for (int i = 0; i <= 24; ++i) {
        const float t = i / 24.0f;                        // 0 at the bottom, 1 at the horizon
        const float y = BG_H + 10 - (BG_H + 10 - horizon) * t;
        // The sway is 0 at both ends: the sine is 0 at the bottom and the factor 1 - t is 0 at the
        // horizon. Halfway it shifts the lane about 45 px to the right of x 270.
        const float cx = BG_W * 0.5f + 90 * std::sin(t * 3.4f) * (1 - t);
        // The width falls with the square of 1 - t, which gives depth: this half is 208 px at the
        // bottom, 58 halfway and 8 at the horizon, so the lane doesn't close to a point.
        const float half = 200 * (1 - t) * (1 - t) + 8;
        left.push_back({cx - half, y});
        right.push_back({cx + half, y});
    }
    std::vector<glm::vec2> outline = left;
    // Up the left side, then down the right in reverse. In plain order the outline would cross
    // itself.
    outline.insert(outline.end(), right.rbegin(), right.rend());
    lane.AddPolygon(outline);
    // Here edge is the colour at the far end and color the near one. The lane's borders are the
    // white lines below, drawn from left and right separately so that its two ends get none.
    r.Fill(lane, ArtBrush::Vertical(horizon, BG_H, edge, color));
    r.DrawPolyline(left, 6, Raster2DPaint::Solid(C(P::WHITE, 0.6f)));
    r.DrawPolyline(right, 6, Raster2DPaint::Solid(C(P::WHITE, 0.6f)));
}

Raster2D Meadow() {
    Raster2D r(BG_W, BG_H);
    // Painted from back to front: sky, clouds, then the hills from farthest to nearest, each
    // hiding the foot of the one before. The lane goes over all three, so no crest cuts it. Desert
    // keeps the same order.
    Sky(r, 0x4FC3FF, 0xD8F6FF, {420, 150}, 0xFFF2A8);
    Cloud(r, {120, 200}, 1.0f, 0.95f);
    Cloud(r, {380, 330}, 0.7f, 0.85f);
    r.Fill(Hill(520, 30, 0.5f, 0.012f), ArtBrush::Vertical(480, 700, 0x9BE36B, 0x5CC34A));
    r.Fill(Hill(600, 26, 2.0f, 0.016f), ArtBrush::Vertical(560, 800, 0x7ED957, 0x3FAF3A));
    r.Fill(Hill(800, 20, 4.0f, 0.02f), ArtBrush::Vertical(770, 960, 0x55C43F, 0x2E9A2E));
    Lane(r, 560, 0xE8C27A, 0xF5DDA8);
    for (int i = 0; i < 14; ++i) {   // flowers
        // The sine of the index scatters the flowers between y 810 and 890 without random numbers,
        // so the meadow looks the same each time.
        const glm::vec2 p(30.0f + 37.0f * i, 850.0f + 40.0f * std::sin(i * 1.7f));
        const uint32_t color = i % 3 == 0 ? P::WHITE : (i % 3 == 1 ? P::YELLOW : 0xFF7FB0);
        Raster2DPath flower;
        // 1.2566 is a fifth of a full turn in radians, so five petals go once round. With radius 6
        // at 7 px from the centre they overlap, and the orange dot drawn afterwards covers the
        // middle.
        for (int k = 0; k < 5; ++k) flower.AddCircle(p + glm::vec2(std::cos(k * 1.2566f), std::sin(k * 1.2566f)) * 7.0f, 6);
        r.Fill(flower, C(color));
        r.FillCircle(p, 4, Raster2DPaint::Solid(C(P::ORANGE)));
    }
    return r;
}

Raster2D Desert() {
    Raster2D r(BG_W, BG_H);
    Sky(r, 0xFF8A5B, 0xFFE29A, {140, 260}, 0xFFF0B0);
    Cloud(r, {400, 180}, 0.8f, 0.6f);
    r.Fill(Hill(540, 40, 1.0f, 0.009f), ArtBrush::Vertical(500, 760, 0xF7C873, 0xE9A24F));
    r.Fill(Hill(640, 34, 3.0f, 0.013f), ArtBrush::Vertical(600, 860, 0xFFD98A, 0xF0B25E));
    r.Fill(Hill(830, 24, 5.0f, 0.018f), ArtBrush::Vertical(800, 960, 0xFFE3A3, 0xF3BB66));
    Lane(r, 600, 0xC98A4B, 0xE6B27A);
    // Two cacti.
    for (const glm::vec3 cactus : {glm::vec3(70, 760, 1.0f), glm::vec3(470, 700, 0.7f)}) {
        const glm::vec2 base(cactus.x, cactus.y);
        const float s = cactus.z;
        Raster2DPath c;
        // Trunk, then an upright arm and its bridge on either side. The bridges reach the trunk's
        // middle, so the five pieces join into one shape. Each length is multiplied by s, the
        // outline's width too.
        c.AddRoundedRect({base.x - 16 * s, base.y - 120 * s, 32 * s, 130 * s}, glm::vec4(16 * s));
        c.AddRoundedRect({base.x - 50 * s, base.y - 90 * s, 22 * s, 56 * s}, glm::vec4(11 * s));
        c.AddRoundedRect({base.x - 50 * s, base.y - 50 * s, 50 * s, 20 * s}, glm::vec4(10 * s));
        c.AddRoundedRect({base.x + 28 * s, base.y - 110 * s, 22 * s, 60 * s}, glm::vec4(11 * s));
        c.AddRoundedRect({base.x, base.y - 70 * s, 50 * s, 20 * s}, glm::vec4(10 * s));
        ArtBrush::FillOutlined(r, c, ArtBrush::Vertical(base.y - 120 * s, base.y, P::GREEN_LIGHT, P::GREEN_DARK), 4 * s,
                               C(0x2E6B2A));
    }
    return r;
}

Raster2D SnowAndSea() {
    Raster2D r(BG_W, BG_H);
    Sky(r, 0x6B8CFF, 0xDDEBFF, {400, 170}, 0xFFFFFF);
    // Mountains with snow caps.
    struct Peak { float x, top, half; uint32_t rock; };
    const Peak peaks[] = {{110, 330, 220, 0x7E8FC4}, {400, 280, 240, 0x6C7DB6}, {260, 400, 200, 0x8A9BD0}};
    for (const Peak& k : peaks) {
        // The feet stand at y 620. The snow hill painted later hides them, since its edge can drop
        // no lower than 600 + 1.4 * 14 = 619.6.
        r.FillPolygon({{k.x, k.top}, {k.x + k.half, 620}, {k.x - k.half, 620}}, ArtBrush::Vertical(k.top, 620, k.rock, 0x5A6AA0));
        // By similar triangles this is the mountain's half width 90 px below the summit, so the
        // cap's corners lie on the slopes: 220 * 90 / 290 is about 68 for the first. The top has
        // to stay above the foot line at 620, or the division fails.
        const float capY = k.top + 90, capHalf = k.half * 90 / (620 - k.top);
        r.FillPolygon({{k.x, k.top}, {k.x + capHalf, capY}, {k.x + capHalf * 0.4f, capY - 14}, {k.x, capY + 8},
                       {k.x - capHalf * 0.5f, capY - 12}, {k.x - capHalf, capY}},
                      Raster2DPaint::Solid(C(P::WHITE)));
    }
    r.Fill(Hill(600, 14, 0.0f, 0.02f), ArtBrush::Vertical(580, 720, 0xF4FAFF, 0xCFE3FF));
    r.Fill(Raster2DPath().AddRect({0, 700, BG_W, 260}), ArtBrush::Vertical(700, 960, 0x35B6E8, 0x1B74C9));
    for (int row = 0; row < 6; ++row) {   // wave crests
        const float y = 730 + row * 40.0f;
        for (int i = 0; i < 5; ++i) {
            // Odd rows move by 55, half the spacing of 110, so the crests don't stack in columns.
            const float x = 40 + i * 110.0f + (row % 2) * 55.0f;
            std::vector<glm::vec2> crest;
            for (int k = 0; k <= 8; ++k) crest.push_back({x + k * 5.0f, y - 8 * std::sin(k * 3.14159f / 8)});
            r.DrawPolyline(crest, 4, Raster2DPaint::Solid(C(P::WHITE, 0.55f)));
        }
    }
    Cloud(r, {130, 190}, 0.9f, 0.9f);
    return r;
}

// Cartoon eyes: white, dark pupil looking a little up, and a highlight.
void Eyes(Raster2D& r, glm::vec2 left, glm::vec2 right, float radius) {
    for (const glm::vec2 e : {left, right}) {
        ArtBrush::FillOutlined(r, Raster2DPath().AddEllipse(e, {radius, radius * 1.15f}), Raster2DPaint::Solid(C(P::WHITE)), 4,
                               C(P::OUTLINE));
        r.FillCircle(e + glm::vec2(2, 3), radius * 0.58f, Raster2DPaint::Solid(C(P::OUTLINE)));
        r.FillCircle(e + glm::vec2(-radius * 0.15f, -radius * 0.2f), radius * 0.22f, Raster2DPaint::Solid(C(P::WHITE)));
    }
}

void Smile(Raster2D& r, glm::vec2 c, float width, float depth, float weight) {
    std::vector<glm::vec2> arc;
    for (int i = 0; i <= 16; ++i) {
        // t runs from -1 to 1, and 1 - t * t makes a parabola: the corners lie at c's height and
        // the middle hangs depth px lower. Width 90 and depth 30 reach 45 px to each side and 30
        // down.
        const float t = i / 16.0f * 2 - 1;
        arc.push_back(c + glm::vec2(t * width * 0.5f, depth * (1 - t * t)));
    }
    r.DrawPolyline(arc, weight, Raster2DPaint::Solid(C(P::OUTLINE)));
}

void Blush(Raster2D& r, glm::vec2 left, glm::vec2 right) {
    for (const glm::vec2 c : {left, right})
        r.FillEllipse(c, {22, 13}, Raster2DPaint::Radial(c, 24, C(0xFF6F91, 0.55f), C(0xFF6F91, 0)));
}

Raster2D Monkey() {
    Raster2D r(400, 400);
    Raster2DPath head;
    // Head and ears form one path, so they share a shadow and a gradient, whose 88 to 332 is the
    // big circle's height. Skin patches, eyes and mouth follow on top.
    head.AddCircle({200, 210}, 122).AddCircle({78, 200}, 48).AddCircle({322, 200}, 48);
    r.DropShadow(head, {0, 10}, 16, C(0x000000, 0.3f));
    ArtBrush::FillOutlined(r, head, ArtBrush::Vertical(88, 332, 0xB0703A, P::BROWN_DARK), 6, C(P::OUTLINE));
    r.FillCircle({78, 200}, 30, Raster2DPaint::Solid(C(0xF2C9A0)));
    r.FillCircle({322, 200}, 30, Raster2DPaint::Solid(C(0xF2C9A0)));
    Raster2DPath face;
    face.AddCircle({160, 185}, 58).AddCircle({240, 185}, 58).AddEllipse({200, 262}, {102, 70});
    r.Fill(face, ArtBrush::Vertical(130, 332, 0xFBE0C0, 0xEDC196));
    Eyes(r, {162, 192}, {238, 192}, 24);
    r.FillCircle({188, 248}, 6, Raster2DPaint::Solid(C(P::OUTLINE)));
    r.FillCircle({212, 248}, 6, Raster2DPaint::Solid(C(P::OUTLINE)));
    Smile(r, {200, 272}, 90, 30, 7);
    Blush(r, {124, 250}, {276, 250});
    r.Fill(Raster2DPath().AddEllipse({150, 120}, {40, 18}).Rotate({150, 120}, -20), C(P::WHITE, 0.25f));
    return r;
}

Raster2D Rabbit() {
    Raster2D r(400, 400);
    Raster2DPath ears;
    Raster2DPath left = Raster2DPath().AddRoundedRect({112, 6, 60, 190}, glm::vec4(30));
    // Both ears turn about a point near their foot, so the tips lean outwards and the feet stay
    // under the head. The pink inner ears use the same points and angles, which keeps them
    // centred.
    left.Rotate({142, 190}, -14);
    Raster2DPath right = Raster2DPath().AddRoundedRect({228, 6, 60, 190}, glm::vec4(30));
    right.Rotate({258, 190}, 14);
    ears.Append(left).Append(right);
    Raster2DPath head = Raster2DPath().AddEllipse({200, 262}, {124, 112});
    Raster2DPath all = ears;
    all.Append(head);
    r.DropShadow(all, {0, 10}, 16, C(0x000000, 0.3f));
    // The joined shape is filled dark and 6 px larger first; ears and head painted over it leave
    // only that border. The head follows the ears and hides their lower ends, with no line
    // between.
    ArtBrush::FillGrown(r, all, 6, C(P::OUTLINE));
    r.Fill(ears, ArtBrush::Vertical(0, 200, P::WHITE, 0xE6ECF6));
    Raster2DPath inner;
    Raster2DPath li = Raster2DPath().AddRoundedRect({128, 30, 28, 150}, glm::vec4(14));
    li.Rotate({142, 190}, -14);
    Raster2DPath ri = Raster2DPath().AddRoundedRect({244, 30, 28, 150}, glm::vec4(14));
    ri.Rotate({258, 190}, 14);
    inner.Append(li).Append(ri);
    r.Fill(inner, C(0xFFB3C7));
    r.Fill(head, ArtBrush::Vertical(150, 374, P::WHITE, 0xE3E9F4));
    Eyes(r, {156, 244}, {244, 244}, 22);
    r.FillPolygon({{186, 282}, {214, 282}, {200, 298}}, Raster2DPaint::Solid(C(0xFF7FA0)));
    r.DrawLine({200, 296}, {200, 312}, 5, Raster2DPaint::Solid(C(P::OUTLINE)));
    // Two small arcs, x 160 to 200 and 200 to 240, meet at the line under the nose. The teeth come
    // after and lie over them.
    Smile(r, {180, 310}, 40, 12, 5);
    Smile(r, {220, 310}, 40, 12, 5);
    ArtBrush::FillOutlined(r, Raster2DPath().AddRoundedRect({188, 318, 24, 22}, glm::vec4(4)), Raster2DPaint::Solid(C(P::WHITE)),
                           3, C(P::OUTLINE));
    for (int side : {-1, 1}) {   // whiskers
        for (int k = 0; k < 2; ++k) {
            const glm::vec2 from(200 + side * 44.0f, 296.0f + k * 14);
            r.DrawLine(from, from + glm::vec2(side * 64.0f, -10.0f + k * 16), 3, Raster2DPaint::Solid(C(P::OUTLINE, 0.6f)));
        }
    }
    Blush(r, {128, 292}, {272, 292});
    return r;
}

Raster2D Cheetah() {
    Raster2D r(400, 400);
    Raster2DPath head;
    head.AddCircle({200, 220}, 124).AddCircle({104, 112}, 40).AddCircle({296, 112}, 40);
    r.DropShadow(head, {0, 10}, 16, C(0x000000, 0.3f));
    ArtBrush::FillOutlined(r, head, ArtBrush::Vertical(72, 344, 0xFFD25C, 0xF29A1F), 6, C(P::OUTLINE));
    r.FillCircle({104, 112}, 22, Raster2DPaint::Solid(C(0x4A2A12)));
    r.FillCircle({296, 112}, 22, Raster2DPaint::Solid(C(0x4A2A12)));
    // Spots on the brow and cheeks.
    const glm::vec3 spots[] = {{150, 140, 10}, {200, 124, 12}, {250, 140, 10}, {176, 166, 7}, {226, 166, 7},
                               {100, 230, 9},  {300, 230, 9},  {110, 270, 7}, {290, 270, 7}};
    Raster2DPath dots;
    // x and y place a spot and z is its radius.
    for (const glm::vec3& s : spots) dots.AddCircle({s.x, s.y}, s.z);
    r.Fill(dots, C(0x6B3A12));
    Raster2DPath muzzle;
    muzzle.AddEllipse({172, 282}, {46, 38}).AddEllipse({228, 282}, {46, 38});
    r.Fill(muzzle, ArtBrush::Vertical(244, 320, P::WHITE, 0xF3E7D4));
    Eyes(r, {156, 210}, {244, 210}, 24);
    // The dark tear lines from eye to mouth.
    r.DrawPolyline({{140, 236}, {136, 262}, {146, 290}}, 7, Raster2DPaint::Solid(C(P::OUTLINE)));
    r.DrawPolyline({{260, 236}, {264, 262}, {254, 290}}, 7, Raster2DPaint::Solid(C(P::OUTLINE)));
    ArtBrush::FillOutlined(r, Raster2DPath().AddRoundedRect({184, 254, 32, 20}, glm::vec4(10, 10, 16, 16)),
                           Raster2DPaint::Solid(C(0x3A2210)), 2, C(P::OUTLINE));
    // Two arcs again, meeting at x 200 below the nose, as on the rabbit.
    Smile(r, {182, 292}, 36, 12, 5);
    Smile(r, {218, 292}, 36, 12, 5);
    Blush(r, {124, 286}, {276, 286});
    return r;
}

// The badge with `name` lettered on it in ArtGlyphs' stroke capitals (the game's name is the
// same in every language).
Raster2D Logo(std::string_view name) {
    Raster2D r(720, 320);
    const glm::vec4 badge(24, 60, 672, 200);
    Raster2DPath shape;
    shape.AddRoundedRect(badge, glm::vec4(100));
    shape.AddStar({360, 70}, 64, 46, 10, -90);   // a crown of points over the middle
    r.DropShadow(shape, {0, 10}, 16, C(0x000000, 0.35f));
    // Largest first: 18 px dark, then 10 px white, then the face itself, which leaves rings of 8
    // and 10 px. Sideways the badge then reaches from x 6 to 714, close to the 720 px edge.
    ArtBrush::FillGrown(r, shape, 18, C(P::OUTLINE));
    ArtBrush::FillGrown(r, shape, 10, C(P::WHITE));
    r.Fill(shape, ArtBrush::Vertical(10, 260, P::YELLOW_LIGHT, P::ORANGE));
    r.Fill(Raster2DPath().AddRoundedRect({badge.x + 14, badge.y + 100, badge.z - 28, badge.w - 112}, glm::vec4(88)),
           C(P::ORANGE_DARK, 0.25f));
    ArtBrush::Gloss(r, shape, badge, 0.3f);
    // A paw in the crown.
    Raster2DPath paw;
    paw.AddEllipse({360, 84}, {16, 13}).AddCircle({340, 66}, 7).AddCircle({353, 58}, 7).AddCircle({367, 58}, 7)
        .AddCircle({380, 66}, 7);
    r.Fill(paw, C(P::BROWN));

    // The name, each letter bobbing up or down a little.
    const float height = 92, weight = 22, outline = 9;
    const float total = ArtGlyphs::TextWidth(name, height, weight);
    float x = 360 - total * 0.5f;
    const uint32_t fills[] = {P::WHITE, P::WHITE};
    for (size_t i = 0; i < name.size(); ++i) {
        // Letters are taken byte by byte, so the name has to be plain one-byte characters, as
        // LOGO_TEXT is. An empty name leaves the bare badge.
        const std::string letter(1, name[i]);
        const float w = ArtGlyphs::TextWidth(letter, height, weight);
        const float bob = (i % 2 == 0) ? -6.0f : 6.0f;
        const glm::vec2 top(x, 160 - height * 0.5f + bob);
        Raster2DPath thin, thick;
        ArtGlyphs::AddText(thin, letter, top, height, weight);
        // 22 + 2 * 9 gives a 40 px line, so 9 px of dark show on each side of the thin letter laid
        // over it.
        ArtGlyphs::AddText(thick, letter, top, height, weight, weight + outline * 2);
        r.DropShadow(thick, {0, 6}, 6, C(0x000000, 0.3f));
        r.Fill(thick, C(P::OUTLINE));
        r.Fill(thin, ArtBrush::Vertical(top.y, top.y + height, fills[i % 2], 0xFFE9A8));
        // The step adds 0.16 * 92 + 22, about 36.7 px, after each letter. The steps have to agree
        // with the width measured in total, or the name drifts off centre, so change this gap only
        // together with the one TextWidth counts.
        x += w + 0.16f * height + weight;
    }
    return r;
}

}  // namespace

// The painters without arguments are passed by name; Logo needs its text, so a lambda supplies it.
// No border widths are given here.
void UiArt::AddSplash() {
    Add("splash_bg_1", {BG_W, BG_H}, Meadow);
    Add("splash_bg_2", {BG_W, BG_H}, Desert);
    Add("splash_bg_3", {BG_W, BG_H}, SnowAndSea);
    Add("splash_animal_1", {400, 400}, Monkey);
    Add("splash_animal_2", {400, 400}, Rabbit);
    Add("splash_animal_3", {400, 400}, Cheetah);
    Add("logo", {720, 320}, [] { return Logo(LOGO_TEXT); });
}
