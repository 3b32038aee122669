// LevelSpec::Read: the structure of a level file. The map rules are in LevelRules.cpp.
#include "content/LevelFile.h"

#include <algorithm>

#include "core/ReadRules.h"
#include "engine/assets/JsonReader.h"
#include "engine/audio/SoundSynth.h"

namespace {

// Both lists are only message text. The Parse calls below decide which names are accepted, so a
// kind or animal added there has to be added here by hand to show up in the error.
constexpr const char* KIND_LIST = "LAND, WATER, SNOW, SAND, WOOD, CLIMB, CLIFF, SLOPE";
constexpr const char* ANIMAL_LIST = "MONKEY, HORSE, FISH, ELEPHANT, CHEETAH, EAGLE, RABBIT, SQUIRREL, WOLF, CAMEL";
constexpr double MAX_COORD = LevelSpec::MAX_COORD;

// ParseSpeedType can also yield NONE, which is refused here because a segment needs a real
// surface. The dereference at the end relies on Fail throwing, so execution does not get past it
// with an empty result.
Configs::SPEED_TYPE Kind(const engine::JsonReader& r) {
    const std::string name = r.String("_speedModifyer");
    auto kind = Configs::ParseSpeedType(name);
    if (!kind || *kind == Configs::SPEED_TYPE::NONE)
        r["_speedModifyer"].Fail("unknown kind " + ReadRules::Quote(name) + " (expected " + KIND_LIST + ")");
    return *kind;
}

Configs::ANIMAL_TYPE Animal(const engine::JsonReader& v) {
    const std::string name = v.AsString();
    auto type = Configs::ParseAnimal(name);
    if (!type) v.Fail("unknown animal " + ReadRules::Quote(name) + " (expected " + ANIMAL_LIST + ")");
    return *type;
}

// A list of distinct animals, 1..max entries.
std::vector<Configs::ANIMAL_TYPE> Animals(const engine::JsonReader& list, size_t max) {
    std::vector<Configs::ANIMAL_TYPE> out;
    for (const engine::JsonReader& a : list.AsArray()) {
        const Configs::ANIMAL_TYPE type = Animal(a);
        // Fails on the repeated entry, not on the list, so the message points at the second
        // mention. The result keeps the file's order, which the map rules about the first animal
        // depend on.
        if (std::find(out.begin(), out.end(), type) != out.end()) a.Fail(std::string(Configs::Name(type)) + " is listed twice");
        out.push_back(type);
    }
    if (out.empty()) list.Fail("expected at least one animal");
    if (out.size() > max) list.Fail("more than " + std::to_string(max) + " animals");
    return out;
}

// Reads a track segment and the finish line alike. isFinish changes one thing: a CLIMB finish may
// lack its mark here, and the map rules refuse such a finish later for not being flat.
SegmentFields ReadSegment(const engine::JsonReader& r, bool isFinish) {
    // A new segment field needs its key in this list as well as a read below.
    ReadRules::KnownKeys(r, {"_speedModifyer", "_length", "position", "size", "rotation", "_teleportMark", "_audio"});
    SegmentFields s;
    s.kind = Kind(r);
    // Left out, the length is 0, which Check then compares with the rounded size. An 8 long
    // segment without _length passes Read but fails as a map of the game.
    s.length = r.Has("_length") ? ReadRules::Int(r, "_length", 0, static_cast<int>(MAX_COORD)) : 0;
    s.position = ReadRules::Vec3(r, "position", -MAX_COORD, MAX_COORD);
    // The lower bound of 0.01 keeps each extent positive, so half extents in the rule geometry
    // point the way they should.
    s.size = ReadRules::Vec3(r, "size", 0.01, MAX_COORD);
    if (r.Has("rotation")) s.rotation = ReadRules::Vec3(r, "rotation", -360, 360);
    if (r.Has("_teleportMark")) {
        // Keeps hasMark true only on CLIMB segments, so later code can take a mark as belonging to
        // a wall.
        if (s.kind != Configs::SPEED_TYPE::CLIMB) r["_teleportMark"].Fail("only a CLIMB wall carries a teleport mark");
        s.hasMark = true;
        s.mark = ReadRules::Vec3(r, "_teleportMark", -MAX_COORD, MAX_COORD);
    } else if (s.kind == Configs::SPEED_TYPE::CLIMB && !isFinish) {
        // Indexing the absent key gives the message the field's own name rather than the whole
        // segment's.
        r["_teleportMark"].Fail("missing (a CLIMB segment needs its top mark)");
    }
    if (r.Has("_audio")) {
        s.audio = r.String("_audio");
        // rfind with position 0 can match only at the start, so this is a prefix test. Both halves
        // are needed: a name with the prefix may not exist, and an existing sound may not be a
        // terrain loop.
        if (s.audio.rfind("terrain_", 0) != 0 || !engine::SoundSynth::Has(s.audio))
            r["_audio"].Fail("unknown ambient sound " + ReadRules::Quote(s.audio) + " (expected a terrain_* loop)");
    }
    return s;
}

}  // namespace

// Stops at the first bad field, in the order read here, whereas Check collects every problem it
// finds. Nothing half read reaches the caller, since the level is returned only at the end.
LevelSpec LevelSpec::Read(const engine::JsonReader& r) {
    ReadRules::KnownKeys(r, {"format", "map", "_listAnimal", "segments", "obstacles", "_finishLine", "_rivalReactionRanges"});
    LevelSpec level;
    if (const int format = r.Int("format"); format != FORMAT)
        r["format"].Fail("expected format " + std::to_string(FORMAT) + ", got " + std::to_string(format));
    // A missing id becomes empty text. Test tracks may leave it so, but the map-id rule expects
    // digits and reports it.
    level.map = r.Has("map") ? ReadRules::Text(r, "map", 8) : "";
    level.animals = Animals(r["_listAnimal"], Configs::ANIMAL_COUNT);
    const engine::JsonReader segments = r["segments"];
    // Segments are read in file order, which is track order for the rules: each one is compared
    // with the entry before it.
    for (const engine::JsonReader& s : segments.AsArray()) level.segments.push_back(ReadSegment(s, false));
    if (level.segments.empty()) segments.Fail("a level needs at least one segment");
    if (level.segments.size() > MAX_SEGMENTS) segments.Fail("more than " + std::to_string(MAX_SEGMENTS) + " segments");
    if (r.Has("obstacles")) {
        const engine::JsonReader list = r["obstacles"];
        // The size test runs only on a list and leaves any other value to AsArray below. An
        // overlong list is refused before its entries are read.
        if (list.IsArray() && list.Size() > MAX_OBSTACLES) list.Fail("more than " + std::to_string(MAX_OBSTACLES) + " obstacles");
        for (const engine::JsonReader& o : list.AsArray()) {
            ReadRules::KnownKeys(o, {"position", "size", "_listSuitableAnimal", "_isEnableSFX", "style"});
            ObstacleSpec obstacle;
            obstacle.position = ReadRules::Vec3(o, "position", -MAX_COORD, MAX_COORD);
            obstacle.size = ReadRules::Vec3(o, "size", 0.01, MAX_COORD);
            obstacle.suitable = Animals(o["_listSuitableAnimal"], Configs::ANIMAL_COUNT);
            obstacle.sfx = o.BoolOr("_isEnableSFX", true);
            obstacle.style = o.StringOr("style", "crate");
            if (obstacle.style != "crate" && obstacle.style != "stone")
                o["style"].Fail("unknown style " + ReadRules::Quote(obstacle.style) + " (expected crate, stone)");
            level.obstacles.push_back(obstacle);
        }
    }
    if (r.Has("_rivalReactionRanges")) {
        const engine::JsonReader list = r["_rivalReactionRanges"];
        const std::vector<engine::JsonReader> ranges = list.AsArray();
        // Ranges are matched to rivals by position, so a partial list is refused. Leaving the
        // whole field out keeps the vector empty.
        if (ranges.size() != RIVALS) list.Fail("expected one [min, max] per rival (" + std::to_string(RIVALS) + "), got " + std::to_string(ranges.size()));
        for (const engine::JsonReader& range : ranges) {
            const std::vector<engine::JsonReader> ends = range.AsArray();
            if (ends.size() != 2) range.Fail("expected [min, max] in seconds");
            const double lo = ReadRules::Number(ends[0], MIN_REACTION, MAX_REACTION);
            const double hi = ReadRules::Number(ends[1], MIN_REACTION, MAX_REACTION);
            // Equal ends are allowed: [0.5, 0.5] is a fixed reaction, while [0.8, 0.4] fails on
            // its second number. The comparison is made on doubles, before both are narrowed to
            // float.
            if (hi < lo) ends[1].Fail("the longest reaction is below the shortest (" + ReadRules::Quote(std::to_string(lo)) + ")");
            level.rivalReactionRanges.emplace_back(static_cast<float>(lo), static_cast<float>(hi));
        }
    }
    if (r.Has("_finishLine")) {
        level.hasFinish = true;
        level.finish = ReadSegment(r.Object("_finishLine"), true);
    }
    return level;
}
