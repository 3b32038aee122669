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

// Turns a sound's name into a finished clip and caches it for the process. A name's position in
// its list is the index handed to that family's recipe function, so the order here must match the
// recipes: "sfx_spin" stands at 2, and the third entry of MakeEffect's table is Spin. Get looks in
// the cache, falls back to Generate and stores the result, while GenerateAll runs Get on several
// threads. Those threads share the cache, which is reached under g_cacheMutex.
const std::vector<std::string> EFFECTS = {
    "sfx_start", "sfx_win", "sfx_spin", "sfx_click_animal", "sfx_confeti", "sfx_click_boost",
    "sfx_level_up", "sfx_button", "sfx_obstacle_block", "sfx_obstacle_destroy", "sfx_button_feed"};
const std::vector<std::string> TERRAIN = {"terrain_land", "terrain_air",  "terrain_water", "terrain_snow",
                                          "terrain_sand", "terrain_wood", "terrain_climb"};
const std::vector<std::string> TRANSITIONS = {
    "transition_monkey", "transition_horse",  "transition_fish",     "transition_elephant",
    "transition_cheetah", "transition_eagle", "transition_rabbit",   "transition_squirrel",
    "transition_wolf",   "transition_camel",  "transition_human"};
const std::vector<std::string> MUSIC = {"music_main", "music_zoo"};

int IndexIn(const std::vector<std::string>& list, const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

std::mutex g_cacheMutex;
// Hold g_cacheMutex for as long as the returned map is used, since the reference itself gives no
// protection.
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

const std::vector<std::string>& SoundSynth::EffectNames() { return EFFECTS; }
const std::vector<std::string>& SoundSynth::TerrainNames() { return TERRAIN; }
const std::vector<std::string>& SoundSynth::TransitionNames() { return TRANSITIONS; }
const std::vector<std::string>& SoundSynth::MusicNames() { return MUSIC; }

const std::vector<std::string>& SoundSynth::Names() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> v;
        for (const auto* list : {&EFFECTS, &TERRAIN, &TRANSITIONS, &MUSIC}) v.insert(v.end(), list->begin(), list->end());
        return v;
    }();
    return all;
}

bool SoundSynth::Has(const std::string& name) { return IndexIn(Names(), name) >= 0; }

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
    {
        std::lock_guard lock(g_cacheMutex);
        if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    }
    // Runs without the lock, so a slow clip does not hold up lookups of others. Two threads may
    // therefore both make the same missing clip.
    auto clip = Generate(name);
    std::lock_guard lock(g_cacheMutex);
    // emplace leaves an existing entry alone: if another thread stored the name first, its clip is
    // returned and this one is dropped, so both callers share one object.
    return Cache().emplace(name, std::move(clip)).first->second;
}

void SoundSynth::ClearCache() {
    std::lock_guard lock(g_cacheMutex);
    Cache().clear();
}

void SoundSynth::GenerateAll() {
    std::vector<std::string> missing;
    {
        std::lock_guard lock(g_cacheMutex);
        for (const auto& name : Names())
            if (!Cache().count(name)) missing.push_back(name);
    }
    // Clips are independent: make them on a few worker threads, longest (music) first. The
    // result does not depend on the thread count.
    std::stable_sort(missing.begin(), missing.end(), [](const std::string& a, const std::string& b) {
        // True sorts before false through >, so music comes first; stable_sort keeps the other
        // names in the order of Names().
        return (a.rfind("music_", 0) == 0) > (b.rfind("music_", 0) == 0);
    });
    const unsigned workers = WorkerThreads(8);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // next++ hands each index to one thread; a thread stops once its index reaches
        // missing.size().
        for (size_t i = next++; i < missing.size(); i = next++) Get(missing[i]);
    };
    std::vector<std::thread> threads;
    // Starts at 1 because the calling thread works too: with 4 workers and 2 missing clips, one
    // extra thread starts.
    for (unsigned t = 1; t < workers && t < missing.size(); ++t) threads.emplace_back(work);
    work();
    // The threads use missing and next by reference, so they must end before these locals go.
    for (auto& t : threads) t.join();
}

}  // namespace engine
