#include "core/AudioData.h"

#include <string>
#include <string_view>

#include "engine/assets/JsonReader.h"
#include "engine/audio/SoundSynth.h"

namespace {

AudioData::Clip ReadClip(const engine::JsonReader& audio, std::string_view key) {
    engine::JsonReader v = audio[key];
    if (v.IsNull()) return nullptr;
    std::string name = v.AsString();
    if (!engine::SoundSynth::Has(name)) v.Fail("unknown clip \"" + name + "\"");
    return engine::SoundSynth::Get(name);
}

}  // namespace

AudioData AudioData::FromJson(const engine::JsonReader& audio) {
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
