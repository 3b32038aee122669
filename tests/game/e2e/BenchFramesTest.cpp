// `play --bench-frames` races a saved level and reports what the frames asked of the GPU. A saved
// level whose launch opens a popup (the rating popup from level 5 on) is benched too: the bench
// closes what opens before it taps the start. The zoo is benched the same way.
#include <filesystem>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "RunCommand.h"

namespace {

double Number(const std::string& out, const std::string& pattern) {
    std::smatch m;
    if (!std::regex_search(out, m, std::regex(pattern))) return -1;
    return std::stod(m[1].str());
}

}  // namespace

TEST(BenchFrames, ASavedLevelIsBenchedWhateverItsLaunchOpensAndTheGpuLoadIsReported) {
    struct Row {
        int level;
        bool zoo;   // --bench-zoo: the zoo's frames (it is open from level 30's saves on)
    };
    for (const Row row : {Row{1, false}, Row{40, false}, Row{30, true}}) {
        const int level = row.level;
        const std::string dir = ::testing::TempDir() + "wildlane-bench-" + std::to_string(level);
        std::filesystem::remove_all(dir);
        int status = 0;
        RunCommand(std::string(WILDLANE_BINARY) + " prefs --data-dir " + dir + " --set CurrentLevel=" + std::to_string(level) + " 2>&1", status);
        ASSERT_EQ(status, 0);
        const std::string out = RunCommand(std::string("SDL_AUDIODRIVER=dummy ") + WILDLANE_BINARY + " play --headless --render --width 180 --height 320 --data-dir " +
                                               dir + " --bench-frames 20" + (row.zoo ? " --bench-zoo" : "") + " 2>&1",
                                           status);
        if (out.find("GL ES") != std::string::npos && status != 0) GTEST_SKIP() << "no GL on this machine: " << out;
        ASSERT_EQ(status, 0) << "level " << level << ": " << out;
        if (row.zoo) {
            EXPECT_NE(out.find(", the zoo\n"), std::string::npos) << out;
            EXPECT_NE(out.find("zoo: 20 frames measured"), std::string::npos) << out;
        } else {
            EXPECT_NE(out.find("level " + std::to_string(level) + " raced by the autopilot"), std::string::npos) << out;
            EXPECT_NE(out.find("race: 20 frames measured"), std::string::npos) << out;
        }
        // The track, the racers and the UI are on screen: thousands of triangles, megabytes of buffers.
        EXPECT_GT(Number(out, R"(triangles mean (\d+))"), 1000) << out;
        EXPECT_GT(Number(out, R"(draw calls mean ([\d.]+))"), 10) << out;
        EXPECT_GT(Number(out, R"(GPU memory +([\d.]+) MB at the end)"), 1.0) << out;
        EXPECT_GT(Number(out, R"(meshes ([\d.]+))"), 0.1) << out;
        std::filesystem::remove_all(dir);
    }
}
