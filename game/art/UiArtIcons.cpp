// The 128 x 128 icons: coin, banana, lock, stars, hand, ad, the settings toggles, and the
// small action symbols. Each has a dark outline and a soft shadow so it reads on any panel.
#include <cmath>
#include <functional>

#include "art/ArtBrush.h"
#include "art/ArtPalette.h"
#include "art/UiArt.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

namespace {

using P = ArtPalette;

// Registers the small square pictures as drawing recipes that run only when a sprite's pixels are
// read. Each recipe paints a fresh transparent-to-start canvas from back to front: usually shadow,
// outline and gradient fill through Body, then details, gloss and sparkles on top. Helpers hold
// the shapes that an on and an off icon share, so the two differ only in colours and in the marks
// laid over them. Coordinates are pixels with y running down, so angles grow clockwise and -90
// degrees points straight up.
constexpr int SIZE = 128;
constexpr float OUTLINE = 5;

glm::vec4 C(uint32_t rgb, float a = 1) { return ArtBrush::C(rgb, a); }

// Shadow of the silhouette, then the silhouette outlined and filled.
void Body(Raster2D& r, const Raster2DPath& path, const Raster2DPaint& paint, float outline = OUTLINE) {
    // The shadow goes first, 5 px lower than the shape, so the outline and fill cover all of it
    // but the soft rim that sticks out.
    r.DropShadow(path, {0, 5}, 8, C(0x000000, 0.3f));
    ArtBrush::FillOutlined(r, path, paint, outline, C(P::OUTLINE));
}

// Callers pass the top and bottom y of the shape itself, so the gradient's two colours land on its
// edges; the coin, for example, is centred at y 62 with radius 52 and uses 10 to 114.
Raster2DPaint Down(float y0, float y1, uint32_t top, uint32_t bottom) { return ArtBrush::Vertical(y0, y1, top, bottom); }

// A four-pointed sparkle.
void Sparkle(Raster2D& r, glm::vec2 c, float size, glm::vec4 color) {
    r.Fill(Raster2DPath().AddStar(c, size, size * 0.28f, 4, -90), color);
}

// Shared by the full and the empty star so that their silhouettes match. The centre sits at y 68
// in both because a five-pointed star reaches 54 px up but only about 44 px down (54 * cos 36),
// which puts its middle near y 63.
Raster2DPath StarShape(glm::vec2 c) { return Raster2DPath().AddStar(c, 54, 25, 5, -90); }

const std::vector<std::vector<glm::vec2>> SLASH = {{{22, 22}, {106, 106}}};
// Two separate strokes, placed right of the speaker (which ends at x 70), where the sound waves
// are in the "on" icon.
const std::vector<std::vector<glm::vec2>> CROSS = {{{82, 46}, {114, 82}}, {{114, 46}, {82, 82}}};

// The settings symbols, drawn white (on) or grey with a red slash or cross (off).
void MusicNotes(Raster2D& r, uint32_t top, uint32_t bottom) {
    Raster2DPath notes;
    notes.AddEllipse({40, 94}, {17, 13}).Rotate({40, 94}, -20);
    // The second head is built in its own path because Rotate turns everything already in a path;
    // turning it inside `notes` would move the first head too.
    Raster2DPath second;
    second.AddEllipse({90, 84}, {17, 13}).Rotate({90, 84}, -20);
    notes.Append(second);
    notes.AddStroke({{53, 90}, {53, 30}}, 9, false, false);
    notes.AddStroke({{103, 80}, {103, 20}}, 9, false, false);
    // The beam's ends match the outer edges of the 9 px wide stems: 53 - 4.5 = 48.5 on the left
    // and 103 + 4.5 = 107.5 on the right. It rises 12 px to the right and covers both stem tops.
    notes.AddPolygon({{48.5f, 26}, {107.5f, 14}, {107.5f, 32}, {48.5f, 44}});
    Body(r, notes, Down(14, 108, top, bottom));
}

void Speaker(Raster2D& r, uint32_t top, uint32_t bottom) {
    Raster2DPath body;
    body.AddRoundedRect({14, 46, 30, 36}, glm::vec4(6));
    // The cone starts at x 34, inside the box that ends at x 44, so both read as one silhouette
    // when Body outlines the path.
    body.AddPolygon({{34, 48}, {70, 20}, {70, 108}, {34, 80}});
    Body(r, body, Down(20, 108, top, bottom));
}

void Phone(Raster2D& r, uint32_t top, uint32_t bottom) {
    const Raster2DPath phone = Raster2DPath().AddRoundedRect({40, 16, 48, 96}, glm::vec4(12));
    Body(r, phone, Down(16, 112, top, bottom));
    r.FillRoundedRect({47, 28, 34, 64}, 5, Raster2DPaint::Solid(C(P::OUTLINE, 0.3f)));
    r.FillCircle({64, 102}, 4, Raster2DPaint::Solid(C(P::OUTLINE, 0.4f)));
}

void Off(Raster2D& r, const std::vector<std::vector<glm::vec2>>& mark, float width = 14) {
    // Call this after the grey symbol, since the mark has to lie over it. The cross passes a
    // thinner width because its arms are much shorter than the slash.
    ArtBrush::StrokeOutlined(r, mark, width, Raster2DPaint::Solid(C(P::RED)), 4, C(P::OUTLINE), false);
}

}  // namespace

void UiArt::AddIcons() {
    // Wraps a painter so that it gets a new canvas of the registered size when the picture is
    // read. The painter is moved into the stored closure and runs after AddIcons has returned, so
    // it must not capture locals by reference.
    auto icon = [](const std::string& name, std::function<void(Raster2D&)> draw) {
        Add(name, {SIZE, SIZE}, [draw = std::move(draw)] {
            Raster2D r(SIZE, SIZE);
            draw(r);
            return r;
        });
    };

    icon("icon_coin", [](Raster2D& r) {
        const glm::vec2 c(64, 62);
        Body(r, Raster2DPath().AddCircle(c, 52), Down(10, 114, P::YELLOW_LIGHT, P::GOLD_DARK));
        // The gradient is reversed here, dark above and light below, so the 4 px ring left visible
        // by the next, smaller disc looks like a sunken rim.
        r.FillCircle(c, 40, Down(22, 102, P::GOLD_DARK, P::GOLD));
        r.FillCircle(c, 36, Down(26, 98, P::GOLD, P::YELLOW_LIGHT));
        ArtBrush::FillOutlined(r, Raster2DPath().AddStar(c, 22, 10, 5, -90), Raster2DPaint::Solid(C(P::YELLOW_LIGHT)), 3,
                               C(P::GOLD_DARK));
        ArtBrush::Gloss(r, Raster2DPath().AddCircle(c, 52), {12, 10, 104, 104}, 0.45f);
        Sparkle(r, {100, 24}, 14, C(P::WHITE));
    });

    icon("icon_banana", [](Raster2D& r) {
        Raster2DPath banana;
        // A crescent between two elliptical arcs: the outer one runs left to right through the
        // bottom at y 22 + 80 = 102, the inner one comes back through y 8 + 72 = 80, so the fruit
        // is 22 px thick in the middle.
        banana.ArcTo({64, 22}, {54, 80}, 160, 20).ArcTo({64, 8}, {46, 72}, 30, 150).Close().Normalize();
        Body(r, banana, Down(40, 104, P::YELLOW_LIGHT, P::YELLOW));
        Raster2DPath shade;
        // Follows the same outer ellipse as the fruit but returns through y 16 + 76 = 92, which
        // leaves a shaded strip about 10 px thick along the lower edge.
        shade.ArcTo({64, 22}, {54, 80}, 150, 30).ArcTo({64, 16}, {50, 76}, 30, 150).Close().Normalize();
        r.Fill(shade, C(P::YELLOW_DARK, 0.55f));
        std::vector<glm::vec2> shine;
        for (int i = 0; i <= 12; ++i) {
            // Sweeps from 128 down to 52 degrees, left to right. The lowest point is y 10 + 76 =
            // 86, between the fruit's inner edge at 80 and the shade at 92.
            const float a = (128 - 76 * i / 12.0f) * 3.14159265f / 180.0f;
            shine.push_back(glm::vec2(64, 10) + glm::vec2(std::cos(a) * 48, std::sin(a) * 76));
        }
        r.DrawPolyline(shine, 5, Raster2DPaint::Solid(C(P::WHITE, 0.6f)));
        // Stem at the right tip, dark end at the left one.
        ArtBrush::FillOutlined(r, Raster2DPath().AddRoundedRect({104, 32, 12, 22}, glm::vec4(4)).Rotate({110, 43}, 35),
                               Raster2DPaint::Solid(C(P::BROWN)), 4, C(P::OUTLINE));
        r.FillCircle({17, 50}, 5, Raster2DPaint::Solid(C(P::BROWN_DARK)));
    });

    icon("icon_lock", [](Raster2D& r) {
        // The shackle is one line: up the left leg, over a half circle of radius 26, down the
        // right leg. Its legs end at y 70, below the body's top at y 56, so the body has to be
        // painted afterwards to hide the ends.
        std::vector<glm::vec2> arc{{38, 70}};
        for (int i = 0; i <= 24; ++i) {
            const float a = (180 + 180 * i / 24.0f) * 3.14159265f / 180.0f;
            arc.push_back(glm::vec2(64, 48) + glm::vec2(std::cos(a), std::sin(a)) * 26.0f);
        }
        arc.push_back({90, 70});
        ArtBrush::StrokeOutlined(r, {arc}, 14, Down(18, 70, P::SILVER, P::SILVER_DARK), OUTLINE, C(P::OUTLINE));
        const Raster2DPath body = Raster2DPath().AddRoundedRect({22, 56, 84, 62}, glm::vec4(16));
        Body(r, body, Down(56, 118, P::YELLOW_LIGHT, P::GOLD_DARK));
        ArtBrush::Gloss(r, body, {22, 56, 84, 62}, 0.4f);
        r.Fill(Raster2DPath().AddCircle({64, 80}, 9).AddPolygon({{58, 84}, {70, 84}, {73, 102}, {55, 102}}), C(P::OUTLINE));
    });

    icon("icon_star", [](Raster2D& r) {
        const Raster2DPath star = StarShape({64, 68});
        r.DropShadow(star, {0, 5}, 8, C(0x000000, 0.3f));
        // Body is not used because the star itself is grown by 4 px. The dark copy is grown by 4 +
        // 5 = 9 and the coloured one by 4, which leaves a 5 px outline all round.
        ArtBrush::FillGrown(r, star, 4 + OUTLINE, C(P::OUTLINE));
        ArtBrush::FillGrown(r, star, 4, Down(10, 120, P::YELLOW_LIGHT, P::ORANGE));
        r.Fill(Raster2DPath().AddStar({60, 58}, 30, 14, 5, -90), C(P::WHITE, 0.3f));
        Sparkle(r, {100, 22}, 13, C(P::WHITE));
    });

    icon("icon_star_empty", [](Raster2D& r) {
        const Raster2DPath star = StarShape({64, 68});
        ArtBrush::FillGrown(r, star, 4 + OUTLINE, C(P::OUTLINE, 1));
        ArtBrush::FillGrown(r, star, 4, Down(10, 120, 0x8D97B5, 0x5E6788));
        r.Fill(Raster2DPath().AddStar({64, 72}, 30, 14, 5, -90), C(0x000000, 0.15f));
    });

    icon("icon_hand", [](Raster2D& r) {
        // A gloved hand pointing up with its index finger, leaning a little right.
        Raster2DPath hand;
        hand.AddRoundedRect({46, 6, 26, 72}, glm::vec4(13));          // index finger
        hand.AddRoundedRect({34, 50, 66, 56}, glm::vec4(22));          // palm and knuckles
        hand.AddCircle({78, 56}, 12).AddCircle({92, 62}, 11);          // folded fingers
        // The thumb has its own path so that its -40 degree tilt leaves the finger and palm alone;
        // once appended, it takes the lean of the whole hand.
        Raster2DPath thumb;
        thumb.AddEllipse({32, 78}, {12, 24}).Rotate({32, 78}, -40);
        hand.Append(thumb);
        hand.AddRoundedRect({44, 100, 50, 22}, glm::vec4(7));         // cuff
        // The same 12 degree turn about the icon's centre is repeated for the blue cuff and the
        // finger lines below. Change the lean in all three places or those details slide off the
        // hand.
        hand.Rotate({64, 64}, 12);
        Body(r, hand, Down(6, 122, P::WHITE, 0xE2E8F4));
        // Repeats the cuff rectangle already in the silhouette, to recolour it without a second
        // outline; the two must stay equal.
        Raster2DPath cuff = Raster2DPath().AddRoundedRect({44, 100, 50, 22}, glm::vec4(7));
        cuff.Rotate({64, 64}, 12);
        r.Fill(cuff, Down(100, 122, P::BLUE_LIGHT, P::BLUE));
        Raster2DPath lines;
        lines.AddStroke({{74, 48}, {75, 60}}, 3).AddStroke({{88, 54}, {89, 64}}, 3);
        lines.Rotate({64, 64}, 12);
        r.Fill(lines, C(P::OUTLINE, 0.45f));
    });

    icon("icon_ad", [](Raster2D& r) {
        Raster2DPath camera;
        camera.AddRoundedRect({10, 34, 80, 62}, glm::vec4(16));
        camera.AddPolygon({{84, 56}, {118, 38}, {118, 92}, {84, 74}});
        Body(r, camera, Down(34, 96, P::PURPLE_LIGHT, P::PURPLE_DARK));
        ArtBrush::Gloss(r, Raster2DPath().AddRoundedRect({10, 34, 80, 62}, glm::vec4(16)), {10, 34, 80, 62}, 0.35f);
        ArtBrush::FillGrown(r, Raster2DPath().AddPolygon({{40, 48}, {66, 65}, {40, 82}}), 3, C(P::WHITE));
    });

    icon("icon_music_on", [](Raster2D& r) { MusicNotes(r, P::WHITE, 0xDCE6F5); });
    icon("icon_music_off", [](Raster2D& r) {
        MusicNotes(r, P::GRAY, P::GRAY_DARK);
        Off(r, SLASH);
    });

    // Two arcs of 90 degrees facing right, centred near the speaker's mouth. They are kept as
    // separate lines so that no stroke joins them.
    auto waves = [](Raster2D& r) {
        std::vector<std::vector<glm::vec2>> w;
        for (float radius : {22.0f, 40.0f}) {
            std::vector<glm::vec2> arc;
            for (int i = 0; i <= 16; ++i) {
                const float a = (-45 + 90 * i / 16.0f) * 3.14159265f / 180.0f;
                arc.push_back(glm::vec2(72, 64) + glm::vec2(std::cos(a), std::sin(a)) * radius);
            }
            w.push_back(arc);
        }
        ArtBrush::StrokeOutlined(r, w, 9, Raster2DPaint::Solid(C(P::WHITE)), 4, C(P::OUTLINE), false);
    };
    // `waves` is captured by copy because it is a local of AddIcons and the picture is painted
    // later.
    icon("icon_sound_on", [waves](Raster2D& r) {
        Speaker(r, P::WHITE, 0xDCE6F5);
        waves(r);
    });
    icon("icon_sound_off", [](Raster2D& r) {
        Speaker(r, P::GRAY, P::GRAY_DARK);
        Off(r, CROSS, 11);
    });

    auto shakes = [](Raster2D& r) {
        // The two zigzags mirror each other about x 64 (28 and 100, 20 and 108) and stay outside
        // the phone, which spans x 40 to 88.
        ArtBrush::StrokeOutlined(r, {{{28, 40}, {20, 52}, {28, 64}, {20, 76}, {28, 88}},
                                     {{100, 40}, {108, 52}, {100, 64}, {108, 76}, {100, 88}}},
                                 6, Raster2DPaint::Solid(C(P::WHITE)), 3, C(P::OUTLINE), false);
    };
    icon("icon_vibrate_on", [shakes](Raster2D& r) {
        Phone(r, P::WHITE, 0xDCE6F5);
        shakes(r);
    });
    icon("icon_vibrate_off", [](Raster2D& r) {
        Phone(r, P::GRAY, P::GRAY_DARK);
        Off(r, SLASH);
    });

    icon("icon_settings", [](Raster2D& r) {
        Raster2DPath gear;
        gear.AddCircle({64, 64}, 40);
        for (int i = 0; i < 8; ++i) {
            // Each tooth is made at the top and then turned by a multiple of 45 degrees. It spans
            // 26 to 56 px from the centre, so its root is buried in the 40 px disc and 16 px stick
            // out, clear of the 16 px hub circle.
            Raster2DPath tooth = Raster2DPath().AddRoundedRect({54, 8, 20, 30}, glm::vec4(6, 6, 0, 0));
            tooth.Rotate({64, 64}, 45.0f * i);
            gear.Append(tooth);
        }
        gear.AddCircle({64, 64}, 16, true);
        Body(r, gear, Down(8, 120, P::WHITE, 0xC9D3E6));
    });

    icon("icon_zoo", [](Raster2D& r) {
        // A zoo gate: two posts, a green arch and a sign with a paw.
        Raster2DPath gate;
        gate.AddRoundedRect({16, 52, 20, 66}, glm::vec4(6)).AddRoundedRect({92, 52, 20, 66}, glm::vec4(6));
        gate.AddSector({64, 62}, 52, 34, 180, 360);
        Body(r, gate, Down(10, 118, P::GREEN_LIGHT, P::GREEN_DARK));
        // Paints the posts brown over the green gate, so these rectangles must equal the ones in
        // the silhouette; only the arch stays green.
        ArtBrush::FillOutlined(r, Raster2DPath().AddRoundedRect({16, 52, 20, 66}, glm::vec4(6))
                                      .AddRoundedRect({92, 52, 20, 66}, glm::vec4(6)),
                               Down(52, 118, 0xC47A3F, P::BROWN), 4, C(P::OUTLINE));
        ArtBrush::FillOutlined(r, Raster2DPath().AddRoundedRect({38, 56, 52, 34}, glm::vec4(8)),
                               Down(56, 90, P::CREAM, P::CREAM_DARK), 4, C(P::OUTLINE));
        Raster2DPath paw;
        paw.AddEllipse({64, 78}, {9, 7}).AddCircle({54, 68}, 4).AddCircle({61, 64}, 4).AddCircle({68, 64}, 4).AddCircle({75, 68}, 4);
        r.Fill(paw, C(P::BROWN));
        r.DrawLine({36, 112}, {92, 112}, 6, Raster2DPaint::Solid(C(P::OUTLINE, 0.5f)));
    });

    icon("icon_restart", [](Raster2D& r) {
        std::vector<glm::vec2> arc;
        const glm::vec2 c(64, 66);
        for (int i = 0; i <= 40; ++i) {
            // Sweeps 280 degrees, from -50 to 230, which leaves an 80 degree gap centred on the
            // top for the arrow head.
            const float a = (-50 + 280 * i / 40.0f) * 3.14159265f / 180.0f;
            arc.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * 38.0f);
        }
        // Head at the arc's start, pointing back against the sweep (anticlockwise).
        const float a0 = -50 * 3.14159265f / 180.0f;
        const glm::vec2 tip = c + glm::vec2(std::cos(a0), std::sin(a0)) * 38.0f;
        // Unit vector against the sweep, the direction of falling angle. At -50 degrees it is
        // about (-0.77, -0.64), up and to the left, so the head points into the gap.
        const glm::vec2 tangent(std::sin(a0), -std::cos(a0));
        const glm::vec2 normal(std::cos(a0), std::sin(a0));
        const Raster2DPath head = Raster2DPath().AddPolygon(
            {tip + tangent * 26.0f, tip + normal * 24.0f - tangent * 6.0f, tip - normal * 24.0f - tangent * 6.0f});
        const Raster2DPaint paint = Down(16, 116, P::WHITE, 0xDCE6F5);
        r.DropShadow(Raster2DPath().AddStroke(arc, 18).Append(head), {0, 5}, 8, C(0x000000, 0.3f));
        // Both outlines are painted before both fills; otherwise the head's dark edge would cut
        // across the arc where they join. A stroke widens on both sides, so its outline needs
        // twice OUTLINE.
        r.Fill(Raster2DPath().AddStroke(arc, 18 + OUTLINE * 2), C(P::OUTLINE));
        ArtBrush::FillGrown(r, head, OUTLINE, C(P::OUTLINE));
        r.Fill(Raster2DPath().AddStroke(arc, 18), paint);
        r.Fill(head, paint);
    });

    icon("icon_close", [](Raster2D& r) {
        const Raster2DPath disc = Raster2DPath().AddCircle({64, 62}, 50);
        Body(r, disc, Down(12, 112, P::RED_LIGHT, P::RED_DARK));
        r.StrokeCircle({64, 62}, 44, 5, Raster2DPaint::Solid(C(P::WHITE, 0.9f)));
        r.Fill(Raster2DPath().AddStroke({{46, 44}, {82, 80}}, 15).AddStroke({{82, 44}, {46, 80}}, 15), C(P::WHITE));
        ArtBrush::Gloss(r, disc, {14, 12, 100, 100}, 0.3f);
    });

    icon("icon_boost", [](Raster2D& r) {
        const Raster2DPath bolt = Raster2DPath().AddPolygon({{76, 6}, {26, 72}, {58, 72}, {46, 122}, {102, 50}, {70, 50}, {88, 6}});
        r.DropShadow(bolt, {0, 5}, 8, C(0x000000, 0.3f));
        // Grown as the star is: 3 + 5 = 8 px dark, then 3 px coloured, leaving a 5 px outline.
        ArtBrush::FillGrown(r, bolt, 3 + OUTLINE, C(P::OUTLINE));
        ArtBrush::FillGrown(r, bolt, 3, Down(6, 122, P::YELLOW_LIGHT, P::ORANGE));
        r.Fill(Raster2DPath().AddPolygon({{74, 16}, {40, 64}, {52, 64}}), C(P::WHITE, 0.5f));
    });

    icon("icon_pet", [](Raster2D& r) {
        Raster2DPath paw;
        paw.AddEllipse({62, 84}, {28, 24});
        paw.AddEllipse({30, 56}, {11, 14}).AddEllipse({48, 36}, {11, 15}).AddEllipse({76, 36}, {11, 15})
            .AddEllipse({94, 56}, {11, 14});
        // The glow fades to zero alpha at its own radius, so the disc shows no edge. It has to
        // come before the paw, which would otherwise be tinted.
        r.Fill(Raster2DPath().AddCircle({62, 64}, 58), Raster2DPaint::Radial({62, 64}, 58, C(P::PURPLE_LIGHT, 0.6f),
                                                                             C(P::PURPLE_LIGHT, 0)));
        Body(r, paw, Down(20, 110, P::PURPLE_LIGHT, P::PURPLE));
        Sparkle(r, {104, 18}, 14, C(P::WHITE));
        Sparkle(r, {18, 100}, 9, C(P::YELLOW_LIGHT));
    });

    icon("icon_back", [](Raster2D& r) {
        // Shaft and arrow head go into one call so that they share an outline. The head's ends at
        // y 32 and 96, plus half the 22 px width, give y 21 to 107, which the gradient's 20 to 108
        // just covers.
        ArtBrush::StrokeOutlined(r, {{{98, 64}, {36, 64}}, {{66, 32}, {34, 64}, {66, 96}}}, 22,
                                 Down(20, 108, P::WHITE, 0xDCE6F5), OUTLINE, C(P::OUTLINE));
    });

    icon("icon_check", [](Raster2D& r) {
        const Raster2DPath disc = Raster2DPath().AddCircle({64, 62}, 50);
        Body(r, disc, Down(12, 112, P::GREEN_LIGHT, P::GREEN_DARK));
        r.Fill(Raster2DPath().AddStroke({{38, 64}, {56, 82}, {90, 44}}, 16), C(P::WHITE));
        // Gloss comes last so that it shines over the tick as well as the disc; its box is the
        // disc's bounds, 64 - 50 = 14 and 62 - 50 = 12, 100 px each way.
        ArtBrush::Gloss(r, disc, {14, 12, 100, 100}, 0.3f);
    });
}
