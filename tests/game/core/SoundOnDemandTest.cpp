// The game's sounds are made when they are about to be heard: a headless run with nobody
// listening makes none; a recorded run makes what it plays when it first plays it; with a sound
// device the scene's music and its effects are made in the background after the first frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "../GameTestScene.h"
#include "audio/GameSounds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundSynth.h"
#include "engine/ui/UiControls.h"

namespace {

std::vector<std::string> ReadyClips() {
    std::vector<std::string> ready;
    for (const std::string& name : engine::SoundSynth::Names())
        if (engine::SoundSynth::Get(name)->Ready()) ready.push_back(name);
    return ready;
}

// The start screen up, the start button tapped and a few seconds of the race run.
void BootAndRace(GameTestScene& game) {
    ASSERT_TRUE(game.BootToMain());
    ASSERT_TRUE(game.engine.RunUntil([] { return engine::UiControls::Find("BtnStart") && engine::UiControls::Tap("BtnStart"); }, 40));
    game.engine.RunFor(5);
}

TEST(SoundOnDemand, HeadlessRunWithoutOutputMakesNoClip) {
    engine::SoundSynth::ClearCache();   // clips other tests of this process made are forgotten
    GameTestScene game;
    BootAndRace(game);
    auto& device = game.engine.GetSubsystem<engine::AudioDevice>();
    EXPECT_TRUE(device.IsClipPlaying("music_main"));   // the play state is all there
    EXPECT_GT(device.TotalOneShots(), 0);
    EXPECT_EQ(ReadyClips(), std::vector<std::string>{});
}

TEST(SoundOnDemand, RecordedRunMakesWhatItPlaysWhenItPlaysIt) {
    engine::SoundSynth::ClearCache();
    const std::string path = (std::filesystem::temp_directory_path() / ("wildlane-sound-demand-" + std::to_string(::getpid()) + ".wav")).string();
    {
        GameTestScene game(false);
        auto& device = game.engine.GetSubsystem<engine::AudioDevice>();
        device.RecordTo(path);
        game.engine.Scenes().LoadScene(0);
        BootAndRace(game);
        const auto ready = ReadyClips();
        auto has = [&ready](const std::string& name) { return std::find(ready.begin(), ready.end(), name) != ready.end(); };
        EXPECT_TRUE(has("music_main"));
        EXPECT_TRUE(has("sfx_button"));   // the start button's click
        EXPECT_FALSE(has("music_zoo"));
        EXPECT_FALSE(has("sfx_win"));     // nobody has finished
        EXPECT_LT(ready.size(), engine::SoundSynth::Names().size() / 2) << "only what was played is made";
    }
    std::filesystem::remove(path);
}

TEST(SoundOnDemand, WithASoundDeviceTheScenesClipsAreMadeInTheBackground) {
    engine::SoundSynth::ClearCache();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameTestScene game(false);
    auto& device = game.engine.GetSubsystem<engine::AudioDevice>();
    if (!device.OpenMixer()) GTEST_SKIP() << "SDL audio cannot start on this machine even with the dummy driver";
    game.engine.Scenes().LoadScene(0);
    ASSERT_TRUE(game.BootToMain());
    ASSERT_NE(device.Maker(), nullptr);
    while (!device.Maker()->Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto ready = ReadyClips();
    auto has = [&ready](const std::string& name) { return std::find(ready.begin(), ready.end(), name) != ready.end(); };
    EXPECT_TRUE(has("music_main"));
    for (const std::string& effect : GameSounds::EffectNames()) EXPECT_TRUE(has(effect)) << effect;
    EXPECT_FALSE(has("music_zoo")) << "the zoo's music waits for the zoo";
    device.UseSilent();
}

}  // namespace
