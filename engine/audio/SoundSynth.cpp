// The catalogue of synthesised clips (the families the game registers) and its cache. Generation
// is pure (no shared state besides the cache), so Get and Generate give identical samples.
#include "engine/audio/SoundSynth.h"

#include "engine/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fmt/format.h>


namespace engine {

namespace {

// The registered families, and the lists of names handed out by reference (they only grow, at boot).
struct Registry {
    std::vector<SoundFamily> families;
    std::vector<std::string> names;
    std::map<std::string, std::vector<std::string>> namesOf;
};
// Built on first use, so families can be registered even while other files' globals are being
// initialised.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// A null family means the name is unknown. The pointer goes into the registry's vector, which a
// later Register may move, so a Found is for immediate use and must not be stored.
struct Found {
    const SoundFamily* family = nullptr;
    int index = -1;
};
Found Find(const std::string& name) {
    // The first match is the only one, as Register refuses a clip name that is already taken.
    for (const SoundFamily& f : TheRegistry().families)
        for (size_t i = 0; i < f.clips.size(); ++i)
            if (f.clips[i].name == name) return {&f, static_cast<int>(i)};
    return {};
}

// The shape a clip of this name has once made; frames 0 for an unknown name.
AudioClipShape ShapeOf(const Found& found) {
    AudioClipShape shape;
    shape.sampleRate = AudioClip::DEFAULT_SAMPLE_RATE;
    if (!found.family) return shape;
    shape.frames = found.family->clips[static_cast<size_t>(found.index)].frames;
    shape.channels = found.family->channels;
    shape.loopable = found.family->loopable;
    return shape;
}

std::string UnknownNameMessage(const std::string& name) {
    const auto& families = TheRegistry().families;
    std::string patterns;
    for (size_t i = 0; i < families.size(); ++i) {
        // Joins the patterns as a sentence would: three of them read "a, b or c".
        if (i > 0) patterns += i + 1 == families.size() ? " or " : ", ";
        patterns += families[i].namePattern;
    }
    if (patterns.empty()) return fmt::format("no synthesised sound is named \"{}\" (no sounds are registered)", name);
    return fmt::format("no synthesised sound is named \"{}\" (expected {} from SoundSynth::Names())", name, patterns);
}

// Guards the cache alone. The registry is read without a lock, so registration has to be over
// before other threads ask for clips.
std::mutex g_cacheMutex;
std::map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

void SoundSynth::Register(SoundFamily family) {
    Registry& r = TheRegistry();
    // Each check comes before the first change to the registry, so a refused family leaves nothing
    // behind.
    if (family.clips.empty() || !family.make)
        throw std::invalid_argument(fmt::format("sound family \"{}\" has no clips or no maker", family.family));
    if (r.namesOf.count(family.family))
        throw std::invalid_argument(fmt::format("sound family \"{}\" is registered twice", family.family));
    std::vector<std::string> names;
    for (const SoundFamily::Clip& c : family.clips) {
        // Looks in the families already registered and in the names gathered so far from this one,
        // which Find cannot see yet.
        if (Find(c.name).family || std::find(names.begin(), names.end(), c.name) != names.end())
            throw std::invalid_argument(fmt::format("sound \"{}\" (family \"{}\") is registered twice", c.name, family.family));
        names.push_back(c.name);
    }
    r.names.insert(r.names.end(), names.begin(), names.end());
    // The family's name is the key here, so the family itself can be moved only afterwards.
    r.namesOf.emplace(family.family, std::move(names));
    r.families.push_back(std::move(family));
}

bool SoundSynth::HasFamily(const std::string& family) { return TheRegistry().namesOf.count(family) > 0; }

const std::vector<std::string>& SoundSynth::FamilyNames(const std::string& family) {
    // Static because a reference is returned: an unknown family needs an empty list that outlives
    // the call.
    static const std::vector<std::string> none;
    const auto& namesOf = TheRegistry().namesOf;
    auto it = namesOf.find(family);
    return it == namesOf.end() ? none : it->second;
}

const std::vector<std::string>& SoundSynth::Names() { return TheRegistry().names; }

bool SoundSynth::Has(const std::string& name) { return Find(name).family != nullptr; }

std::shared_ptr<AudioClip> SoundSynth::Generate(const std::string& name) {
    const Found found = Find(name);
    if (!found.family) throw std::invalid_argument(UnknownNameMessage(name));
    // Takes no lock and leaves the cache alone, so several threads can be making clips at once;
    // make and afterMake must allow for that.
    std::shared_ptr<AudioClip> clip = found.family->make(found.index);
    if (found.family->afterMake) found.family->afterMake();
    return clip;
}

std::shared_ptr<AudioClip> SoundSynth::Get(const std::string& name) {
    // Held over both lookup and insertion, so two threads asking for the same new name get the
    // same clip.
    std::lock_guard lock(g_cacheMutex);
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    const Found found = Find(name);
    if (!found.family) throw std::invalid_argument(UnknownNameMessage(name));
    // Only the name is captured, by value, and it is looked up again when the samples are made: a
    // Found kept until then could point into a vector that has since moved.
    auto clip = AudioClip::Deferred(name, ShapeOf(found), [name] { return Generate(name); });
    return Cache().emplace(name, std::move(clip)).first->second;
}

void SoundSynth::ClearCache() {
    std::lock_guard lock(g_cacheMutex);
    // The next Get of a name builds a new deferred clip, whose samples have to be made again.
    Cache().clear();
}

void SoundSynth::GenerateAll() {
    std::vector<std::string> missing;
    for (const auto& name : Names())
        if (!Get(name)->Ready()) missing.push_back(name);
    // Clips are independent: make them on a few worker threads, longest first. The result does
    // not depend on the thread count.
    std::stable_sort(missing.begin(), missing.end(), [](const std::string& a, const std::string& b) {
        // Lengths come from the registered shapes, so sorting makes no samples. Starting with the
        // longest keeps one long clip from running on alone at the end while the other threads
        // idle.
        return Get(a)->Frames() > Get(b)->Frames();
    });
    const unsigned workers = WorkerThreads(8);
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic counter gives each index to one worker. With three clips missing, indices 0
        // to 2 are handed out and a worker that draws 3 or more leaves.
        for (size_t i = next++; i < missing.size(); i = next++) Get(missing[i])->Prepare();
    };
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works as well: eight workers and three missing
    // clips start two threads.
    for (unsigned t = 1; t < workers && t < missing.size(); ++t) threads.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so they must end before it returns.
    for (auto& t : threads) t.join();
}

}  // namespace engine
