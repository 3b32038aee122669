// `--assets DIR` points play, sim and check-content at another asset folder (over
// WILDLANE_ASSETS, which does the same from the environment).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "RunCommand.h"
#include "engine/assets/Resources.h"

namespace fs = std::filesystem;

namespace {

std::string Wildlane(const std::string& args, int& status) {
    return RunCommand(std::string("SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=offscreen ") + WILDLANE_BINARY + " " + args + " 2>&1", status);
}

}  // namespace

TEST(AssetsFolder, CommandsReadTheFolderGivenAndRefuseOneThatIsNotThere) {
    const fs::path copy = fs::temp_directory_path() / ("wildlane_assets_" + std::to_string(::getpid()));
    fs::remove_all(copy);
    fs::copy(engine::Resources::Root(), copy, fs::copy_options::recursive);
    {   // A stray key in the copy's first map: both the check and the races must see it.
        std::ifstream in(copy / "levels" / "Level01.json");
        nlohmann::json level = nlohmann::json::parse(in);
        level["kind"] = "race";
        std::ofstream(copy / "levels" / "Level01.json") << level.dump(1);
    }
    const std::string real = engine::Resources::Root(), dir = copy.string();
    int status = 0;

    std::string out = Wildlane("check-content --assets " + dir, status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("levels/Level01.json: kind: unknown field"), std::string::npos) << out;
    // The flag wins over the environment, in both directions.
    out = Wildlane("check-content --assets " + real, status);
    EXPECT_EQ(status, 0) << out;
    out = RunCommand("WILDLANE_ASSETS=" + real + " " + WILDLANE_BINARY + " check-content --assets " + dir + " 2>&1", status);
    EXPECT_NE(status, 0) << out;
    out = RunCommand("WILDLANE_ASSETS=" + dir + " " + WILDLANE_BINARY + " check-content 2>&1", status);
    EXPECT_NE(out.find("levels/Level01.json: kind: unknown field"), std::string::npos) << out;

    out = Wildlane("sim --levels 1 --assets " + dir, status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("Level01.json): kind: unknown field"), std::string::npos) << out;

    for (const char* command : {"play --headless --max-seconds 0", "sim --levels 1", "check-content"}) {
        out = Wildlane(std::string(command) + " --assets /nonexistent/wildlane-assets", status);
        EXPECT_NE(status, 0) << command;
        EXPECT_NE(out.find("--assets"), std::string::npos) << command << ": " << out;
    }
    fs::remove_all(copy);
}
