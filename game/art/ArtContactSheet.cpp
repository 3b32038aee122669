// Shelf-packs the sprites onto a checkerboard and writes PNG files through stb_image_write.
#include "art/ArtContactSheet.h"

#include <algorithm>
#include <vector>

#include <stb/stb_image_write.h>

#include "art/FlagArt.h"
#include "art/UiArt.h"
#include "engine/core/Log.h"
#include "engine/render/Raster2D.h"

namespace {

constexpr int GAP = 12;   // px between pictures

// A sprite and the top-left corner it gets on the sheet, in pixels.
struct Placed {
    std::shared_ptr<engine::Sprite> sprite;
    int x = 0, y = 0;
};

}  // namespace

// Works in two passes, because the sheet's size is known only once every sprite has a place: first
// the positions are worked out row by row, then the sheet is created and the sprites are blended
// in.
std::shared_ptr<engine::Texture> ArtContactSheet::Build(int maxWidth) {
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    for (const std::string& name : UiArt::Names()) sprites.push_back(UiArt::Get(name));
    for (const char* code : FlagArt::CODES) sprites.push_back(FlagArt::DrawCountry(code));

    std::vector<Placed> placed;
    int x = GAP, y = GAP, rowHeight = 0, width = 0;
    for (const auto& s : sprites) {
        const int w = s->texture->width, h = s->texture->height;
        // Starts a new row when the sprite and its right gap no longer fit. With maxWidth 200, a
        // second 100 px sprite would need 124 + 100 + 12 = 236, so it wraps. The x > GAP test lets
        // a sprite too wide for any row stay at the start of one, and the sheet then grows past
        // maxWidth.
        if (x + w + GAP > maxWidth && x > GAP) {
            x = GAP;
            y += rowHeight + GAP;
            rowHeight = 0;
        }
        placed.push_back({s, x, y});
        x += w + GAP;
        rowHeight = std::max(rowHeight, h);
        // x already includes the gap after the sprite, so this is the full sheet width with its
        // right margin.
        width = std::max(width, x);
    }
    const int height = y + rowHeight + GAP;

    auto sheet = engine::Texture::Create("contact_sheet", width, height);
    for (int py = 0; py < height; ++py)
        for (int px = 0; px < width; ++px) {
            const uint8_t v = ((px / 16 + py / 16) % 2) ? 0x9A : 0xB4;
            sheet->SetPixel(px, py, {v, v, v, 255});
        }
    for (const Placed& p : placed) {
        const engine::Texture& t = *p.sprite->texture;
        for (int sy = 0; sy < t.height; ++sy)
            for (int sx = 0; sx < t.width; ++sx) {
                const glm::u8vec4 s = t.GetPixel(sx, sy);
                const glm::u8vec4 d = sheet->GetPixel(p.x + sx, p.y + sy);
                const int a = s.a;
                // Straight-alpha blend in integers; the 127 rounds to nearest. With a = 128,
                // source 255 over a 180 square gives 218.
                auto mix = [a](int src, int dst) { return static_cast<uint8_t>((src * a + dst * (255 - a) + 127) / 255); };
                sheet->SetPixel(p.x + sx, p.y + sy, {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), 255});
            }
    }
    return sheet;
}

bool ArtContactSheet::SavePng(const engine::Texture& texture, const std::string& path) {
    const std::vector<uint8_t>& pixels = texture.Pixels();
    // The buffer must hold four bytes for every pixel, since the PNG writer reads that many
    // without knowing the vector's size. The cast comes first so the product is computed in size_t
    // and not in int.
    if (texture.width <= 0 || texture.height <= 0 || pixels.size() < static_cast<size_t>(texture.width) * texture.height * 4) {
        engine::Log::Error("ArtContactSheet: texture \"{}\" has no pixels to write to {}", texture.name, path);
        return false;
    }
    // The last argument is the row stride: rows are packed with no padding. The target folder must
    // already exist, which is why WriteHicolor creates it first.
    if (!stbi_write_png(path.c_str(), texture.width, texture.height, 4, pixels.data(), texture.width * 4)) {
        engine::Log::Error("ArtContactSheet: cannot write PNG file {}", path);
        return false;
    }
    return true;
}
