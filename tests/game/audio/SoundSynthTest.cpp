// Every synthesised clip: audible, never clipping, of its family's length, loops seamless and
// one-shots clean at both ends; names stable; clips deterministic and cached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "audio/GameSounds.h"
#include "engine/audio/SoundSynth.h"
#include "engine/audio/WavFile.h"

using namespace engine;

namespace {

// Checks the clips through one table: Families() ties each GameSounds name list to the length,
// loop flag and channel count its clips must have. The shape test walks the whole table, while the
// seam test and the rest test each take one side of the loopable flag. Clips come from
// SoundSynth::Get, which hands back a cached object, so tests in one process may share clips and
// must not alter them. The last tests cover the name order, the cache and the WAV writer.
struct Family {
    // Borrowed, not copied: the list GameSounds returns has to outlive the table, or this dangles
    // once Families() has returned.
    const std::vector<std::string>& names;
    double minSeconds, maxSeconds;
    bool loopable;
    int channels;
};

std::vector<Family> Families() {
    return {{GameSounds::EffectNames(), 0.1, 2.5, false, 1},
            {GameSounds::TerrainNames(), 1.0, 2.0, true, 1},
            {GameSounds::TransitionNames(), 0.3, 1.2, false, 1},
            {GameSounds::MusicNames(), 8.0, 16.0, true, 2}};
}

// Sums over the samples of both channels in double, because a music clip adds up very many small
// squares. The max(1, ...) turns an empty clip into 0 instead of a division by zero.
float Rms(const AudioClip& clip) {
    double sum = 0;
    for (float s : clip.Samples()) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, clip.Samples().size())));
}

TEST(SoundSynth, EveryClipIsAudibleUnclippedAndOfItsFamilysShape) {
    for (const Family& family : Families()) {
        for (const std::string& name : family.names) {
            auto clip = SoundSynth::Get(name);
            ASSERT_TRUE(clip) << name;
            EXPECT_EQ(clip->Name(), name);
            EXPECT_EQ(clip->SampleRate(), 44100) << name;
            EXPECT_EQ(clip->Channels(), family.channels) << name;
            EXPECT_EQ(clip->Loopable(), family.loopable) << name;
            EXPECT_GE(clip->Length(), family.minSeconds) << name;
            EXPECT_LE(clip->Length(), family.maxSeconds) << name;
            float peak = 0;
            for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
            EXPECT_LE(peak, 0.9f) << name;
            EXPECT_GE(peak, 0.3f) << name;
            // The peak alone would pass a clip that is one click in silence: a single 0.5 sample
            // among 7056 has an RMS of 0.5 / 84, about 0.006, and fails here.
            EXPECT_GT(Rms(*clip), 0.03f) << name;
        }
    }
}

TEST(SoundSynth, LoopsJoinEndToStartSeamlessly) {
    for (const Family& family : Families()) {
        if (!family.loopable) continue;
        for (const std::string& name : family.names) {
            auto clip = SoundSynth::Get(name);
            const size_t n = clip->Frames();
            for (int c = 0; c < clip->Channels(); ++c) {
                // The jump from the last frame to the first must look like any other step of the clip.
                std::vector<float> steps(n - 1);
                for (size_t i = 0; i + 1 < n; ++i) steps[i] = std::abs(clip->Sample(i + 1, c) - clip->Sample(i, c));
                // Only the step at the 99% mark has to be in its sorted place, so a full sort is
                // not needed. With 52920 frames there are 52919 steps and the index is 52389,
                // leaving 529 steps at least as large behind it.
                std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 99 / 100), steps.end());
                // The 0.005 floor keeps a very smooth clip from failing over a tiny jump.
                const float p99 = std::max(steps[steps.size() * 99 / 100], 0.005f);
                EXPECT_LE(std::abs(clip->Sample(0, c) - clip->Sample(n - 1, c)), p99) << name << " channel " << c;
            }
        }
    }
}

TEST(SoundSynth, OneShotsStartAndEndAtRest) {
    for (const Family& family : Families()) {
        if (family.loopable) continue;
        for (const std::string& name : family.names) {
            auto clip = SoundSynth::Get(name);
            EXPECT_LT(std::abs(clip->Samples().front()), 0.01f) << name;
            EXPECT_LT(std::abs(clip->Samples().back()), 0.01f) << name;
            // Heard at once: the first 20 ms already carry sound.
            float early = 0;
            // 882 is 0.02 s at 44100 Hz. The index counts samples, which equals frames only
            // because the one-shot families are mono.
            for (size_t i = 0; i < 882; ++i) early = std::max(early, std::abs(clip->Pcm()[i] / AudioClip::PCM_SCALE));
            EXPECT_GT(early, 0.05f) << name;
        }
    }
}

TEST(SoundSynth, NamesAreStableAndInTheGamesOrder) {
    const std::vector<std::string> effects = {
        "sfx_start", "sfx_win", "sfx_spin", "sfx_click_animal", "sfx_confeti", "sfx_click_boost",
        "sfx_level_up", "sfx_button", "sfx_obstacle_block", "sfx_obstacle_destroy", "sfx_button_feed"};
    EXPECT_EQ(GameSounds::EffectNames(), effects);
    EXPECT_EQ(GameSounds::TerrainNames().size(), 7u);
    EXPECT_EQ(GameSounds::TransitionNames().size(), 11u);
    EXPECT_EQ(GameSounds::TransitionNames().back(), "transition_human");
    // 11 effects, 7 terrains, 11 transitions and 2 pieces of music.
    EXPECT_EQ(SoundSynth::Names().size(), 31u);
    EXPECT_TRUE(SoundSynth::Has("terrain_water"));
    EXPECT_FALSE(SoundSynth::Has("terrain_lava"));
    try {
        SoundSynth::Get("terrain_lava");
        FAIL() << "an unknown name must throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("terrain_lava"), std::string::npos);
    }
}

TEST(SoundSynth, ClipsAreDeterministicAndCached) {
    SoundSynth::GenerateAll();
    for (const char* name : {"sfx_confeti", "terrain_snow", "transition_fish", "music_zoo"}) {
        auto cached = SoundSynth::Get(name);
        // Compares pointers, so both calls must return the same object; the next check compares
        // sample values against a freshly made clip.
        EXPECT_EQ(cached, SoundSynth::Get(name)) << name;
        EXPECT_EQ(SoundSynth::Generate(name)->Samples(), cached->Samples()) << name;
    }
}

TEST(SoundSynth, WriteWavWritesAPlayableFile) {
    auto clip = SoundSynth::Get("sfx_button");
    const auto path = std::filesystem::temp_directory_path() / "wildlane_sfx_button_test.wav";
    WriteWav(*clip, path.string());
    std::ifstream file(path, std::ios::binary);
    std::string header(44, '\0');
    file.read(header.data(), 44);
    EXPECT_EQ(header.substr(0, 4), "RIFF");
    EXPECT_EQ(header.substr(8, 8), "WAVEfmt ");
    // A 44-byte header, then two bytes per sample: 7056 samples give 44 + 14112 = 14156 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + clip->Samples().size() * 2);
    std::filesystem::remove(path);
    EXPECT_THROW(WriteWav(*clip, "/nonexistent-dir/x.wav"), std::runtime_error);
}

}  // namespace
