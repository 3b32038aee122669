// The window's place survives a restart; a damaged file never stops the window from opening.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/WindowState.h"

using engine::WindowState;

TEST(WindowStateTest, APlaceSavedIsThePlaceLoadedAndABadFileIsNone) {
    // The process id keeps test runs at the same time apart, and the folder is cleared first in
    // case an earlier run with the same id left files behind.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("wildlane-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / WindowState::FILE_NAME).string();
    EXPECT_FALSE(WindowState::Load(path)) << "no file yet";

    WindowState s;
    s.x = 40;
    s.y = -20;   // a second screen left or above the first
    s.width = 600;
    s.height = 1000;
    s.fullscreen = true;
    ASSERT_TRUE(s.Save(path));
    const auto back = WindowState::Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->x, 40);
    EXPECT_EQ(back->y, -20);
    EXPECT_EQ(back->width, 600);
    EXPECT_EQ(back->height, 1000);
    EXPECT_TRUE(back->fullscreen);
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    struct Row { const char* text; const char* logged; };
    // Each text must be refused as a whole and logged with its reason. A negative width is an
    // error although a negative y was accepted above, and 1e9 is refused although its value is
    // whole.
    const Row rows[] = {{"[1, 2]", "not a JSON object"},
                        {"{\"width\": -3}", "width: expected a whole number"},
                        {"{\"x\": 1e9}", "x: expected a whole number"},
                        {"{\"fullscreen\": 1}", "fullscreen: expected true or false"},
                        {"{\"height\": ", "not a JSON object"}};
    engine::Log::StartCapture();
    for (const Row& r : rows) {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before Load reads it.
        std::ofstream(path) << r.text;
        EXPECT_FALSE(WindowState::Load(path)) << r.text;
        EXPECT_TRUE(engine::Log::Contains(r.logged)) << r.text;
    }
    engine::Log::StopCapture();
    std::filesystem::remove_all(dir);
}
