// End to end: the real binary races level 1 headless with --audio-out; the recording is the whole
// run at 44.1 kHz, no sample reaches full scale, and the race sounds as loud as it did before the
// master bus had a limiter (an RMS of 0.16 to 0.26 was measured through the sound server).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunCommand.h"
#include "engine/audio/WavFile.h"

namespace {

TEST(AudioOut, LevelOneRecordsAClearMixAsLoudAsBefore) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("wildlane-audio-out-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "level1.script";
    std::ofstream(script) << "wait-for startable 60\n"
                             "tap BtnStart\n"
                             "autopilot on\n"
                             "wait-for racing 10\n"
                             "wait-for finished 240\n"
                             "quit\n";
    const fs::path wav = dir / "run.wav";
    int status = 0;
    RunCommand("SDL_AUDIODRIVER=dummy " + std::string(WILDLANE_BINARY) + " play --headless --data-dir " + dir.string() +
                   " --script " + script.string() + " --audio-out " + wav.string() + " 2>&1",
               status);
    ASSERT_EQ(status, 0) << "the scripted run failed; see " << (dir / "wildlane.log");

    const engine::WavData w = engine::ReadWav(wav.string());   // throws if the header was not completed
    ASSERT_EQ(w.sampleRate, 44100);
    ASSERT_EQ(w.channels, 2);
    // The file is the run: as long as the run's clock says it lasted.
    std::ifstream logFile(dir / "wildlane.log");
    const std::string log((std::istreambuf_iterator<char>(logFile)), std::istreambuf_iterator<char>());
    std::smatch stopped;
    ASSERT_TRUE(std::regex_search(log, stopped, std::regex(R"(stopping after ([0-9.]+) s)"))) << log;
    const double seconds = w.Seconds();
    EXPECT_NEAR(seconds, std::stod(stopped[1]), 0.02);
    ASSERT_GT(seconds, 20) << "level 1's race lasts longer than that";

    int atFullScale = 0;
    for (int16_t s : w.samples) atFullScale += (s >= 32767 || s <= -32767);
    EXPECT_EQ(atFullScale, 0);

    // Second by second over the race (the last three quarters of the run: the start screen
    // comes first), and the launch's first second, where the roller's clicks pile up.
    const size_t second = static_cast<size_t>(w.sampleRate) * 2;
    std::vector<double> rms;
    for (size_t at = 0; at + second <= w.samples.size(); at += second) {
        double sum = 0;
        for (size_t i = at; i < at + second; ++i) sum += static_cast<double>(w.samples[i]) * w.samples[i];
        rms.push_back(std::sqrt(sum / static_cast<double>(second)) / 32767.0);
    }
    double raceSum = 0;
    const size_t first = rms.size() / 4;
    for (size_t s = first; s < rms.size(); ++s) {
        EXPECT_GE(rms[s], 0.16) << "second " << s;
        EXPECT_LE(rms[s], 0.30) << "second " << s;
        raceSum += rms[s] * rms[s];
    }
    const double raceRms = std::sqrt(raceSum / static_cast<double>(rms.size() - first));
    EXPECT_GE(raceRms, 0.19);
    EXPECT_LE(raceRms, 0.26);
    EXPECT_GE(rms[0], 0.1) << "the launch is heard";
    fs::remove_all(dir);
}

}  // namespace
