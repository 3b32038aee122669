// The drawn UI sprites: every one exists, has visible pixels, and keeps its nine-slice
// borders inside its size; lookups of unknown names fail loudly but safely.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "art/ArtRegistry.h"
#include "art/UiArt.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace {

// A pixel counts as visible when its alpha is above 16 of 255, so faint edge pixels don't help a
// nearly empty picture pass. The bytes are RGBA, hence the start at 3 and the step of 4.
int VisiblePixels(const engine::Texture& t) {
    int n = 0;
    for (size_t i = 3; i < t.Pixels().size(); i += 4) n += t.Pixels()[i] > 16;
    return n;
}

}  // namespace

// The hand-written list catches a sprite that was dropped or renamed. The loop over Names() then
// checks whatever is registered, so a new sprite is covered without being added here.
TEST(UiArtRegistry, EveryNamedSpriteIsDrawnWithBordersInside) {
    const char* required[] = {
        "panel", "panel_dark", "button_green", "button_blue", "button_yellow", "button_red", "button_round",
        "icon_coin", "icon_banana", "icon_lock", "icon_star", "icon_star_empty", "icon_hand", "icon_ad",
        "icon_music_on", "icon_music_off", "icon_sound_on", "icon_sound_off", "icon_vibrate_on", "icon_vibrate_off",
        "icon_settings", "icon_zoo", "icon_restart", "icon_close", "icon_boost", "icon_pet", "medal_1", "medal_2",
        "medal_3", "wheel", "needle", "progress_bar_bg", "progress_bar_fill", "splash_bg_1", "splash_bg_2",
        "splash_bg_3", "logo", "gift_box"};
    for (const char* name : required) EXPECT_TRUE(UiArt::Has(name)) << name;

    for (const std::string& name : UiArt::Names()) {
        SCOPED_TRACE(name);
        const auto sprite = UiArt::Get(name);
        ASSERT_NE(sprite, nullptr);
        ASSERT_NE(sprite->texture, nullptr);
        const engine::Texture& t = *sprite->texture;
        EXPECT_EQ(sprite->name, name);
        EXPECT_EQ(sprite->size, glm::vec2(t.width, t.height));
        ASSERT_EQ(t.Pixels().size(), static_cast<size_t>(t.width) * t.height * 4);
        // At least a twentieth of the area must be visible: for a 240 x 144 button that is more
        // than 1728 pixels.
        EXPECT_GT(VisiblePixels(t), t.width * t.height / 20) << "mostly transparent";
        // border = (left, bottom, right, top): the stretchable middle must keep some size.
        const glm::vec4 b = sprite->border;
        EXPECT_GE(std::min({b.x, b.y, b.z, b.w}), 0.0f);
        // Strictly less, so a stretchable cell remains in both directions. The green button's
        // borders (56, 64, 56, 52) take 112 of 240 across and 116 of 144 up, leaving 128 x 28.
        EXPECT_LT(b.x + b.z, t.width);
        EXPECT_LT(b.y + b.w, t.height);
    }
    // Sliced backgrounds must be sliced; buttons stay at least 120 px wide at 1080.
    for (const char* name : {"panel", "panel_dark", "button_green", "progress_bar_bg", "progress_bar_fill"})
        EXPECT_GT(UiArt::Get(name)->border.x, 0.0f) << name;
    EXPECT_GE(UiArt::Get("button_green")->size.x, 120.0f);
    EXPECT_GE(UiArt::Get("button_round")->size.x, 120.0f);
}

TEST(UiArtRegistry, SpritesAreSharedAndUnknownNamesAreReported) {
    // Compares the pointers: both lookups must return the same sprite, not two equal copies.
    EXPECT_EQ(UiArt::Get("icon_coin"), UiArt::Get("icon_coin"));
    // Capture has to be on before the failing lookup, or its message is missed. The name is
    // searched for with its quotes, so the message must keep them.
    engine::Log::StartCapture();
    EXPECT_EQ(UiArt::Get("icon_unicorn"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("\"icon_unicorn\""));
    engine::Log::StopCapture();
}

TEST(UiArtRegistry, PanelCornersAreTransparentAndTheMiddleIsSolid) {
    const engine::Texture& t = *UiArt::Get("panel")->texture;
    EXPECT_EQ(t.GetPixel(0, 0).a, 0);
    EXPECT_EQ(t.GetPixel(t.width - 1, 0).a, 0);
    EXPECT_EQ(t.GetPixel(t.width / 2, t.height / 2).a, 255);
}

TEST(UiArtWheel, ZonesRunLeftToRight) {
    struct Row { float degrees; int zone; };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Seven equal zones share 180 degrees, about 25.71 each, so 25.7 and 25.8 fall on either side
    // of the first edge, and 154.2 and 154.4 on either side of the last (154.29). Exactly 180
    // would divide to 7 and must stay in zone 6; angles out of range go to the nearest end, and
    // NaN to zone 0.
    const Row rows[] = {{0, 0}, {25.7f, 0}, {25.8f, 1}, {90, 3}, {154.2f, 5}, {154.4f, 6}, {180, 6}, {-10, 0}, {200, 6}, {nan, 0}};
    for (const Row& row : rows) EXPECT_EQ(UiArt::WheelZoneAt(row.degrees), row.zone) << row.degrees;
    EXPECT_EQ(UiArt::WHEEL_MULTIPLIERS[static_cast<size_t>(UiArt::WheelZoneAt(90))], 5);
}

TEST(UiArtRegistry, SpritesAreLoadableByPath) {
    ArtRegistry::RegisterResources();
    const auto loaded = engine::Resources::Load<engine::Sprite>("UI/icon_coin");
    EXPECT_EQ(loaded.get(), UiArt::Get("icon_coin").get());
    EXPECT_TRUE(engine::Resources::Has<engine::Sprite>("UI/wheel"));
    EXPECT_FALSE(engine::Resources::Has<engine::Sprite>("UI/icon_unicorn"));
}

// The selection frame is drawn without its middle cell (Image::fillCenter), so that cell must be
// clear: anything there would go missing on screen.
TEST(UiArtRegistry, TheSelectionFrameIsClearInItsMiddleCell) {
    const auto sprite = UiArt::Get("frame_select");
    const engine::Texture& t = *sprite->texture;
    const glm::vec4 b = sprite->border;   // left, bottom, right, top
    // Rows run from the top, so the loop begins below the top border (b.w) and ends above the
    // bottom one (b.y).
    for (int y = static_cast<int>(b.w); y < t.height - static_cast<int>(b.y); ++y)
        for (int x = static_cast<int>(b.x); x < t.width - static_cast<int>(b.z); ++x)
            ASSERT_EQ(t.GetPixel(x, y).a, 0) << x << ", " << y;
}
