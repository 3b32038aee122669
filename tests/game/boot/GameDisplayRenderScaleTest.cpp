// The --render-scale value: what is accepted and refused, and what each display makes of it (a
// fixed scale, adaptive, or full size offscreen by default).
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "boot/GameBoot.h"
#include "boot/GameDisplay.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

// Tests the value first as text given to ParseRenderScale, then as an option given to GameDisplay.
// Refused text yields false and an error from the parser, but std::invalid_argument from the
// display's constructor. For accepted values, the display supplies the engine's platform and is
// attached to the engine, and the Renderer's Scaling() then shows the result.
TEST(GameDisplayRenderScaleTest, ValuesAreReadOrRefusedNamingThem) {
    struct Case {
        const char* text;
        bool ok;
        float scale;
    };
    const Case cases[] = {{"auto", true, 0.0f}, {"1", true, 1.0f},      {"0.25", true, 0.25f}, {"0.6", true, 0.6f},
                          {"0.2", false, 0},    {"1.5", false, 0},      {"abc", false, 0},     {"0.5x", false, 0},
                          {"", false, 0},       {"nan", false, 0},      {"-1", false, 0}};
    for (const Case& c : cases) {
        float scale = -1;
        std::string error;
        EXPECT_EQ(ParseRenderScale(c.text, &scale, error), c.ok) << c.text;
        if (c.ok) EXPECT_FLOAT_EQ(scale, c.scale) << c.text;
        else EXPECT_NE(error.find(std::string("'") + c.text + "'"), std::string::npos) << error;
    }
    BootOptions bad;
    bad.headless = true;
    bad.renderScale = "2";
    EXPECT_THROW(GameDisplay{bad}, std::invalid_argument);
}

TEST(GameDisplayRenderScaleTest, AnOffscreenRunDrawsAtFullSizeUnlessToldOtherwise) {
    // The final 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    struct Case {
        const char* value;
        bool adaptive;
        float scale;
    };
    // The parser refuses an empty string, but in the options it means no choice was made and gives
    // full size. "auto" also starts at 1.0 and differs only in being adaptive.
    for (const Case c : {Case{"", false, 1.0f}, Case{"0.5", false, 0.5f}, Case{"auto", true, 1.0f}}) {
        BootOptions options;
        options.headless = true;
        options.render = true;
        options.width = 64;
        options.height = 96;
        options.renderScale = c.value;
        std::unique_ptr<GameDisplay> display;
        try {
            display = std::make_unique<GameDisplay>(options);
        } catch (const std::exception& e) {
            // Leaves the whole test, so the remaining cases are not tried either.
            GTEST_SKIP() << "no offscreen GL context: " << e.what();
        }
        engine::EngineConfig config;
        config.headless = true;
        config.platform = display->MakePlatform("");
        // Declared after the display, so it is destroyed first, while the display that made its
        // platform still exists.
        engine::Engine engine(std::move(config));
        display->Attach(engine, "");
        const engine::RenderScale& scaling = engine.GetSubsystem<engine::Renderer>().Scaling();
        EXPECT_EQ(scaling.Adaptive(), c.adaptive) << "'" << c.value << "'";
        EXPECT_FLOAT_EQ(scaling.Scale(), c.scale) << "'" << c.value << "'";
    }
}
