/*
 * Turns an animal's JSON sound block into shared clips, one lookup per field. Each key must be
 * present: null means no clip, while an absent key or an unknown clip name is reported as a
 * failure on that field.
 */
#include "core/AudioData.h"

#include <string>
#include <string_view>

#include "core/ReadRules.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/SoundSynth.h"

namespace {

AudioData::Clip ReadClip(const engine::JsonReader& audio, std::string_view key) {
    engine::JsonReader v = audio[key];
    // Absence is tested before null, since the two differ: leaving out "Sand" is an error, while
    // "Sand": null gives an empty clip.
    if (!v.Exists()) v.Fail("missing (expected a clip name or null)");
    if (v.IsNull()) return nullptr;
    std::string name = v.AsString();
    if (!engine::SoundSynth::Has(name)) v.Fail("no synthesised clip is called " + ReadRules::Quote(name));
    return engine::SoundSynth::Get(name);
}

}  // namespace

AudioData AudioData::FromJson(const engine::JsonReader& audio) {
    // Every clip is named, null where the terrain's default serves: a missing one is a typo.
    ReadRules::KnownKeys(audio, {"Transition", "Land", "Air", "Water", "Snow", "Sand", "Wood", "Climb"});
    AudioData d;
    d.Transition = ReadClip(audio, "Transition");
    d.Land = ReadClip(audio, "Land");
    d.Air = ReadClip(audio, "Air");
    d.Water = ReadClip(audio, "Water");
    d.Snow = ReadClip(audio, "Snow");
    d.Sand = ReadClip(audio, "Sand");
    d.Wood = ReadClip(audio, "Wood");
    d.Climb = ReadClip(audio, "Climb");
    return d;
}
