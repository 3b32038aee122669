// Raster2D: coverage accuracy, anti-aliased edges, blending, holes and unions, gradients,
// clipping, shadows and the texture round trip.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Raster2D.h"

using engine::Raster2D;
using engine::Raster2DPaint;
using engine::Raster2DPath;

namespace {

const glm::vec4 WHITE{1, 1, 1, 1};

double TotalAlpha(const Raster2D& r) {
    double sum = 0;
    for (int y = 0; y < r.Height(); ++y)
        for (int x = 0; x < r.Width(); ++x) sum += r.PremultipliedPixel(x, y).a;
    return sum;
}

void ExpectColor(glm::vec4 actual, glm::vec4 expected, float tolerance = 0.01f) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "channel " << i;
}

}  // namespace

TEST(Raster2DCoverage, CircleAreaMatchesWithinTwoPercent) {
    struct Row { glm::vec2 center; float radius; };
    const Row rows[] = {{{32, 32}, 3.3f}, {{32.25f, 31.6f}, 10}, {{64, 64}, 40.7f}, {{50.5f, 60.5f}, 48}};
    for (const Row& row : rows) {
        Raster2D r(128, 128);
        r.FillCircle(row.center, row.radius, Raster2DPaint::Solid(WHITE));
        const double expected = 3.14159265 * row.radius * row.radius;
        EXPECT_NEAR(TotalAlpha(r), expected, expected * 0.02) << "radius " << row.radius;
    }
}

TEST(Raster2DCoverage, EdgePixelsArePartialInsideFullOutsideEmpty) {
    Raster2D r(64, 64);
    r.FillCircle({32, 32}, 20, Raster2DPaint::Solid(WHITE));
    EXPECT_FLOAT_EQ(r.Pixel(32, 32).a, 1.0f);
    EXPECT_FLOAT_EQ(r.Pixel(2, 2).a, 0.0f);
    // Along the 45-degree diagonal the outline crosses pixels part-way.
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        const float a = r.Pixel(x, x).a;
        if (a > 0.02f && a < 0.98f) ++partial;
    }
    EXPECT_GE(partial, 2);

    // A vertical edge at x = 10.5 covers pixel 10 exactly half; a horizontal one at y = 5.25
    // covers row 5 three quarters.
    Raster2D half(20, 20);
    half.Fill(Raster2DPath().AddRect({0, 5.25f, 10.5f, 10}), WHITE);
    EXPECT_NEAR(half.Pixel(10, 8).a, 0.5f, 0.01f);
    EXPECT_NEAR(half.Pixel(4, 5).a, 0.75f, 1.0f / 16);
    EXPECT_FLOAT_EQ(half.Pixel(9, 8).a, 1.0f);
    EXPECT_FLOAT_EQ(half.Pixel(11, 8).a, 0.0f);
}

TEST(Raster2DBlend, SourceOverTable) {
    struct Row { const char* name; glm::vec4 dst; glm::vec4 src; glm::vec4 expected; };
    const Row rows[] = {
        {"opaque over anything", {1, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}},
        {"half blue over opaque red", {1, 0, 0, 1}, {0, 0, 1, 0.5f}, {0.5f, 0, 0.5f, 1}},
        {"half blue over clear keeps its colour", {0, 0, 0, 0}, {0, 0, 1, 0.5f}, {0, 0, 1, 0.5f}},
        {"half blue over half red", {1, 0, 0, 0.5f}, {0, 0, 1, 0.5f}, {1.0f / 3, 0, 2.0f / 3, 0.75f}},
        {"clear over green changes nothing", {0, 1, 0, 1}, {1, 1, 1, 0}, {0, 1, 0, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Raster2D r(4, 4);
        r.Clear(row.dst);
        r.Fill(Raster2DPath().AddRect({0, 0, 4, 4}), row.src);
        ExpectColor(r.Pixel(1, 1), row.expected);
    }
}

TEST(Raster2DShapes, RoundedRectCornersAreTransparentPerCorner) {
    Raster2D r(100, 60);
    // Top-left and bottom-right rounded (radius 20), the other two square.
    r.FillRoundedRect({0, 0, 100, 60}, glm::vec4(20, 0, 20, 0), Raster2DPaint::Solid(WHITE));
    EXPECT_FLOAT_EQ(r.Pixel(0, 0).a, 0.0f);
    EXPECT_FLOAT_EQ(r.Pixel(99, 59).a, 0.0f);
    EXPECT_FLOAT_EQ(r.Pixel(99, 0).a, 1.0f);
    EXPECT_FLOAT_EQ(r.Pixel(0, 59).a, 1.0f);
    EXPECT_FLOAT_EQ(r.Pixel(50, 0).a, 1.0f);   // straight edges reach the border
    // Radii larger than half the short side are clamped: a 100 x 60 rect with radius 500 is a
    // pill whose left and right ends are half-circles of radius 30.
    Raster2D pill(100, 60);
    pill.FillRoundedRect({0, 0, 100, 60}, 500, Raster2DPaint::Solid(WHITE));
    const double expected = 40 * 60 + 3.14159265 * 30 * 30;
    EXPECT_NEAR(TotalAlpha(pill), expected, expected * 0.01);
}

TEST(Raster2DShapes, HolesCutAndStrokesUniteWithoutDoubleBlending) {
    Raster2D ring(100, 100);
    ring.StrokeCircle({50, 50}, 30, 10, Raster2DPaint::Solid(WHITE));
    EXPECT_FLOAT_EQ(ring.Pixel(50, 50).a, 0.0f);
    EXPECT_FLOAT_EQ(ring.Pixel(80, 50).a, 1.0f);
    const double expected = 3.14159265 * (35 * 35 - 25 * 25);
    EXPECT_NEAR(TotalAlpha(ring), expected, expected * 0.02);

    // A half-transparent zig-zag: where segments and round joins overlap, the colour is laid
    // down once, not twice.
    Raster2D line(100, 100);
    line.DrawPolyline({{10, 10}, {90, 50}, {10, 90}}, 12, Raster2DPaint::Solid({1, 0, 0, 0.5f}));
    EXPECT_NEAR(line.Pixel(89, 50).a, 0.5f, 0.01f);
    EXPECT_NEAR(line.Pixel(50, 30).a, 0.5f, 0.01f);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) ASSERT_LE(line.Pixel(x, y).a, 0.5f + 1e-4f) << x << "," << y;

    // A mirrored path keeps its hole.
    Raster2DPath donut;
    donut.AddCircle({30, 30}, 20).AddCircle({30, 30}, 10, true);
    glm::mat3 mirror(1);
    mirror[0][0] = -1;
    mirror[2][0] = 100;   // x -> 100 - x
    donut.Transform(mirror);
    Raster2D mirrored(100, 60);
    mirrored.Fill(donut, WHITE);
    EXPECT_FLOAT_EQ(mirrored.Pixel(70, 30).a, 0.0f);
    EXPECT_FLOAT_EQ(mirrored.Pixel(70, 14).a, 1.0f);
}

TEST(Raster2DPaint, GradientsRunBetweenTheirStops) {
    Raster2D r(101, 10);
    r.Fill(Raster2DPath().AddRect({0, 0, 101, 10}),
           Raster2DPaint::Linear({0.5f, 0}, {100.5f, 0}, {1, 0, 0, 1}, {0, 0, 1, 1}));
    ExpectColor(r.Pixel(0, 5), {1, 0, 0, 1});
    ExpectColor(r.Pixel(50, 5), {0.5f, 0, 0.5f, 1});
    ExpectColor(r.Pixel(100, 5), {0, 0, 1, 1});

    // Fading to a transparent stop keeps the hue (premultiplied interpolation): half way the
    // pixel is half-transparent white, not grey.
    Raster2D fade(101, 10);
    fade.Fill(Raster2DPath().AddRect({0, 0, 101, 10}),
              Raster2DPaint::Linear({0.5f, 0}, {100.5f, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}));
    ExpectColor(fade.Pixel(50, 5), {1, 1, 1, 0.5f});

    Raster2D radial(64, 64);
    radial.Fill(Raster2DPath().AddRect({0, 0, 64, 64}), Raster2DPaint::Radial({32, 32}, 30, WHITE, {0, 0, 0, 1}));
    EXPECT_GT(radial.Pixel(32, 32).r, 0.95f);
    EXPECT_LT(radial.Pixel(32, 62).r, 0.05f);
}

TEST(Raster2DEffects, ClipLimitsDrawingAndShadowSpreadsOffset) {
    Raster2D r(64, 64);
    r.SetClip(Raster2DPath().AddRect({0, 0, 32, 64}));
    r.Fill(Raster2DPath().AddRect({0, 0, 64, 64}), WHITE);
    EXPECT_FLOAT_EQ(r.Pixel(10, 10).a, 1.0f);
    EXPECT_FLOAT_EQ(r.Pixel(40, 10).a, 0.0f);
    r.ResetClip();
    r.Fill(Raster2DPath().AddRect({32, 0, 32, 64}), WHITE);
    EXPECT_FLOAT_EQ(r.Pixel(40, 10).a, 1.0f);

    Raster2D s(100, 100);
    const Raster2DPath square = Raster2DPath().AddRect({30, 30, 30, 30});
    s.DropShadow(square, {10, 10}, 9, {0, 0, 0, 1});
    // The blur keeps the shadow's weight and spreads its edge over several pixels.
    EXPECT_NEAR(TotalAlpha(s), 900, 9);
    EXPECT_NEAR(s.Pixel(55, 55).a, 1.0f, 0.01f);
    EXPECT_GT(s.Pixel(71, 55).a, 0.02f);
    EXPECT_LT(s.Pixel(69, 55).a, 0.98f);
    EXPECT_FLOAT_EQ(s.Pixel(20, 20).a, 0.0f);
}

TEST(Raster2DTexture, RoundTripKeepsStraightAlpha) {
    Raster2D r(8, 8);
    r.Fill(Raster2DPath().AddRect({0, 0, 4, 8}), {0.2f, 0.6f, 1.0f, 0.5f});
    auto texture = r.ToTexture("t");
    ASSERT_EQ(texture->width, 8);
    ASSERT_EQ(texture->Pixels().size(), 8u * 8u * 4u);
    const glm::u8vec4 p = texture->GetPixel(1, 1);
    EXPECT_EQ(p, glm::u8vec4(51, 153, 255, 128));
    EXPECT_EQ(texture->GetPixel(6, 1), glm::u8vec4(0, 0, 0, 0));

    // Drawing on a copy of the texture blends over what it held.
    Raster2D again(*texture);
    again.Fill(Raster2DPath().AddRect({0, 0, 8, 8}), {1, 1, 1, 0.5f});
    // premultiplied: (0.5, 0.5, 0.5, 0.5) + (0.1, 0.3, 0.5, 0.5) * 0.5 = (0.55, 0.65, 0.75, 0.75)
    ExpectColor(again.Pixel(1, 1), {0.55f / 0.75f, 0.65f / 0.75f, 1.0f, 0.75f}, 0.02f);
    const uint32_t version = texture->version;
    again.WriteTo(*texture);
    EXPECT_GT(texture->version, version);
}
