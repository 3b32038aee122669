// The game's icon: the web page's icons in web/ are what the art code draws today (so a change to
// the art and a stale PNG cannot part ways), the tile keeps its corners clear, and the maskable
// form fills its square with sky and keeps the face inside the circle a launcher's mask keeps.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "art/AppIcon.h"

namespace {

const uint8_t* At(const engine::Texture& t, int x, int y) { return &t.Pixels()[(static_cast<size_t>(y) * t.width + x) * 4]; }

}  // namespace

TEST(AppIconTest, TheWebPagesIconsAreWhatTheArtDraws) {
    for (const AppIcon::WebIcon& icon : AppIcon::WEB_ICONS) {
        SCOPED_TRACE(icon.file);
        const std::string path = (std::filesystem::path(WILDLANE_SOURCE_DIR) / "web" / icon.file).string();
        int w = 0, h = 0, channels = 0;
        stbi_uc* read = stbi_load(path.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(read, nullptr) << path << ": " << stbi_failure_reason() << " (write it with wildlane icon --web-dir web)";
        const engine::Texture drawn = AppIcon::Draw(icon.size, icon.shape);
        EXPECT_EQ(w, icon.size);
        EXPECT_EQ(h, icon.size);
        int worst = 0;
        if (w == drawn.width && h == drawn.height)
            for (size_t i = 0; i < drawn.Pixels().size(); ++i) worst = std::max(worst, std::abs(int(read[i]) - int(drawn.Pixels()[i])));
        stbi_image_free(read);
        EXPECT_LE(worst, 2) << path << " is not what AppIcon draws now: wildlane icon --web-dir web";
    }
}

TEST(AppIconTest, TheTileHasClearCornersAndTheMaskableFormKeepsTheFaceInItsCircle) {
    const int size = 192;
    const engine::Texture tile = AppIcon::Draw(size, AppIcon::Shape::Tile);
    const engine::Texture mask = AppIcon::Draw(size, AppIcon::Shape::Maskable);
    for (auto [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}}) {
        EXPECT_EQ(At(tile, x, y)[3], 0) << "tile corner " << x << "," << y;
        EXPECT_EQ(At(mask, x, y)[3], 255) << "maskable corner " << x << "," << y;
    }
    // The sky is blue (blue well above red); the face's browns and creams are not. Every face
    // pixel of the maskable icon lies within the kept circle (radius 40 % of the side).
    int face = 0, outside = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const uint8_t* p = At(mask, x, y);
            ASSERT_EQ(p[3], 255) << x << "," << y << ": the maskable icon has no clear pixel";
            if (p[2] > p[0] + 40) continue;   // sky
            ++face;
            const double r = std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0);
            if (r > 0.4 * size) ++outside;
        }
    EXPECT_GT(face, size * size / 8) << "the face is there";
    EXPECT_EQ(outside, 0) << "face pixels outside the launcher's circle";
}
