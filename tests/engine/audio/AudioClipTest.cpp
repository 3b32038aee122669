// A clip holds 16-bit PCM: float samples are clamped to [-1, 1] and rounded to the nearest step,
// read back as floats within half a step, written to WAV unchanged; bad data is refused by name.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavFile.h"

using engine::AudioClip;

TEST(AudioClip, FloatSamplesAreHeldAsRounded16BitSteps) {
    // The expected steps are the sample times 32767, rounded: 0.5 gives 16383.5 and so 16384,
    // 1.4e-5 gives about 0.46 and so 0, 1.6e-5 gives about 0.52 and so 1. Full scale is symmetric,
    // so -1 lands on -32767 and -32768 does not appear.
    struct Row { float in; int16_t pcm; };
    const Row rows[] = {{0.0f, 0}, {0.5f, 16384}, {-0.5f, -16384}, {1.0f, 32767}, {-1.0f, -32767},
                        {1.7f, 32767}, {-3.0f, -32767}, {1.4e-5f, 0}, {1.6e-5f, 1}};
    std::vector<float> in;
    for (const Row& r : rows) in.push_back(r.in);
    const auto clip = AudioClip::Create("steps", 44100, 1, in);
    ASSERT_EQ(clip->Frames(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(clip->Pcm()[i], rows[i].pcm) << rows[i].in;
        // Rounding moves a value by at most half a step, and out-of-range inputs are compared with
        // their clamped value.
        EXPECT_NEAR(clip->Sample(i, 0), std::clamp(rows[i].in, -1.0f, 1.0f), 0.5f / AudioClip::PCM_SCALE) << rows[i].in;
    }
    EXPECT_EQ(clip->Samples().size(), std::size(rows));
    EXPECT_FLOAT_EQ(clip->Samples()[1], 16384 / AudioClip::PCM_SCALE);

    // The WAV file carries the same steps.
    const auto path = std::filesystem::temp_directory_path() / "wildlane_audio_clip_steps.wav";
    engine::WriteWav(*clip, path.string());
    std::ifstream file(path, std::ios::binary);
    // A plain PCM WAV has 44 bytes of RIFF, format and data headers before its first sample.
    file.seekg(44);
    std::vector<int16_t> data(std::size(rows));
    file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size() * 2));
    EXPECT_EQ(data, clip->Pcm());
    std::filesystem::remove(path);
}

TEST(AudioClip, BadDataIsRefusedNamingTheClip) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Row { int rate, channels; std::vector<float> samples; const char* says; };
    // Each row breaks one rule where it can: the 3-channel rows hold 3 and 6 samples, whole
    // frames, so only the channel count can be at fault. The last two rows show that the message
    // gives the index of the first bad sample.
    const Row rows[] = {
        {4000, 1, {0}, "sample rate 4000 Hz"},
        {1000, 1, {0, 0, 0, 0}, "sample rate 1000 Hz"},
        {44100, 3, {0, 0, 0}, "3 channels"},
        {44100, 3, {0, 0, 0, 0, 0, 0}, "3 channels"},
        {44100, 2, {0, 0, 0}, "3 samples do not fill whole frames of 2 channels"},
        {44100, 2, {0, 0, 0, 0, 0}, "5 samples do not fill whole frames of 2 channels"},
        {44100, 1, {0, nan}, "sample 1 is not a finite number"},
        {44100, 1, {nan, nan, nan, nan}, "sample 0 is not a finite number"},
    };
    for (const Row& r : rows) {
        try {
            AudioClip::Create("bad", r.rate, r.channels, r.samples);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining rows are
            // still checked.
            ADD_FAILURE() << "accepted: " << r.says;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("\"bad\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(r.says), std::string::npos) << e.what();
        }
    }
}

// Four threads and the test's own thread ask for the same clip at about the same time. Whichever
// comes first runs the recipe, and the others must wait for its result and not run it again.
TEST(AudioClip, DeferredClipIsMadeOnceWhenFirstNeededFromAnyThread) {
    // Atomic because the recipe may run on any of the five threads.
    std::atomic<int> made{0};
    const engine::AudioClipShape shape{44100, 1, 3, false};
    auto clip = AudioClip::Deferred("later", shape, [&made] {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));   // long enough for the others to queue up
        return AudioClip::Create("later", 44100, 1, {0.5f, -0.5f, 0.25f});
    });
    // The shape is there at once, with nothing made.
    EXPECT_EQ(clip->Frames(), 3u);
    EXPECT_DOUBLE_EQ(clip->Length(), 3.0 / 44100);
    EXPECT_FALSE(clip->Ready());
    EXPECT_EQ(made, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&clip] { clip->Prepare(); });
    EXPECT_EQ(clip->Pcm(), (std::vector<int16_t>{16384, -16384, 8192}));   // waits for whoever makes it
    // Joined before the last checks, so no Prepare call is still running when the count is read.
    for (auto& t : threads) t.join();
    EXPECT_TRUE(clip->Ready());
    EXPECT_EQ(made, 1);
}

// The recipe returns mono, 90 frames and no loop where stereo, 100 frames and a loop were
// declared. Callers may already have relied on the declared shape, so the mismatch has to raise an
// error and the message has to show both sides.
TEST(AudioClip, DeferredClipMadeInAnotherShapeIsRefusedNamingBoth) {
    const engine::AudioClipShape shape{44100, 2, 100, true};
    auto clip = AudioClip::Deferred("drum_loop", shape, [] { return AudioClip::Create("drum_loop", 44100, 1, std::vector<float>(90)); });
    try {
        clip->Prepare();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        // std::invalid_argument is also a std::logic_error, so the catch alone would accept a
        // refusal by Create; the text checks tie the error to the shape mismatch.
        const std::string what = e.what();
        EXPECT_NE(what.find("drum_loop"), std::string::npos) << what;
        EXPECT_NE(what.find("2 channels, 100 frames, loopable"), std::string::npos) << what;
        EXPECT_NE(what.find("1 channels, 90 frames"), std::string::npos) << what;
    }
    // A refused result does not count as made, so the clip stays unready after the error.
    EXPECT_FALSE(clip->Ready());
}
