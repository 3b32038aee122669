// Reading of assets/racer.json, with built-in values when it cannot be read so that a racer
// always has ramp curves.
#include "racer/RacerConfig.h"

#include <algorithm>
#include <cmath>

#include "core/ReadRules.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/Resources.h"

namespace {

// A speed ramp: Hermite keys on t in [0, 1], times rising from 0 to 1, values from 0 to 1 (a
// ramp reaches its target only where it is 1).
engine::AnimationCurve ReadCurve(const engine::JsonReader& c) {
    ReadRules::KnownKeys(c, {"keys"});
    const engine::JsonReader list = c["keys"];
    std::vector<engine::Keyframe> keys;
    for (const engine::JsonReader& k : list.AsArray()) {
        ReadRules::KnownKeys(k, {"time", "value", "inTangent", "outTangent"});
        keys.push_back({ReadRules::Float(k, "time", 0, 1), ReadRules::Float(k, "value", 0, 1), ReadRules::Float(k, "inTangent", -100, 100),
                        ReadRules::Float(k, "outTangent", -100, 100)});
        // Checked as the keys arrive, so the error lands on the offending key: times 0, 0.6, 0.4
        // fail at the third.
        if (keys.size() > 1 && keys.back().time < keys[keys.size() - 2].time) k["time"].Fail("key times must rise");
    }
    // The count has to be checked before front() and back() below, which are undefined on an empty
    // list.
    if (keys.size() < 2 || keys.size() > 32) list.Fail("a ramp needs 2..32 keys, found " + std::to_string(keys.size()));
    if (keys.front().time != 0 || keys.back().time != 1) list.Fail("key times must run from 0 to 1");
    if (keys.front().value != 0 || keys.back().value != 1)
        list.Fail("a speed ramp must go from 0 to 1 (it reaches the target only where it is 1)");
    return engine::AnimationCurve(std::move(keys));
}

// Obeys the same rules FromJson enforces: ramps from 0 to 1, the player first, and the lanes -1.5,
// 0 and 1.5. The terrain clips keep their default value.
RacerConfig BuiltIn() {
    RacerConfig c;
    // Each key is time, value, in tangent, out tangent. This ramp leaves at slope 2 and arrives
    // flat, so at t = 0.5 it is already at 0.75; the deceleration ramp mirrors it, starting flat
    // and reaching just 0.25 by then.
    c.accelerationCurve = engine::AnimationCurve({{0, 0, 0, 2}, {1, 1, 0, 0}});
    c.decelerationCurve = engine::AnimationCurve({{0, 0, 0, 0}, {1, 1, 2, 0}});
    c.racers = {{"Player", true, {0, 0.02f, 0}, {0, 0}},
                {"Bot1", false, {-1.5f, 0.02f, 0}, {0.8f, 1.6f}},
                {"Bot2", false, {1.5f, 0.02f, 0}, {1.0f, 2.0f}}};
    return c;
}

}  // namespace

RacerConfig RacerConfig::FromJson(const engine::JsonReader& r) {
    ReadRules::KnownKeys(r, {"ACCELERATION_CURVE", "DECELERATION_CURVE", "racers", "_terrainAudioData"});
    RacerConfig c;
    c.accelerationCurve = ReadCurve(r.Object("ACCELERATION_CURVE"));
    c.decelerationCurve = ReadCurve(r.Object("DECELERATION_CURVE"));
    const engine::JsonReader racers = r["racers"];
    // Exactly three entries are required here because the lane test below indexes lanes[0] to
    // lanes[2] without another check.
    if (!racers.IsArray() || racers.Size() != 3) racers.Fail("expected three racers: the player, then two rivals");
    std::vector<float> lanes;
    for (const engine::JsonReader& e : racers.AsArray()) {
        // The list is still empty just for the first entry, so position decides who is the player;
        // the _isPlayer flag must then agree. A reaction range is an accepted key for the rivals
        // alone.
        const bool player = c.racers.empty();
        ReadRules::KnownKeys(e, player ? std::initializer_list<std::string_view>{"name", "_isPlayer", "_startPos"}
                                       : std::initializer_list<std::string_view>{"name", "_isPlayer", "_startPos", "_reactionTimeRange"});
        RacerEntry entry;
        entry.name = ReadRules::Text(e, "name", ReadRules::MAX_NAME_CHARS);
        entry.isPlayer = e.Bool("_isPlayer");
        if (entry.isPlayer != player) e["_isPlayer"].Fail("racer 0 is the player, racers 1 and 2 are rivals");
        entry.startPos = ReadRules::Vec3(e, "_startPos", -10, 10);
        lanes.push_back(entry.startPos.x);
        if (!player) {
            const engine::JsonReader range = e["_reactionTimeRange"];
            if (!range.IsArray() || range.Size() != 2) range.Fail("expected [min, max] seconds");
            entry.reactionTimeRange = {ReadRules::Number(range[0], 0.05, 10), ReadRules::Number(range[1], 0.05, 10)};
            // Equal ends are accepted and describe a fixed reaction time, such as [1, 1].
            if (entry.reactionTimeRange.y < entry.reactionTimeRange.x)
                range.Fail("expected [min, max] seconds with min <= max, got " + ReadRules::QuoteValue(range.Json()));
        }
        c.racers.push_back(entry);
    }
    // Sorting lets the racers take the lanes in whatever order: 0, -1.5, 1.5 becomes -1.5, 0, 1.5.
    // Two racers sharing a lane fail, since 0, 0, 1.5 puts 0 where -1.5 is expected. The 1e-3
    // tolerance absorbs float rounding.
    std::sort(lanes.begin(), lanes.end());
    if (std::abs(lanes[0] + 1.5f) > 1e-3f || std::abs(lanes[1]) > 1e-3f || std::abs(lanes[2] - 1.5f) > 1e-3f)
        racers.Fail("start positions must use the lanes x = -1.5, 0, 1.5");
    c.terrainAudioData = AudioData::FromJson(r.Object("_terrainAudioData"));
    return c;
}

void RacerConfig::RegisterLoader() {
    engine::Resources::RegisterLoader<RacerConfig>(PATH, "racer.json",
                                                   [](const std::string&, engine::JsonReader& r) { return FromJson(r); });
}

// The returned reference stays good because a static shared pointer holds the loaded config. A
// later call that loads a different object replaces that pointer, so callers should ask again
// instead of storing the reference for long.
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
