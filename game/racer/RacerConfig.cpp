// Reading of assets/racer.json, with built-in values when it cannot be read so that a racer
// always has ramp curves.
#include "racer/RacerConfig.h"

#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

namespace {

engine::AnimationCurve ReadCurve(const engine::JsonReader& c) {
    std::vector<engine::Keyframe> keys;
    for (const engine::JsonReader& k : c.Array("keys"))
        keys.push_back({k.Float("time"), k.Float("value"), k.FloatOr("inTangent", 0), k.FloatOr("outTangent", 0)});
    if (keys.empty()) c.Fail("keys", "a curve needs at least one key");
    return engine::AnimationCurve(std::move(keys));
}

RacerConfig BuiltIn() {
    RacerConfig c;
    c.accelerationCurve = engine::AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});
    c.decelerationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 0}});
    c.racers = {{"Player", true, {0, 0.02f, 0}, {0, 0}},
                {"Bot1", false, {-1.5f, 0.02f, 0}, {0.8f, 1.6f}},
                {"Bot2", false, {1.5f, 0.02f, 0}, {1.0f, 2.0f}}};
    return c;
}

}  // namespace

RacerConfig RacerConfig::FromJson(const engine::JsonReader& r) {
    RacerConfig c;
    c.accelerationCurve = ReadCurve(r.Object("ACCELERATION_CURVE"));
    c.decelerationCurve = ReadCurve(r.Object("DECELERATION_CURVE"));
    for (const engine::JsonReader& e : r.Array("racers")) {
        RacerEntry entry;
        entry.name = e.String("name");
        entry.isPlayer = e.Bool("_isPlayer");
        entry.startPos = {e.Float("_startPos", 0), e.Float("_startPos", 1), e.Float("_startPos", 2)};
        if (e.Has("_reactionTimeRange"))
            entry.reactionTimeRange = {e.Float("_reactionTimeRange", 0), e.Float("_reactionTimeRange", 1)};
        c.racers.push_back(entry);
    }
    c.terrainAudioData = AudioData::FromJson(r.Object("_terrainAudioData"));
    return c;
}

void RacerConfig::RegisterLoader() {
    engine::Resources::RegisterLoader<RacerConfig>(PATH, "racer.json",
                                                   [](const std::string&, engine::JsonReader& r) { return FromJson(r); });
}

const RacerConfig& RacerConfig::Get() {
    static const RacerConfig builtIn = BuiltIn();
    if (!engine::Resources::Has<RacerConfig>(PATH)) RegisterLoader();
    auto loaded = engine::Resources::Load<RacerConfig>(PATH);
    if (loaded) {
        static std::shared_ptr<const RacerConfig> keep;
        keep = loaded;
        return *keep;
    }
    return builtIn;
}
