// Flags: every built-in country draws at 96 x 64 with its colours showing, JSON descriptions
// read and draw, and bad descriptions fail with a message naming the field and value.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "art/FlagArt.h"
#include "engine/core/Log.h"

namespace {

// True when some pixel is within `tolerance` (0..255 per channel) of `color`.
bool HasColor(const engine::Texture& t, glm::vec4 color, int tolerance = 40) {
    // Converting to integers cuts the fraction off, so 0.5 is added to round: 0.5 * 255 + 0.5
    // gives 128.
    const glm::ivec3 want(glm::vec3(color) * 255.0f + 0.5f);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const glm::u8vec4 p = t.GetPixel(x, y);
            // Nearly opaque pixels alone count, so a faint edge cannot pass for the colour. The
            // byte channels widen to int before subtracting, so differences may go negative.
            if (p.a > 200 && std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
                std::abs(p.b - want.b) <= tolerance)
                return true;
        }
    return false;
}

// Only for valid colour literals: the parsed result is dereferenced without a check.
glm::vec4 Hex(const char* text) { return *FlagDescription::ParseColor(text); }

}  // namespace

TEST(FlagArtCountries, EveryCountryDrawsItsColours) {
    for (const char* code : FlagArt::CODES) {
        SCOPED_TRACE(code);
        // The description serves as the expected value: the colours it lists must turn up in the
        // drawn picture.
        const auto flag = FlagArt::Fallback(code);
        ASSERT_TRUE(flag.has_value());
        const auto sprite = FlagArt::DrawCountry(code);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, std::string("flag_") + code);
        const engine::Texture& t = *sprite->texture;
        EXPECT_EQ(t.width, FlagArt::WIDTH);
        EXPECT_EQ(t.height, FlagArt::HEIGHT);
        for (const glm::vec4& c : flag->colors) EXPECT_TRUE(HasColor(t, c));
        if (flag->canton) {
            EXPECT_TRUE(HasColor(t, flag->canton->color));
        }
        // Only the first emblem is looked for; later ones are not checked here.
        if (!flag->emblems.empty()) {
            EXPECT_TRUE(HasColor(t, flag->emblems.front().color));
        }
    }
}

TEST(FlagArtCountries, LayoutsReadAtTheirKeyPoints) {
    struct Row { const char* code; int x, y; const char* color; };
    // Points are pixels of the 96 x 64 picture with y running down, so IDN is red at y = 12 and
    // white at y = 52. For JPN, (48, 32) is the middle of the disc and (8, 8) is the field.
    const Row rows[] = {
        {"JPN", 48, 32, "#BC002D"}, {"JPN", 8, 8, "#FFFFFF"},  {"FRA", 12, 32, "#0055A4"}, {"FRA", 84, 32, "#EF4135"},
        {"GER", 48, 8, "#000000"},  {"GER", 48, 56, "#FFCE00"}, {"IDN", 48, 12, "#CE1126"}, {"IDN", 48, 52, "#FFFFFF"},
        {"ENG", 48, 32, "#CE1124"}, {"ENG", 12, 12, "#FFFFFF"}, {"USA", 10, 46, "#FFFFFF"}, {"ISL", 34, 32, "#DC1E35"},
        {"VIE", 48, 31, "#FFFF00"}, {"CHN", 80, 50, "#EE1C25"}, {"CAN", 8, 32, "#D80621"}, {"RUS", 48, 32, "#0039A6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " at " + std::to_string(row.x) + "," + std::to_string(row.y));
        // The sprite is a temporary that lasts to the end of this statement, which is enough
        // because the pixel is copied out. Keeping a reference to the texture would need the
        // sprite held in a variable.
        const glm::u8vec4 p = FlagArt::DrawCountry(row.code)->texture->GetPixel(row.x, row.y);
        const glm::ivec3 want(glm::vec3(Hex(row.color)) * 255.0f + 0.5f);
        // The sheen shifts colours a little; the hue must still be the flag's.
        EXPECT_NEAR(p.r, want.r, 48);
        EXPECT_NEAR(p.g, want.g, 48);
        EXPECT_NEAR(p.b, want.b, 48);
    }
}

TEST(FlagArtCountries, UnknownCodeIsReportedAndDrawsNothing) {
    EXPECT_FALSE(FlagArt::Fallback("ATL").has_value());
    // Capture has to start before the draw call, or the message would be missed.
    engine::Log::StartCapture();
    EXPECT_EQ(FlagArt::DrawCountry("ATL"), nullptr);
    EXPECT_TRUE(engine::Log::Contains("\"ATL\""));
    engine::Log::StopCapture();
}

TEST(FlagArtJson, DescriptionReadsAndDraws) {
    const auto json = nlohmann::json::parse(R"({
        "stripes": "vertical", "colors": ["#0000FF", "#FFFFFF", "#FF0000"], "weights": [1, 2, 1],
        "canton": {"color": "#00FF00", "width": 0.25, "height": 0.5},
        "emblems": [{"shape": "star", "color": "#FFFF00", "x": 0.5, "y": 0.5, "size": 0.5, "points": 6},
                    {"shape": "crescent", "color": "#000000", "x": 0.8, "y": 0.8, "size": 0.3, "rotation": 180}]
    })");
    // The second argument names the source of the description and is what error messages quote.
    const FlagDescription d = FlagDescription::FromJson(json, "BotData/TST");
    // The fatal size checks come before the indexing, so a short list stops the test instead of
    // being read past its end.
    ASSERT_EQ(d.colors.size(), 3u);
    EXPECT_EQ(d.stripes, FlagStripes::Vertical);
    ASSERT_EQ(d.emblems.size(), 2u);
    EXPECT_EQ(d.emblems[0].shape, FlagShape::Star);
    EXPECT_EQ(d.emblems[0].points, 6);
    EXPECT_EQ(d.emblems[1].shape, FlagShape::Crescent);
    ASSERT_TRUE(d.canton.has_value());

    // An explicit size overrides the default one. The weights 1, 2, 1 split 120 pixels into 30, 60
    // and 30, so white covers x from 30 to 90 and red starts at 90.
    const auto sprite = FlagArt::Draw(d, 120, 80);
    const engine::Texture& t = *sprite->texture;
    EXPECT_EQ(t.width, 120);
    // Weighted stripes: the white one spans the middle half.
    EXPECT_GT(t.GetPixel(40, 70).r, 200);
    EXPECT_GT(t.GetPixel(40, 70).b, 200);
    EXPECT_GT(t.GetPixel(105, 20).r, 200);
    // Red is high in the white stripe too; the low green is what tells the red stripe apart.
    EXPECT_LT(t.GetPixel(105, 20).g, 60);
    EXPECT_TRUE(HasColor(t, Hex("#00FF00")));
    EXPECT_TRUE(HasColor(t, Hex("#FFFF00")));
    EXPECT_TRUE(HasColor(t, Hex("#000000")));
}

TEST(FlagArtJson, BadDescriptionsNameTheFieldAndValue) {
    struct Row { const char* json; const char* fragment; };
    // Indices in the fragments count from zero, so "red", the second colour, is reported as
    // colors[1]. A weights list must match the colours in length, and a weight of 0 is refused.
    const Row rows[] = {
        {R"({"colors": []})", "colors"},
        {R"({"stripes": "diagonal", "colors": ["#FFFFFF"]})", "\"diagonal\""},
        {R"({"colors": ["#FFFFFF", "red"]})", "colors[1]: \"red\""},
        {R"({"colors": ["#FFFFFF"], "weights": [1, 2]})", "weights"},
        {R"({"colors": ["#FFFFFF"], "weights": [0]})", "weights[0]"},
        {R"({"colors": ["#FFFFFF"], "emblems": [{"shape": "dragon", "color": "#000000"}]})", "emblems[0].shape: \"dragon\""},
        {R"({"colors": ["#FFFFFF"], "emblems": [{"shape": "star"}]})", "emblems[0].color"},
        {R"({"colors": ["#FFFFFF"], "emblems": [{"shape": "star", "color": "#000000", "size": "big"}]})", "emblems[0].size"},
        {R"([1, 2])", "flag"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        try {
            FlagDescription::FromJson(nlohmann::json::parse(row.json), "BotData/TST");
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // rows still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            // Only std::runtime_error gets here. The JSON library's own exceptions derive from
            // std::exception directly, so one escaping from FromJson would fail the test instead
            // of passing as a good message.
            const std::string message = e.what();
            EXPECT_NE(message.find("BotData/TST"), std::string::npos) << message;
            EXPECT_NE(message.find(row.fragment), std::string::npos) << message;
        }
    }
}

TEST(FlagArtJson, EveryBotDataFlagDraws) {
    // The path is built from the source directory, so the test does not depend on the directory it
    // is run from.
    const std::filesystem::path dir = std::filesystem::path(WILDLANE_SOURCE_DIR) / "assets" / "botdata";
    for (const char* code : FlagArt::CODES) {
        SCOPED_TRACE(code);
        std::ifstream in(dir / (std::string(code) + ".json"));
        // Being fatal, this ends the test at the first file that cannot be opened; later countries
        // are then not tried.
        ASSERT_TRUE(in.good()) << "missing bot data for " << code;
        const auto file = nlohmann::json::parse(in);
        ASSERT_TRUE(file.contains("_flag"));
        FlagDescription flag = FlagDescription::FromJson(file["_flag"], std::string("BotData/") + code);
        // The code is taken from the file name and set after reading.
        flag.code = code;
        const auto sprite = FlagArt::Draw(flag);
        const engine::Texture& t = *sprite->texture;
        EXPECT_EQ(t.height, FlagArt::HEIGHT);
        // Height is fixed and width follows the aspect: at a height of 64, an aspect of 1.5 gives
        // 96 pixels and 2 gives 128.
        EXPECT_EQ(t.width, static_cast<int>(std::lround(FlagArt::HEIGHT * flag.aspect)));
        for (const glm::vec4& c : flag.colors) EXPECT_TRUE(HasColor(t, c));
        for (const FlagEmblem& e : flag.emblems) {
            // An emblem below a fifth in both size and width need not show a pixel of its colour.
            if (e.size >= 0.2f || e.width >= 0.2f) {
                EXPECT_TRUE(HasColor(t, e.color)) << "emblem colour";
            }
        }
    }
}

TEST(FlagArtJson, BotDataShapesReadAsDescribed) {
    const auto json = nlohmann::json::parse(R"({"aspect": 2, "stripes": "horizontal", "colors": ["#FFFFFF"],
        "emblems": [{"shape": "rect", "color": "#000080", "x": 0.25, "y": 0.25, "w": 0.5, "h": 0.5},
                    {"shape": "ring", "color": "#000080", "x": 0.5, "y": 0.5, "size": 0.4, "thickness": 0.05},
                    {"shape": "crescent", "color": "#FFCC00", "x": 0.2, "y": 0.3, "size": 0.4, "cut": "#000080", "offset": 0.15},
                    {"shape": "polygon", "color": "#FF0000", "x": 0.8, "y": 0.5, "size": 0.5, "points": [[0, -0.5], [0.5, 0.5], [-0.5, 0.5]]},
                    {"shape": "star", "color": "#FFFFFF", "x": 0.1, "y": 0.1, "size": 0.05, "repeat": [2, 3, 0.1, 0.2]}]})");
    const FlagDescription d = FlagDescription::FromJson(json, "BotData/TST");
    EXPECT_FLOAT_EQ(d.aspect, 2.0f);
    // Four single emblems, plus one star repeated in 2 rows of 3, which is stored as six separate
    // emblems.
    ASSERT_EQ(d.emblems.size(), 4u + 6u);
    EXPECT_FLOAT_EQ(d.emblems[0].width, 0.5f);
    // The ring is kept as a share of the emblem's size: 0.05 / 0.4 = 0.125.
    EXPECT_FLOAT_EQ(d.emblems[1].ring, 0.125f);
    EXPECT_FLOAT_EQ(d.emblems[2].inner, 0.8f);
    // For a polygon "points" lists the corners, while for a star the same key is a count.
    EXPECT_EQ(d.emblems[3].polygon.size(), 3u);
    // The last star is two columns of 0.1 and one row of 0.2 away from (0.1, 0.1), so repeat reads
    // as rows, columns, x step, y step.
    EXPECT_FLOAT_EQ(d.emblems.back().x, 0.3f);
    EXPECT_FLOAT_EQ(d.emblems.back().y, 0.3f);
    const auto sprite = FlagArt::Draw(d);   // keep the sprite (and its texture) alive while reading
    const engine::Texture& t = *sprite->texture;
    EXPECT_EQ(t.width, 128);
    EXPECT_GT(t.GetPixel(102, 40).r, 200);   // inside the triangle
    EXPECT_LT(t.GetPixel(102, 40).g, 60);
    EXPECT_GT(t.GetPixel(64, 32).g, 200);    // the ring's middle shows the white field
}
