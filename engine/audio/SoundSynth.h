// Synthesised clips by name: the engine keeps the catalogue and its cache, the game hands over its
// sounds at boot as families of recipes (SoundFamily), each clip with its length in frames so it
// can be handed out before its samples are made. docs/audio.md describes how the recipes are made.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// One family of clips sharing a shape and a maker.
struct SoundFamily {
    struct Clip {
        std::string name;
        size_t frames = 0;   // at 44.1 kHz; the recipe's own length (a test makes every clip and compares)
    };
    std::string family;        // the family's name, unique: FamilyNames(family) lists its clips
    std::string namePattern;   // for messages: "sfx_*"
    int channels = 1;
    bool loopable = false;
    std::vector<Clip> clips;
    // Makes the finished clip at this index of `clips`; pure (the same samples on every call).
    std::function<std::shared_ptr<AudioClip>(int index)> make;
    // Called after each clip is made (e.g. to give back the work arrays a long note grew); may be empty.
    std::function<void()> afterMake;
};

class SoundSynth {
public:
    // Adds a family (at boot, before any clip is asked for). Throws std::invalid_argument for a
    // family or clip name already registered, or a family without clips or maker.
    static void Register(SoundFamily family);
    // True once a family of this name is registered.
    static bool HasFamily(const std::string& family);

    // The clip with this name, cached for the process: a deferred clip (AudioClip.h) whose shape
    // is known at once and whose samples are made the first time something needs them (the
    // audio device, when a voice of it is about to be heard). Throws std::invalid_argument for an
    // unknown name (the message lists the families of names).
    static std::shared_ptr<AudioClip> Get(const std::string& name);
    // Makes the clip's samples now, bypassing the cache (the same samples as Get's).
    static std::shared_ptr<AudioClip> Generate(const std::string& name);
    // Makes the samples of every clip not yet made, on a few worker threads (benchmarks, tools).
    static void GenerateAll();

    static const std::vector<std::string>& Names();   // every clip, families in registration order
    // The clip names of one family; empty for a family not registered.
    static const std::vector<std::string>& FamilyNames(const std::string& family);
    static bool Has(const std::string& name);
    // Forgets every cached clip (clips already handed out stay valid); for benchmarks.
    static void ClearCache();
};

}  // namespace engine
