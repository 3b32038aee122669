/*
 * Paints a square gradient tile, lays one UiArt sprite over its centre and saves such pictures as
 * PNG files at fixed sizes. Both writers walk a size table and call Draw for each entry, so an
 * icon is drawn at its own resolution instead of being shrunk from a larger one. Inside Draw,
 * colours stay premultiplied by alpha while they are averaged and blended, and go back to straight
 * alpha only when stored. A bad size throws, while a file problem is returned as false.
 */
#include "art/AppIcon.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "art/ArtContactSheet.h"
#include "art/UiArt.h"
#include "engine/core/Log.h"
#include "engine/render/Raster2D.h"

namespace {

// Bilinear sample of straight RGBA at texel coordinates (x, y), edges clamped.
glm::vec4 Sample(const engine::Texture& t, float x, float y) {
    // Texel centres lie at half coordinates, so 0.5 is taken off first: x = 2.0 gives fx = 1.5, an
    // even mix of texels 1 and 2.
    const float fx = std::clamp(x - 0.5f, 0.0f, static_cast<float>(t.width - 1));
    const float fy = std::clamp(y - 0.5f, 0.0f, static_cast<float>(t.height - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, t.width - 1), y1 = std::min(y0 + 1, t.height - 1);
    const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
    auto at = [&](int px, int py) {
        const uint8_t* p = &t.Pixels()[(static_cast<size_t>(py) * t.width + px) * 4];
        const float a = p[3] / 255.0f;   // premultiplied while blending, so clear texels add no colour
        return glm::vec4(p[0] / 255.0f * a, p[1] / 255.0f * a, p[2] / 255.0f * a, a);
    };
    const glm::vec4 top = at(x0, y0) * (1 - ax) + at(x1, y0) * ax;
    const glm::vec4 bottom = at(x0, y1) * (1 - ax) + at(x1, y1) * ax;
    return top * (1 - ay) + bottom * ay;   // premultiplied
}

}  // namespace

engine::Texture AppIcon::Draw(int size, Shape shape) {
    if (size < 16 || size > 1024) throw std::invalid_argument(fmt::format("icon size {} (expected 16 to 1024 pixels)", size));
    const float s = static_cast<float>(size);
    const bool maskable = shape == Shape::Maskable;
    engine::Raster2D tile(size, size);
    tile.Clear();
    const auto sky = engine::Raster2DPaint::Linear({0, 0}, {0, s}, engine::Raster2D::Rgb(0x7FD6FF), engine::Raster2D::Rgb(0x2E9BE6));
    if (maskable) tile.FillRoundedRect({0, 0, s, s}, 0, sky);
    else tile.FillRoundedRect({s * 0.04f, s * 0.04f, s * 0.92f, s * 0.92f}, s * 0.2f, sky);
    engine::Texture out;
    out.name = fmt::format("wildlane-icon-{}{}", size, maskable ? "-maskable" : "");
    tile.WriteTo(out);

    // The face, scaled into the tile's middle 80 % (the maskable form: 62 %: the face is an oval, whose
    // outline stays inside the kept circle); a supersampled box of bilinear taps keeps the small
    // sizes smooth.
    const auto face = UiArt::Get("splash_animal_1");
    // Without the sprite the plain tile is still a valid result.
    if (!face || !face->texture) return out;
    const engine::Texture& f = *face->texture;
    const float share = maskable ? 0.62f : 0.8f;
    const float box = s * share, left = s * (1 - share) / 2, top = left;
    // The longer side fills the box. At size 48 the box is 38.4 px, so a 384 px face gives 10
    // texels per pixel and the taps stop at 8 by 8; at size 512 the scale is below 1 and one tap
    // is enough.
    const float scale = std::max(f.width, f.height) / box;   // texels per icon pixel
    const int taps = std::clamp(static_cast<int>(std::ceil(scale)), 1, 8);
    // Centres the shorter side of a face that is not square.
    const float offsetX = (box - f.width / scale) / 2, offsetY = (box - f.height / scale) / 2;
    std::vector<uint8_t>& pixels = out.EditPixels();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            glm::vec4 sum(0);
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    const float u = (x + (i + 0.5f) / taps - left - offsetX) * scale;
                    const float v = (y + (j + 0.5f) / taps - top - offsetY) * scale;
                    if (u >= 0 && v >= 0 && u < f.width && v < f.height) sum += Sample(f, u, v);
                }
            // Taps that fell outside the face added nothing but still count in the divisor, which
            // fades its border smoothly into the tile.
            const glm::vec4 src = sum / static_cast<float>(taps * taps);   // premultiplied
            if (src.a <= 0) continue;
            uint8_t* d = &pixels[(static_cast<size_t>(y) * size + x) * 4];
            const float da = d[3] / 255.0f;
            // Source-over blending. The skip above keeps a over 0, so the division below is
            // defined.
            const float a = src.a + da * (1 - src.a);
            for (int c = 0; c < 3; ++c) {
                const float dc = d[c] / 255.0f * da;
                d[c] = static_cast<uint8_t>(std::lround(std::clamp((src[c] + dc * (1 - src.a)) / a, 0.0f, 1.0f) * 255));
            }
            d[3] = static_cast<uint8_t>(std::lround(a * 255));
        }
    return out;
}

// Stops at the first failure; sizes already written stay on disk.
bool AppIcon::WriteHicolor(const std::string& dir) {
    for (int size : SIZES) {
        const std::filesystem::path folder = std::filesystem::path(dir) / fmt::format("{0}x{0}", size) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            engine::Log::Error("icon: cannot create {}: {}", folder.string(), ec.message());
            return false;
        }
        if (!ArtContactSheet::SavePng(Draw(size), (folder / "wildlane.png").string())) return false;
    }
    return true;
}

// Stops at the first failure like WriteHicolor, with all files directly in dir.
bool AppIcon::WriteWeb(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        engine::Log::Error("icon: cannot create {}: {}", dir, ec.message());
        return false;
    }
    for (const WebIcon& icon : WEB_ICONS)
        if (!ArtContactSheet::SavePng(Draw(icon.size, icon.shape), (std::filesystem::path(dir) / icon.file).string())) return false;
    return true;
}
