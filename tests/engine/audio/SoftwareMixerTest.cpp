// The mix both outputs share, and the recording of a run: voices sum without clipping and come out
// of the bus under full scale; a mono voice is centred; offsets, loops, pauses and gains hold; a
// recorded run's file is the run's mix frame for frame, on the engine's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoftwareMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"
#include "AudioTestClips.h"

using namespace engine;
using audio_test::ToneClip;

namespace {

constexpr int RATE = 44100;

std::shared_ptr<AudioClip> ConstantClip(const std::string& name, float value, size_t frames, int channels = 1,
                                        bool loopable = false) {
    std::vector<float> samples(frames * static_cast<size_t>(channels), value);
    if (channels == 2)
        for (size_t i = 0; i < frames; ++i) samples[2 * i + 1] = -value;
    return AudioClip::Create(name, RATE, channels, std::move(samples), loopable);
}

std::vector<float> MixRaw(SoftwareMixer& mixer, size_t frames) {
    std::vector<float> out(frames * 2);
    mixer.MixFloat(out.data(), frames, false);
    return out;
}

TEST(SoftwareMixer, VoicesSumPanLoopPauseAndRampTheirGain) {
    SoftwareMixer mixer(RATE);
    auto mono = ConstantClip("mono", 0.25f, 100);
    auto stereo = ConstantClip("stereo", 0.5f, 50, 2, true);
    mixer.Start(1, mixer.TrackFor(mono, 1), 1, 0, false, 1);
    mixer.Start(2, mixer.TrackFor(stereo, 1), 1, 40.0 / RATE, true, 1);   // 40 frames in: 10 left before it wraps
    auto out = MixRaw(mixer, 120);
    const float q = 1.0f / AudioClip::PCM_SCALE;   // one 16-bit step
    EXPECT_NEAR(out[0], 0.75f, q);    // mono on both sides plus the stereo left
    EXPECT_NEAR(out[1], -0.25f, q);   // plus the stereo right
    EXPECT_NEAR(out[2 * 60], 0.75f, q);          // the loop wrapped and goes on
    EXPECT_NEAR(out[2 * 110], 0.5f, q);          // the mono one-shot is over
    EXPECT_FALSE(mixer.Sounding(1));
    EXPECT_TRUE(mixer.Sounding(2));

    mixer.SetPaused(2, true);
    out = MixRaw(mixer, 10);
    EXPECT_EQ(out[0], 0.0f);
    mixer.SetPaused(2, false);
    mixer.SetGain(2, 0.0f);   // a fade: ramps across the block, no step
    out = MixRaw(mixer, 100);
    EXPECT_NEAR(out[0], 0.5f, 0.01f);
    EXPECT_NEAR(out[2 * 50], 0.25f, 0.01f);
    EXPECT_NEAR(out[2 * 99], 0.0f, 0.01f);

    // Started past its end: a one-shot plays nothing, a loop wraps.
    mixer.Start(3, mixer.TrackFor(mono, 1), 1, 1.0, false, 1);
    EXPECT_FALSE(mixer.Sounding(3));
    mixer.Start(4, mixer.TrackFor(stereo, 1), 1, 1.0, true, 1);
    EXPECT_TRUE(mixer.Sounding(4));
}

TEST(SoftwareMixer, ManyLoudVoicesComeOutUnderFullScale) {
    SoftwareMixer mixer(RATE);
    auto tone = ToneClip("tone", 0.5);   // a 441 Hz sine of 0.5
    for (uint64_t id = 1; id <= 13; ++id) mixer.Start(id, mixer.TrackFor(tone, 1), 1, 0, false, 1);   // 6.5x full scale
    std::vector<int16_t> out(RATE / 2 * 2);
    mixer.Mix(out.data(), out.size() / 2);
    int16_t peak = 0;
    for (int16_t s : out) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_LT(peak, 32767);
    EXPECT_GE(peak, static_cast<int16_t>(0.85f * mixer.Bus().Ceiling() * 32767));
}

TEST(SoftwareMixer, PitchAndRateMakeAResampledTrack) {
    SoftwareMixer mixer(48000);
    auto clip = ToneClip("tone", 1.0);
    auto same = mixer.TrackFor(clip, 1);
    EXPECT_EQ(same->frames, 48000u);
    EXPECT_EQ(mixer.TrackFor(clip, 1), same);   // shared, not made again
    EXPECT_EQ(mixer.TrackFor(clip, 2)->frames, 24000u);
    SoftwareMixer native(RATE);
    EXPECT_EQ(native.TrackFor(clip, 1)->data, clip->Pcm().data());   // read in place
}

TEST(RecordedRun, FileIsTheMixOnTheEngineClock) {
    const std::string path = (std::filesystem::temp_directory_path() / ("wildlane-record-" + std::to_string(::getpid()) + ".wav")).string();
    {
        Engine engine;   // headless: a fixed 1/60 s clock
        AudioDevice& device = engine.GetSubsystem<AudioDevice>();
        device.RecordTo(path);
        EXPECT_TRUE(device.Audible());
        auto tone = ToneClip("tone", 0.25);
        AudioSource* source = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        source->PlayOneShot(tone);   // told to the recorder at the end of the first frame
        engine.RunFor(0.5);
        const int frames = Time::FrameCount();
        device.StopRecording();
        const WavData wav = ReadWav(path);   // throws if the header's sizes were left behind
        EXPECT_EQ(wav.sampleRate, RATE);
        EXPECT_EQ(wav.channels, 2);
        const std::vector<int16_t>& samples = wav.samples;
        // 735 frames (1/60 s) per engine frame: file time is run time.
        EXPECT_EQ(samples.size() / 2, static_cast<size_t>(frames) * 735);
        // The tone was played at time 0, but the outputs hear of it at the end of the first
        // frame: from there on the file holds the tone's own samples at the tone's own times (under
        // the ceiling the bus changes nothing), silence before and after.
        const size_t heard = 735;
        for (size_t i = 0; i < heard; ++i) ASSERT_EQ(samples[2 * i], 0) << i;
        for (size_t i = heard; i < tone->Frames(); ++i) {
            ASSERT_EQ(samples[2 * i], tone->Pcm()[i]) << "frame " << i;
            ASSERT_EQ(samples[2 * i + 1], tone->Pcm()[i]) << "frame " << i;
        }
        for (size_t i = tone->Frames(); i < samples.size() / 2; ++i) ASSERT_EQ(samples[2 * i], 0) << i;
    }
    std::filesystem::remove(path);
}

TEST(RecordedRun, UnwritablePathIsRefusedNamingIt) {
    Engine engine;
    AudioDevice& device = engine.GetSubsystem<AudioDevice>();
    try {
        device.RecordTo("/no-such-dir/out.wav");
        FAIL() << "expected an error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/no-such-dir/out.wav"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(device.Audible());
}

}  // namespace
