// The catalogue of synthesised clips and its cache. Generation is pure (no shared state besides
// the cache), so Get and Generate give identical samples.
#include "engine/audio/SoundSynth.h"

#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>

#include "engine/audio/synth/Instruments.h"
#include "engine/audio/synth/Recipes.h"

namespace engine {

namespace {

// Every clip by name with its length in frames at 44.1 kHz, so that a clip can be handed out (and
// its play state kept) before its samples are made. The lengths are the recipes' own (a test
// makes every clip and compares; a recipe that changes its length must change its row).
struct Entry {
    const char* name;
    size_t frames;
};
// Mono one-shots, in the game's sound-index order.
const std::vector<Entry> EFFECTS = {
    {"sfx_start", 48510},
    {"sfx_win", 101430},
    {"sfx_spin", 35280},
    {"sfx_click_animal", 12348},
    {"sfx_confeti", 70560},
    {"sfx_click_boost", 31752},
    {"sfx_level_up", 70560},
    {"sfx_button", 7056},
    {"sfx_obstacle_block", 16758},
    {"sfx_obstacle_destroy", 41895},
    {"sfx_button_feed", 24255},
};
// Mono seamless loops.
const std::vector<Entry> TERRAIN = {
    {"terrain_land", 52920},
    {"terrain_air", 88200},
    {"terrain_water", 79380},
    {"terrain_snow", 52920},
    {"terrain_sand", 52920},
    {"terrain_wood", 52920},
    {"terrain_climb", 70560},
};
// Mono one-shots, one per animal.
const std::vector<Entry> TRANSITIONS = {
    {"transition_monkey", 33075},
    {"transition_horse", 38808},
    {"transition_fish", 29988},
    {"transition_elephant", 35280},
    {"transition_cheetah", 29988},
    {"transition_eagle", 31752},
    {"transition_rabbit", 27342},
    {"transition_squirrel", 24696},
    {"transition_wolf", 44100},
    {"transition_camel", 34398},
    {"transition_human", 22932},
};
// Stereo seamless loops.
const std::vector<Entry> MUSIC = {
    {"music_main", 604800},
    {"music_zoo", 504000},
};

std::vector<std::string> NamesOf(const std::vector<Entry>& family) {
    std::vector<std::string> names;
    for (const Entry& e : family) names.emplace_back(e.name);
    return names;
}

int IndexIn(const std::vector<Entry>& family, const std::string& name) {
    for (size_t i = 0; i < family.size(); ++i)
        if (name == family[i].name) return static_cast<int>(i);
    return -1;
}

// The shape a clip of this name has once made; frames 0 for an unknown name.
AudioClipShape ShapeOf(const std::string& name) {
    AudioClipShape shape;
    shape.sampleRate = AudioClip::DEFAULT_SAMPLE_RATE;
    for (const auto* family : {&EFFECTS, &TERRAIN, &TRANSITIONS, &MUSIC}) {
        const int i = IndexIn(*family, name);
        if (i < 0) continue;
        shape.frames = (*family)[static_cast<size_t>(i)].frames;
        shape.channels = family == &MUSIC ? 2 : 1;
        shape.loopable = family == &TERRAIN || family == &MUSIC;
    }
    return shape;
}

std::mutex g_cacheMutex;
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

const std::vector<std::string>& SoundSynth::EffectNames() {
    static const std::vector<std::string> names = NamesOf(EFFECTS);
    return names;
}
const std::vector<std::string>& SoundSynth::TerrainNames() {
    static const std::vector<std::string> names = NamesOf(TERRAIN);
    return names;
}
const std::vector<std::string>& SoundSynth::TransitionNames() {
    static const std::vector<std::string> names = NamesOf(TRANSITIONS);
    return names;
}
const std::vector<std::string>& SoundSynth::MusicNames() {
    static const std::vector<std::string> names = NamesOf(MUSIC);
    return names;
}

const std::vector<std::string>& SoundSynth::Names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const auto* family : {&EFFECTS, &TERRAIN, &TRANSITIONS, &MUSIC})
            for (const Entry& e : *family) v.emplace_back(e.name);
        return v;
    }();
    return all;
}

bool SoundSynth::Has(const std::string& name) { return ShapeOf(name).frames > 0; }

std::shared_ptr<AudioClip> SoundSynth::Generate(const std::string& name) {
    auto make = [&name]() -> std::shared_ptr<AudioClip> {
        if (int i = IndexIn(EFFECTS, name); i >= 0) return synth::MakeEffect(i);
        if (int i = IndexIn(TERRAIN, name); i >= 0) return synth::MakeTerrainLoop(i);
        if (int i = IndexIn(TRANSITIONS, name); i >= 0) return synth::MakeTransition(i);
        if (int i = IndexIn(MUSIC, name); i >= 0) return synth::MakeMusic(i);
        throw std::invalid_argument(fmt::format(
            "no synthesised sound is named \"{}\" (expected sfx_*, terrain_*, transition_* or music_* from SoundSynth::Names())",
            name));
    };
    std::shared_ptr<AudioClip> clip = make();
    synth::ReleaseScratch();   // the work arrays grew to this clip's longest note
    return clip;
}

std::shared_ptr<AudioClip> SoundSynth::Get(const std::string& name) {
    std::lock_guard lock(g_cacheMutex);
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    if (!Has(name)) Generate(name);   // throws, naming the families
    auto clip = AudioClip::Deferred(name, ShapeOf(name), [name] { return Generate(name); });
    return Cache().emplace(name, std::move(clip)).first->second;
}

void SoundSynth::ClearCache() {
    std::lock_guard lock(g_cacheMutex);
    Cache().clear();
}

void SoundSynth::GenerateAll() {
    std::vector<std::string> missing;
    for (const auto& name : Names())
        if (!Get(name)->Ready()) missing.push_back(name);
    // Clips are independent: make them on a few worker threads, longest (music) first. The
    // result does not depend on the thread count.
    std::stable_sort(missing.begin(), missing.end(), [](const std::string& a, const std::string& b) {
        return (a.rfind("music_", 0) == 0) > (b.rfind("music_", 0) == 0);
    });
    const unsigned workers = WorkerThreads(8);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < missing.size(); i = next++) Get(missing[i])->Prepare();
    };
    std::vector<std::thread> threads;
    for (unsigned t = 1; t < workers && t < missing.size(); ++t) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
}

}  // namespace engine
