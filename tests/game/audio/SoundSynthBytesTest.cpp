// The clips' exact bytes, pinned: every recipe must keep making the same samples whenever and on
// whichever thread it is made (at first use, in the background, or all at once by Generate).
#include <gtest/gtest.h>

#include <cstdint>
#include <chrono>
#include <thread>
#include <map>
#include <string>

#include "engine/audio/ClipMaker.h"
#include "engine/audio/SoundSynth.h"

using namespace engine;

namespace {

// FNV-1a over the clip's 16-bit samples, little-endian.
uint64_t HashPcm(const AudioClip& clip) {
    uint64_t h = 1469598103934665603ull;
    for (int16_t s : clip.Pcm()) {
        const auto u = static_cast<uint16_t>(s);
        for (uint8_t byte : {static_cast<uint8_t>(u & 0xFF), static_cast<uint8_t>(u >> 8)}) {
            h ^= byte;
            h *= 1099511628211ull;
        }
    }
    return h;
}

struct Pinned {
    size_t frames;
    uint64_t hash;
};

const std::map<std::string, Pinned>& PinnedClips() {
    // Taken from the recipes as they were when clips were still all made at start-up.
    static const std::map<std::string, Pinned> pinned = {
        {"sfx_start", {48510, 0x9fefa72f711a843aull}},
        {"sfx_win", {101430, 0xb47324b17d287b1full}},
        {"sfx_spin", {35280, 0xebeabbf340eee1cbull}},
        {"sfx_click_animal", {12348, 0x7f2594d7ebeb4822ull}},
        {"sfx_confeti", {70560, 0x059dfc5a8456ade3ull}},
        {"sfx_click_boost", {31752, 0x9ca04270f3559564ull}},
        {"sfx_level_up", {70560, 0x009f84e7c80d383eull}},
        {"sfx_button", {7056, 0xd07f08dc1831f5ceull}},
        {"sfx_obstacle_block", {16758, 0xc0e74b4cf994eb64ull}},
        {"sfx_obstacle_destroy", {41895, 0xde568739eff98143ull}},
        {"sfx_button_feed", {24255, 0x396eb6dee6bd5ce6ull}},
        {"terrain_land", {52920, 0xf7f4915f58059881ull}},
        {"terrain_air", {88200, 0xa8cdd6849a4ca801ull}},
        {"terrain_water", {79380, 0x52038813c057a48cull}},
        {"terrain_snow", {52920, 0xd6191ec962d8f120ull}},
        {"terrain_sand", {52920, 0x772515ae7fdf7edeull}},
        {"terrain_wood", {52920, 0xfd8da232f75204b8ull}},
        {"terrain_climb", {70560, 0xcd63e5aeedec73e2ull}},
        {"transition_monkey", {33075, 0x622bc65328316fbaull}},
        {"transition_horse", {38808, 0xf878e3d41d4c6aa4ull}},
        {"transition_fish", {29988, 0x47836da6df77c5e4ull}},
        {"transition_elephant", {35280, 0xa119a699afed5a34ull}},
        {"transition_cheetah", {29988, 0x7003a18491a0e814ull}},
        {"transition_eagle", {31752, 0xff417abacd65c79eull}},
        {"transition_rabbit", {27342, 0x0b1958787de2321cull}},
        {"transition_squirrel", {24696, 0x60d5cf10a00693d5ull}},
        {"transition_wolf", {44100, 0xdd4913ac27b903b2ull}},
        {"transition_camel", {34398, 0x2562a796051c807aull}},
        {"transition_human", {22932, 0x2269606a7f7563e8ull}},
        {"music_main", {604800, 0x2ef5efd347dadd19ull}},
        {"music_zoo", {504000, 0xcdd876b1dc3c8374ull}},
    };
    return pinned;
}

TEST(SoundSynthBytes, EveryRecipeMakesThePinnedSamples) {
    ASSERT_EQ(PinnedClips().size(), SoundSynth::Names().size());
    for (const std::string& name : SoundSynth::Names()) {
        const auto made = SoundSynth::Generate(name);
        const auto it = PinnedClips().find(name);
        ASSERT_NE(it, PinnedClips().end()) << name;
        EXPECT_EQ(made->Frames(), it->second.frames) << name;
        EXPECT_EQ(HashPcm(*made), it->second.hash) << name << ": the recipe's samples changed";
    }
}

// The clips the game is handed (deferred, made in the background in the game's order) are the
// same bytes as those made at once.
TEST(SoundSynthBytes, ClipsMadeLaterOnTheBackgroundThreadAreThePinnedSamples) {
    SoundSynth::ClearCache();
    ClipMaker maker;
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const std::string& name : SoundSynth::Names()) {
        clips.push_back(SoundSynth::Get(name));
        EXPECT_FALSE(clips.back()->Ready()) << name;
        EXPECT_EQ(clips.back()->Frames(), PinnedClips().at(name).frames) << name << ": the catalogue's length";
        maker.Want(clips.back(), name.rfind("music_", 0) == 0);
    }
    maker.Begin();
    while (!maker.Idle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(maker.TakeFailures().empty());
    for (const auto& clip : clips) {
        ASSERT_TRUE(clip->Ready()) << clip->Name();
        EXPECT_EQ(HashPcm(*clip), PinnedClips().at(clip->Name()).hash) << clip->Name();
    }
}

}  // namespace
