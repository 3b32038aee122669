// Text through SDL2_ttf and the system's Chinese font: real glyphs (not the missing-glyph box),
// bold, layout and wrapping, the line cache, and a clear error when no font can be found.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/render/TextRenderer.h"

using namespace engine;

namespace {

class TextRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            text = std::make_unique<TextRenderer>();
        } catch (const std::exception& e) {
            GTEST_SKIP() << e.what();
        }
    }
    static int Coverage(const TextImage& image) {
        int n = 0;
        for (size_t i = 3; i < image.texture->Pixels().size(); i += 4) n += image.texture->Pixels()[i] > 128;
        return n;
    }
    static std::vector<uint8_t> Alpha(const TextImage& image) {
        std::vector<uint8_t> a;
        for (size_t i = 3; i < image.texture->Pixels().size(); i += 4) a.push_back(image.texture->Pixels()[i]);
        return a;
    }
    std::unique_ptr<TextRenderer> text;
};

const char* const UNASSIGNED = "\xCD\xB8";   // U+0378, a code point no font draws

}  // namespace

TEST_F(TextRendererTest, ChineseTextRendersRealGlyphs) {
    const TextStyle style{48};
    const TextImage image = text->Render("等级 1", style);
    ASSERT_TRUE(image.texture);
    EXPECT_EQ(image.lineCount, 1);
    EXPECT_EQ(image.size, glm::ivec2(image.texture->width, image.texture->height));
    EXPECT_GT(image.size.x, 48 * 2);
    EXPECT_GE(image.size.y, 48);
    EXPECT_GT(Coverage(image), 300);
    EXPECT_EQ(image.texture->Pixels()[0], 255);   // white: the material colour tints it

    // Each character differs from the missing-glyph rendering and from the other.
    EXPECT_TRUE(text->HasGlyph(U'等', style));
    EXPECT_TRUE(text->HasGlyph(U'级', style));
    EXPECT_FALSE(text->HasGlyph(0x378, style));
    const TextImage tofu = text->Render(UNASSIGNED, style);
    const TextImage deng = text->Render("等", style), ji = text->Render("级", style);
    EXPECT_NE(Alpha(deng), Alpha(tofu));
    EXPECT_NE(Alpha(ji), Alpha(tofu));
    EXPECT_NE(Alpha(deng), Alpha(ji));
    EXPECT_GT(Coverage(deng), Coverage(tofu) + 50);
}

TEST_F(TextRendererTest, BoldIsHeavierAndMeasureMatchesRender) {
    const TextStyle regular{40, false}, bold{40, true};
    const TextImage r = text->Render("已解锁! Level 60", regular);
    const TextImage b = text->Render("已解锁! Level 60", bold);
    EXPECT_GE(b.size.x, r.size.x);
    EXPECT_GT(Coverage(b), Coverage(r) * 11 / 10);
    EXPECT_EQ(text->Measure("已解锁! Level 60", bold), b.size);
}

TEST_F(TextRendererTest, LinesBreakAtNewlinesAndWrapAtTheWidth) {
    const TextStyle style{32};
    const int twoChars = text->Measure("等级", style).x;
    struct Row {
        const char* input;
        int maxWidth;
        std::vector<std::string> lines;
    };
    const std::vector<Row> rows = {
        {"等级\n1", 0, {"等级", "1"}},
        {"等级等级等级", twoChars, {"等级", "等级", "等级"}},   // CJK breaks between any two characters
        {"tap to start", text->Measure("tap to st", style).x, {"tap to", "start"}},   // Latin keeps words whole
        {"abcdefghij", text->Measure("abc", style).x, {"abc", "def", "ghi", "j"}},    // a word longer than the line is cut
        {"", 100, {""}},
    };
    for (const Row& row : rows) EXPECT_EQ(text->Layout(row.input, style, row.maxWidth), row.lines) << row.input;

    const TextImage block = text->Render("等级\n1", TextStyle{32, false, TextAlign::Center});
    EXPECT_EQ(block.lineCount, 2);
    EXPECT_EQ(block.size.y, text->LineHeight(style) + text->Render("1", style).size.y);
    EXPECT_EQ(block.size, text->Measure("等级\n1", style));
}

TEST_F(TextRendererTest, RenderedLinesAreCachedAndBounded) {
    text->cacheCapacity = 3;
    const TextImage first = text->Render("金币 100", TextStyle{30});
    EXPECT_EQ(text->Render("金币 100", TextStyle{30}).texture, first.texture);   // served from the cache
    for (const char* s : {"a", "b", "c", "d"}) text->Render(s, TextStyle{30});
    EXPECT_EQ(text->CachedLines(), 3u);
    EXPECT_NE(text->Render("金币 100", TextStyle{30}).texture, first.texture);   // dropped, made again
}

TEST(TextFontTest, MissingFontNamesEveryPathTried) {
    try {
        TextRenderer::LocateFont("/nonexistent/setting.ttf", "/nonexistent/system.ttc", false);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("/nonexistent/setting.ttf"), std::string::npos) << message;
        EXPECT_NE(message.find("/nonexistent/system.ttc"), std::string::npos) << message;
        EXPECT_NE(message.find("WenQuanYi Micro Hei"), std::string::npos) << message;
    }
    // A configured path that does not exist falls back to the system font.
    EXPECT_EQ(TextRenderer::LocateFont("/nonexistent/setting.ttf"), TextRenderer::LocateFont(""));
}
