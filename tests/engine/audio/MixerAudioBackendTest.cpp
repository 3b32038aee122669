// The SDL device backend on SDL's dummy driver (no sound card needed): it opens, plays voices in
// its mixer, pauses, stops and closes without errors; and the sample conversion it relies on.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/SoundSynth.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "AudioTestClips.h"

using namespace engine;
using audio_test::ToneClip;

namespace {

// Clips made later by the background maker, as synthesised sounds are: a small family of tones
// registered with SoundSynth for this test program.
std::shared_ptr<AudioClip> MadeLater(const std::string& name) {
    struct Tone { const char* name; double seconds; };
    static const Tone tones[] = {{"mixer_test_loop", 1.8}, {"mixer_test_chime", 2.3}, {"mixer_test_click", 0.16}};
    static const bool registered = [] {
        SoundFamily family{.family = "mixer_test", .namePattern = "mixer_test_*", .channels = 1, .loopable = true};
        for (const Tone& t : tones)
            family.clips.push_back({t.name, static_cast<size_t>(t.seconds * AudioClip::DEFAULT_SAMPLE_RATE + 0.5)});
        family.make = [](int i) { return ToneClip(tones[i].name, tones[i].seconds, true); };
        SoundSynth::Register(std::move(family));
        return true;
    }();
    (void)registered;
    return SoundSynth::Get(name);
}

// The background maker's clips are ready, and the voices waiting for them have started.
void FinishMaking(Engine& engine, AudioDevice& device) {
    engine.Frame();
    while (device.Maker() && !device.Maker()->Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    device.Sync();
}

TEST(MixerAudioBackend, PlaysPausesAndStopsOnTheDummyDriver) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    AudioDevice& device = engine.GetSubsystem<AudioDevice>();
    Log::StartCapture();
    if (!device.OpenMixer()) {
        Log::StopCapture();
        GTEST_SKIP() << "SDL audio cannot start on this machine even with the dummy driver";
    }
    auto& mixer = dynamic_cast<MixerAudioBackend&>(device.Backend());
    EXPECT_GT(mixer.DeviceFrequency(), 0);

    AudioSource* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(MadeLater("mixer_test_loop"));
    music->loop = true;
    music->Play();
    AudioSource* sfx = GameObject::Create("Sfx")->AddComponent<AudioSource>();
    sfx->pitch = 1.5f;   // resampled chunk
    sfx->PlayOneShot(MadeLater("mixer_test_chime"));
    FinishMaking(engine, device);   // the clips are made in the background; their voices start once they are
    EXPECT_EQ(mixer.VoicesInMixer(), 2);
    const uint64_t musicVoice = 1;   // voice ids count from 1 in a new device
    EXPECT_TRUE(mixer.VoiceSounding(musicVoice));

    music->Pause();
    engine.Frame();
    EXPECT_FALSE(mixer.VoiceSounding(musicVoice));
    music->UnPause();
    music->volume = 0.3f;
    engine.Frame();
    EXPECT_TRUE(mixer.VoiceSounding(musicVoice));

    // Many overlapping one-shots all play: nothing is dropped.
    for (int i = 0; i < 40; ++i) sfx->PlayOneShot(MadeLater("mixer_test_click"));
    FinishMaking(engine, device);
    EXPECT_EQ(mixer.VoicesInMixer(), 42);

    music->Stop();
    sfx->Stop();
    engine.Frame();
    EXPECT_EQ(mixer.VoicesInMixer(), 0);
    device.UseSilent();
    EXPECT_EQ(device.BackendName(), "silent");
    const auto lines = Log::StopCapture();   // only the line announcing the open device
    ASSERT_EQ(lines.size(), 1u) << lines.back();
    EXPECT_NE(lines[0].find("SDL mixer open"), std::string::npos) << lines[0];
}

TEST(MixerAudioBackend, VoicesPlayingWhenTheMixerOpensMoveOntoIt) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    AudioDevice& device = engine.GetSubsystem<AudioDevice>();
    AudioSource* music = GameObject::Create("Music")->AddComponent<AudioSource>();
    music->SetClip(ToneClip("loop", 1.0, true));
    music->loop = true;
    music->Play();
    engine.RunFor(0.5);
    if (!device.OpenMixer()) GTEST_SKIP() << "SDL audio cannot start on this machine even with the dummy driver";
    auto& mixer = dynamic_cast<MixerAudioBackend&>(device.Backend());
    EXPECT_EQ(mixer.VoicesInMixer(), 1);
    EXPECT_TRUE(music->IsPlaying());
}

TEST(SoftwareMixer, ResampleConvertsRateAndChannels) {
    const std::vector<float> mono = {0.2f, 0.5f, 1.0f, 0.5f};
    struct Row { int channels; double sourceRate; int targetRate; int targetChannels; bool wrap; std::vector<float> expected; };
    const Row rows[] = {
        {1, 44100, 44100, 2, false, {0.2f, 0.2f, 0.5f, 0.5f, 1, 1, 0.5f, 0.5f}},         // mono to stereo, same rate
        {1, 44100, 88200, 1, false, {0.2f, 0.35f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.25f}},  // twice the rate: the tail fades to 0
        {1, 44100, 88200, 1, true, {0.2f, 0.35f, 0.5f, 0.75f, 1, 0.75f, 0.5f, 0.35f}},   // a loop interpolates back to its start
        {1, 88200, 44100, 1, false, {0.2f, 1}},                                          // half the rate
    };
    for (const Row& row : rows) {
        const auto out = SoftwareMixer::Resample(mono, row.channels, row.sourceRate, row.targetRate,
                                                     row.targetChannels, row.wrap);
        ASSERT_EQ(out.size(), row.expected.size()) << row.targetRate;
        for (size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], row.expected[i], 1e-6) << "sample " << i;
    }
    const std::vector<float> stereo = {1.0f, 0.0f, 0.5f, -0.5f};
    const auto down = SoftwareMixer::Resample(stereo, 2, 44100, 44100, 1, false);
    ASSERT_EQ(down.size(), 2u);
    EXPECT_FLOAT_EQ(down[0], 0.5f);
    EXPECT_FLOAT_EQ(down[1], 0.0f);
}

}  // namespace
