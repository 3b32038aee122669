// Panels, buttons, bars, rows, cards and frames: the nine-sliced backgrounds of the UI.
#include "art/ArtBrush.h"
#include "art/ArtPalette.h"
#include "art/UiArt.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

namespace {

using P = ArtPalette;

glm::vec4 C(uint32_t rgb, float a = 1) { return ArtBrush::C(rgb, a); }

// A flat rounded panel: soft shadow, face, and a light rim inside the edge.
Raster2D Panel(int w, int h, float radius, uint32_t top, uint32_t bottom, float alpha, uint32_t rim, float margin) {
    // The face keeps a full margin free at the sides and bottom but only 0.6 of it on top, so the
    // shadow has more room below. In these rects z is the width and w the height: 192 x 192 with
    // margin 12 gives x 12, y 7.2, width 168, height 172.8.
    Raster2D r(w, h);
    const glm::vec4 rect(margin, margin * 0.6f, w - margin * 2, h - margin * 1.6f);
    const Raster2DPath face = Raster2DPath().AddRoundedRect(rect, glm::vec4(radius));
    r.DropShadow(face, {0, margin * 0.4f}, margin * 0.9f, C(0x000000, 0.3f));
    r.Fill(face, Raster2DPaint::Linear({0, rect.y}, {0, rect.y + rect.w}, C(top, alpha), C(bottom, alpha)));
    const float inset = 5;
    // Two nested outlines, the inner one added with true, leave a 4 px ring between insets 5 and
    // 9. The radius shrinks with the inset, from 44 to 39 and 35, to keep the curves parallel, so
    // it has to stay above 9.
    r.Fill(Raster2DPath()
               .AddRoundedRect({rect.x + inset, rect.y + inset, rect.z - inset * 2, rect.w - inset * 2}, glm::vec4(radius - inset))
               .AddRoundedRect({rect.x + inset + 4, rect.y + inset + 4, rect.z - inset * 2 - 8, rect.w - inset * 2 - 8},
                               glm::vec4(radius - inset - 4), true),
           C(rim, 0.7f));
    return r;
}

}  // namespace

// Registers each picture by name with its pixel size, a function that paints it and, for the
// stretchable ones, four border widths. The painter makes a raster of that same size, so change
// both numbers together. At the sides a border has to cover the margin plus the corner curve:
// panel needs 12 + 44 = 56 and gets 64.
void UiArt::AddPanels() {
    Add("panel", {192, 192}, [] { return Panel(192, 192, 44, P::WHITE, P::CREAM, 1, P::WHITE, 12); }, {64, 64, 64, 64});
    Add("panel_dark", {192, 192}, [] { return Panel(192, 192, 44, 0x2C3D78, P::NAVY, 0.9f, 0x4A5C9E, 12); }, {64, 64, 64, 64});

    // Candy buttons: 240 x 144, face 216 x 108 with a 14 px lip; text sits on the face.
    struct ButtonLook { const char* name; uint32_t light, base, dark; };
    const ButtonLook buttons[] = {
        {"button_green", P::GREEN_LIGHT, P::GREEN, P::GREEN_DARK},
        {"button_blue", P::BLUE_LIGHT, P::BLUE, P::BLUE_DARK},
        {"button_yellow", P::YELLOW_LIGHT, P::YELLOW, P::YELLOW_DARK},
        {"button_red", P::RED_LIGHT, P::RED, P::RED_DARK},
        {"button_purple", P::PURPLE_LIGHT, P::PURPLE, P::PURPLE_DARK},
        {"button_orange", 0xFFB870, P::ORANGE, P::ORANGE_DARK},
        {"button_gray", 0xE4E8F0, P::GRAY, P::GRAY_DARK},
    };
    // Each painter captures b by value. The array is a local, so a reference would dangle if a
    // painter ran after AddPanels returns.
    for (const ButtonLook& b : buttons)
        Add(b.name, {240, 144}, [b] {
            Raster2D r(240, 144);
            ArtBrush::Candy(r, {12, 8, 216, 108}, 40, b.light, b.base, b.dark, 14);
            return r;
        }, {56, 64, 56, 52});

    // Round buttons for icons: 160 x 168, a 132 px disc with a 12 px lip.
    const ButtonLook rounds[] = {
        {"button_round", P::BLUE_LIGHT, P::BLUE, P::BLUE_DARK},
        {"button_round_green", P::GREEN_LIGHT, P::GREEN, P::GREEN_DARK},
        {"button_round_yellow", P::YELLOW_LIGHT, P::YELLOW, P::YELLOW_DARK},
        {"button_round_red", P::RED_LIGHT, P::RED, P::RED_DARK},
    };
    // No border widths go with the discs: a circle has no straight run that could stretch without
    // bending its outline.
    for (const ButtonLook& b : rounds)
        Add(b.name, {160, 168}, [b] {
            Raster2D r(160, 168);
            ArtBrush::CandyDisc(r, {80, 72}, 66, b.light, b.base, b.dark, 12);
            return r;
        });

    // The animal button's background (white, raised) and its selection frame.
    Add("button_animal", {200, 200}, [] {
        Raster2D r(200, 200);
        // frame_select below uses this same rect and radius, so it lies exactly on the button's
        // face; move both together.
        ArtBrush::Candy(r, {12, 8, 176, 164}, 40, P::WHITE, 0xEAF2FF, 0xA9B8D6, 14);
        return r;
    }, {64, 72, 64, 64});
    Add("frame_select", {200, 200}, [] {
        Raster2D f(200, 200);
        const glm::vec4 rect(12, 8, 176, 164);
        // Only a 10 px ring casts this shadow. With no offset and a yellow colour it becomes an
        // even glow along the edge.
        f.DropShadow(Raster2DPath().AddRoundedRect(rect, glm::vec4(40)).AddRoundedRect(
                         {rect.x + 10, rect.y + 10, rect.z - 20, rect.w - 20}, glm::vec4(30), true),
                     {0, 0}, 8, C(P::YELLOW, 0.8f));
        f.StrokeRoundedRect({rect.x + 4, rect.y + 4, rect.z - 8, rect.w - 8}, glm::vec4(36), 10,
                            ArtBrush::Vertical(rect.y, rect.y + rect.w, P::YELLOW_LIGHT, P::ORANGE));
        return f;
    }, {64, 64, 64, 64});

    // Progress bars: 120 x 48 pills, sliced at the round ends.
    Add("progress_bar_bg", {120, 48}, [] {
        Raster2D bg(120, 48);
        // The round ends reach from x 4 to 24, just as far as the 24 px side borders, so only the
        // straight middle stretches.
        const Raster2DPath pill = Raster2DPath().AddRoundedRect({4, 4, 112, 40}, glm::vec4(20));
        bg.Fill(pill, C(P::NAVY_DARK, 0.6f));
        bg.SetClip(pill);
        // A bar above the pill, y -20 to 6, throws its blurred shadow onto the upper edge, which
        // makes the track look hollow. It is wider than the picture so that its own ends don't
        // show, and the clip keeps the blur inside the pill.
        bg.DropShadow(Raster2DPath().AddRect({-10, -20, 140, 26}), {0, 0}, 6, C(0x000000, 0.35f));
        bg.ResetClip();
        bg.StrokeRoundedRect({5, 5, 110, 38}, glm::vec4(19), 2, Raster2DPaint::Solid(C(P::WHITE, 0.25f)));
        return bg;
    }, {24, 20, 24, 20});
    Add("progress_bar_fill", {120, 48}, [] {
        Raster2D fill(120, 48);
        // Sits 2 px inside the track's pill on each side, with the radius down from 20 to 18. Its
        // ends also finish at x 24, so the same borders keep the two lined up when stretched.
        const Raster2DPath inner = Raster2DPath().AddRoundedRect({6, 6, 108, 36}, glm::vec4(18));
        fill.Fill(inner, ArtBrush::Vertical(6, 42, P::GREEN_LIGHT, P::GREEN_DARK));
        ArtBrush::Gloss(fill, inner, {6, 6, 108, 36}, 0.5f);
        return fill;
    }, {24, 20, 24, 20});

    // Ranking rows of the end screen, toasts and a plain tintable rounded square.
    auto rowFace = [] { return Raster2DPath().AddRoundedRect({8, 6, 184, 78}, glm::vec4(39)); };
    Add("rank_row", {200, 96}, [rowFace] {
        Raster2D row(200, 96);
        // Height 78 with radius 39 makes half-circle ends; they finish at x 47, inside the 48 px
        // border.
        const Raster2DPath face = rowFace();
        row.DropShadow(face, {0, 4}, 8, C(0x000000, 0.25f));
        row.Fill(face, ArtBrush::Vertical(6, 84, P::WHITE, 0xE8F0FF));
        return row;
    }, {48, 44, 48, 44});
    Add("rank_row_player", {200, 96}, [rowFace] {
        Raster2D mine(200, 96);
        const Raster2DPath face = rowFace();
        mine.DropShadow(face, {0, 4}, 8, C(0x000000, 0.25f));
        mine.Fill(face, ArtBrush::Vertical(6, 84, P::YELLOW_LIGHT, P::YELLOW));
        mine.StrokeRoundedRect({11, 9, 178, 72}, glm::vec4(36), 3, Raster2DPaint::Solid(C(P::WHITE, 0.8f)));
        return mine;
    }, {48, 44, 48, 44});
    Add("toast_bg", {160, 96}, [] {
        Raster2D toast(160, 96);
        toast.Fill(Raster2DPath().AddRoundedRect({4, 4, 152, 88}, glm::vec4(40)), C(P::NAVY_DARK, 0.85f));
        return toast;
    }, {48, 44, 48, 44});
    Add("rounded_white", {64, 64}, [] {
        Raster2D white(64, 64);
        // Plain white, so a tint comes out as its own colour. The 24 px corners fit the 28 px
        // borders, which leave 8 px in the middle to stretch.
        white.FillRoundedRect({0, 0, 64, 64}, 24, Raster2DPaint::Solid(C(P::WHITE)));
        return white;
    }, {28, 28, 28, 28});

    // Spirit-animal cards: a glowing violet frame around a sky-coloured window.
    auto card = [](uint32_t frameTop, uint32_t frameBottom, uint32_t skyTop, uint32_t skyBottom) {
        // Returns the painter itself, with the four colours copied in, because card's parameters
        // are gone once it returns.
        return [=] {
            Raster2D r(240, 300);
            const glm::vec4 rect(12, 8, 216, 272);
            const Raster2DPath frame = Raster2DPath().AddRoundedRect(rect, glm::vec4(36));
            r.DropShadow(frame, {0, 6}, 12, C(0x000000, 0.3f));
            r.Fill(frame, ArtBrush::Vertical(rect.y, rect.y + rect.w, frameTop, frameBottom));
            const glm::vec4 window(rect.x + 12, rect.y + 12, rect.z - 24, rect.w - 24);
            r.Fill(Raster2DPath().AddRoundedRect(window, glm::vec4(26)),
                   ArtBrush::Vertical(window.y, window.y + window.w, skyTop, skyBottom));
            ArtBrush::Gloss(r, frame, rect, 0.25f);
            return r;
        };
    };
    Add("card_pet", {240, 300}, card(P::PURPLE_LIGHT, P::PURPLE_DARK, 0xE9F6FF, 0xFFF4FB), {72, 72, 72, 72});
    Add("card_pet_locked", {240, 300}, card(0xD5DAE4, P::GRAY_DARK, 0xEEF0F4, 0xDDE1E8), {72, 72, 72, 72});

    // Attention badge and the zoo joystick.
    Add("badge_dot", {48, 48}, [] {
        Raster2D dot(48, 48);
        dot.DropShadow(Raster2DPath().AddCircle({24, 24}, 20), {0, 2}, 4, C(0x000000, 0.3f));
        dot.FillCircle({24, 24}, 20, Raster2DPaint::Solid(C(P::WHITE)));
        dot.FillCircle({24, 24}, 15, ArtBrush::Vertical(9, 39, P::RED_LIGHT, P::RED));
        return dot;
    });
    Add("joystick_bg", {256, 256}, [] {
        Raster2D base(256, 256);
        base.FillCircle({128, 128}, 120, Raster2DPaint::Radial({128, 128}, 120, C(P::WHITE, 0.05f), C(P::WHITE, 0.3f)));
        base.StrokeCircle({128, 128}, 116, 8, Raster2DPaint::Solid(C(P::WHITE, 0.7f)));
        return base;
    });
    Add("joystick_knob", {128, 128}, [] {
        Raster2D knob(128, 128);
        knob.DropShadow(Raster2DPath().AddCircle({64, 62}, 50), {0, 4}, 8, C(0x000000, 0.35f));
        // The light spot is 10 px left of and 14 px above the knob's centre, which makes the flat
        // disc look round.
        knob.FillCircle({64, 62}, 50, Raster2DPaint::Radial({54, 48}, 64, C(P::WHITE), C(0xD8E4F5)));
        return knob;
    });
}
