// The level half of the content check: continuous geometry (each segment's surface meets the
// next; drops land on a floor; walls and slopes lead up), widths that hold the lanes, segment
// sizes, teleport marks above their wall, a finish on the track with a run-out, obstacles on
// their lanes, valid unlocked animals that each have a job, and every kind and feature somewhere.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

#include <glm/glm.hpp>

#include "engine/audio/SoundSynth.h"
#include "race/ContentCheck.h"
#include "race/ContentRules.h"

using nlohmann::json;
using namespace ContentRules;

namespace {

// Lengths share the level's world unit. The riser limits apply to size.z of a CLIMB or CLIFF,
// because the -90 degree pitch turns that extent into its height; the length limits apply to
// size.z of everything else.
constexpr double MIN_WIDTH = 4, MIN_LEN = 4, MAX_LEN = 14, MIN_RISER = 1, MAX_RISER = 4, MAX_DROP = 4;
// The finish z counts as the map length because the start is at z = 0. MAX_MARK_REACH is how far
// past the top of a wall its teleport mark may lie.
constexpr double MIN_MAP = 100, MAX_MAP = 350, MIN_RUNOUT = 6, MAX_MARK_REACH = 2;
constexpr double MIN_PITCH = 5, MAX_PITCH = 35;   // degrees, rising slopes

// Call this only after IsVec3 has accepted the value: get<double>() throws on an element that is
// not a number.
glm::dvec3 Vec(const json& v) { return {v[0].get<double>(), v[1].get<double>(), v[2].get<double>()}; }

// Euler degrees applied z first, then x, then y (the engine's Transform order).
glm::dvec3 Rotate(glm::dvec3 v, glm::dvec3 euler) {
    // A negative x angle tips the front upwards. With euler (-90, 0, 0), forward (0, 0, 1) becomes
    // (0, 1, 0) and up (0, 1, 0) becomes (0, 0, -1), so a wall's running surface faces back down
    // the track.
    const glm::dvec3 r = glm::radians(euler);
    v = {v.x * std::cos(r.z) - v.y * std::sin(r.z), v.x * std::sin(r.z) + v.y * std::cos(r.z), v.z};
    v = {v.x, v.y * std::cos(r.x) - v.z * std::sin(r.x), v.y * std::sin(r.x) + v.z * std::cos(r.x)};
    return {v.x * std::cos(r.y) + v.z * std::sin(r.y), v.y, -v.x * std::sin(r.y) + v.z * std::cos(r.y)};
}

// One usable entry of the level's list, with its box turned into the edges that neighbours must
// share. For a wall of size (6, 1, 2) centred at (0, 1, 10.5), SurfaceStart is its foot (0, 0, 10)
// and Exit is (0, 2, 11): size.z gives the height and size.y the depth along the track.
struct Segment {
    // Position in the JSON list, not in the vector of segments. Unusable entries are dropped from
    // the vector, so the two can differ, and messages must quote this one.
    int index = 0;
    std::string kind;
    glm::dvec3 centre, size, rotation;
    // Kept so that the following segment can read this one's _teleportMark, which can only be
    // judged against the surface above the wall.
    json source;
    glm::dvec3 Forward() const { return Rotate({0, 0, 1}, rotation); }
    glm::dvec3 Up() const { return Rotate({0, 1, 0}, rotation); }
    // The back and front edges of the running surface (its +y face), at lane-centre x.
    glm::dvec3 SurfaceStart() const { return centre + Up() * (size.y / 2) - Forward() * (size.z / 2); }
    // On a slope size.z runs along the surface, so the edge moves by less than that in z: at pitch
    // 20 a length of 10 advances about 9.4 and rises about 3.4.
    glm::dvec3 SurfaceEnd() const { return centre + Up() * (size.y / 2) + Forward() * (size.z / 2); }
    // Where the next segment begins: a wall's is the back edge of its top.
    glm::dvec3 Exit() const { return IsVertical(kind) ? centre + Forward() * (size.z / 2) - Up() * (size.y / 2) : SurfaceEnd(); }
};

std::string Fmt(glm::dvec3 v) { return fmt::format("({:.3g}, {:.3g}, {:.3g})", v.x, v.y, v.z); }

}  // namespace

// Goes over the levels twice: the folder listing catches files with wrong names, then counting
// from 1 to TOTAL_LEVEL catches maps that are absent or do not parse. Rules that span levels come
// last, once every map has added to the shared set.
void ContentCheck::CheckLevels() {
    std::set<std::string> found;
    double water1 = 0, water2 = 0;
    int checked = 0;
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception, and the numbered pass then reports the maps.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(_root) / "levels", ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".json") continue;
        int n = 0;
        // sscanf returns 1 as soon as the number is read, whatever follows it, so the name is also
        // rebuilt and compared. "Level7.json" reads as 7 but is refused because it is not
        // "Level07.json".
        if (std::sscanf(name.c_str(), "Level%2d.json", &n) != 1 || n < 1 || n > TOTAL_LEVEL || name != fmt::format("Level{:02}.json", n))
            Problem("levels/" + name, "(file)", "not a level map (expected Level01.json .. Level60.json)");
    }
    for (int n = 1; n <= TOTAL_LEVEL; ++n) {
        const std::string rel = fmt::format("levels/Level{:02}.json", n);
        const json level = Load(rel);
        // Load has already recorded the reason. Skipping the count below also turns off the rules
        // that span levels.
        if (level.is_null()) continue;
        double water = 0;
        CheckLevel(n, rel, level, found, water);
        if (n == 1) water1 = water;
        if (n == 2) water2 = water;
        ++checked;
    }
    // Run only when every map loaded; otherwise an absent map could be the one holding the feature
    // and the report would mislead.
    if (checked == TOTAL_LEVEL) {
        if (water2 <= water1) Problem("levels/Level02.json", "segments", "level 2 must run over longer water than level 1");
        for (std::string_view item : KINDS)
            if (!found.count(std::string(item))) Problem("levels", "(all levels)", fmt::format("no level has any {}", item));
        // These names must match the strings CheckLevel inserts. They share one set with the
        // terrain kinds, which are upper case and so cannot clash with them.
        for (const char* item : {"drop", "gap", "obstacle", "teleport mark", "sound"})
            if (!found.count(item)) Problem("levels", "(all levels)", std::string("no level has any ") + item);
    }
}

// Works in stages, each leaving checked data for the next: the race's animals, the usable
// segments, the finish z, then the obstacles and the jobs. A problem rarely ends the method, so
// one run reports as much as it can. The set is shared by all levels, while waterLength is added
// to and must arrive as zero.
void ContentCheck::CheckLevel(int number, const std::string& rel, const json& level, std::set<std::string>& found, double& waterLength) {
    auto problem = [&](const std::string& field, const std::string& text) { Problem(rel, field, text); };
    // Must come first, since json::value() throws when called on anything but an object.
    if (!level.is_object()) {
        problem("(file)", "expected a JSON object");
        return;
    }
    if (Str(level.value("map", json())) != fmt::format("{:02}", number))
        problem("map", fmt::format("expected \"{:02}\" (the file's map id), found {}", number, Shown(level.value("map", json()))));

    // Animals: three valid, distinct, unlocked by this level.
    std::vector<std::string> race;
    const json animals = level.value("_listAnimal", json());
    if (!animals.is_array() || animals.empty()) {
        problem("_listAnimal", "missing or empty (expected a list of animal names)");
    } else {
        for (size_t i = 0; i < animals.size(); ++i) {
            const std::string a = Str(animals[i]);
            const std::string f = fmt::format("_listAnimal[{}]", i);
            if (!Contains(ANIMALS, a)) {
                problem(f, "unknown animal " + Shown(animals[i]) + " (expected MONKEY, HORSE, FISH, ELEPHANT, CHEETAH, EAGLE, RABBIT, SQUIRREL, WOLF, CAMEL)");
                continue;
            }
            // Names are checked through the whole list, but only the first three entries race. A
            // bad name among those three is not replaced by the fourth: an unknown name, HORSE,
            // FISH, MONKEY leaves two valid animals and is reported below.
            if (i >= 3) continue;
            if (std::find(race.begin(), race.end(), a) != race.end()) {
                problem(f, a + " is listed twice among the race's first three");
                continue;
            }
            // The first level that may offer the animal. A table row with EndLevel 5 gives 6, so
            // level 5 is reported and level 6 passes. A null table has no rows to loop over, and
            // the check below then stays quiet about animals it cannot place.
            std::optional<int> first;
            if (Contains(STARTING_ANIMALS, a)) first = 1;
            for (const json& row : _unlocks)
                if (Str(row.value("Animal", json())) == a) first = row["EndLevel"].get<int>() + 1;
            if (!first && !_unlocks.is_null()) problem(f, a + " is neither a starting animal nor in the unlock table");
            else if (first && number < *first) problem(f, fmt::format("{} is only unlocked from level {}", a, *first));
            // A locked animal still joins the race list, so the obstacle and job checks below can
            // run for it.
            race.push_back(a);
        }
        if (race.size() < 3) problem("_listAnimal", fmt::format("a race needs three animals, found {} valid", race.size()));
    }

    // Segments, field by field, then the joints between neighbours.
    std::vector<Segment> segs;
    const json list = level.value("segments", json());
    if (!list.is_array() || list.empty()) problem("segments", "missing or empty");
    // The type is tested again in the condition because a JSON object also has a size but cannot
    // be indexed by number.
    for (size_t i = 0; list.is_array() && i < list.size(); ++i) {
        const json& s = list[i];
        const std::string f = fmt::format("segments[{}]", i);
        if (!s.is_object()) {
            problem(f, "not an object");
            continue;
        }
        const std::string kind = Str(s.value("_speedModifyer", json()));
        bool ok = Contains(KINDS, kind);
        if (!ok) problem(f + "._speedModifyer", "unknown kind " + Shown(s.value("_speedModifyer", json())) +
                                                    " (expected LAND, WATER, SNOW, SAND, WOOD, CLIMB, CLIFF, SLOPE)");
        for (const char* key : {"position", "size", "rotation"})
            if (!IsVec3(s.value(key, json()))) {
                problem(f + "." + key, "expected three numbers, found " + Shown(s.value(key, json())));
                ok = false;
            }
        // Only now is the entry given up, after its kind and all three vectors have been reported.
        // It never reaches segs, so the joint to its successor is not checked either.
        if (!ok) continue;
        Segment seg{static_cast<int>(i), kind, Vec(s["position"]), Vec(s["size"]), Vec(s["rotation"]), s};
        if (std::min({seg.size.x, seg.size.y, seg.size.z}) <= 0) {
            problem(f + ".size", "every extent must be positive, found " + Fmt(seg.size));
            continue;
        }
        if (seg.size.x < MIN_WIDTH) problem(f + ".size", fmt::format("width {:.3g} is below {:g}", seg.size.x, MIN_WIDTH));
        // The outermost lane plus the widest racer must fit in half the width, after any sideways
        // shift. With the outer lane at 1.5, a centred segment 4 wide leaves 0.5 for the radius,
        // and shifting it by 0.2 leaves 0.3.
        if (std::abs(seg.centre.x) + LANES[2] + MAX_RACER_RADIUS > seg.size.x / 2 + EPS)
            problem(f + ".position", "the segment does not hold the lanes at x = -1.5, 0, 1.5");
        const glm::dvec3 rot = seg.rotation;
        if (IsVertical(kind)) {
            // The angle is compared as written, so an equivalent one such as 270 is refused too.
            if (std::abs(rot.x + 90) > EPS || std::abs(rot.y) > EPS || std::abs(rot.z) > EPS)
                problem(f + ".rotation", "a " + kind + " face stands upright: expected (-90, 0, 0), found " + Fmt(rot));
            if (seg.size.z < MIN_RISER || seg.size.z > MAX_RISER)
                problem(f + ".size", fmt::format("{} height {:.3g} is outside {:g}..{:g}", kind, seg.size.z, MIN_RISER, MAX_RISER));
        } else {
            if (kind == "SLOPE") {
                // The pitch is the negated x angle: -20 rises by 20 degrees and passes, while +20
                // would descend and falls below the minimum.
                if (std::abs(rot.y) > EPS || std::abs(rot.z) > EPS || -rot.x < MIN_PITCH || -rot.x > MAX_PITCH)
                    problem(f + ".rotation", fmt::format("a slope rises {:g}..{:g} degrees: expected (-pitch, 0, 0), found {}", MIN_PITCH, MAX_PITCH, Fmt(rot)));
            } else if (std::abs(rot.x) > EPS || std::abs(rot.y) > EPS || std::abs(rot.z) > EPS) {
                problem(f + ".rotation", "a " + kind + " segment lies flat: expected (0, 0, 0), found " + Fmt(rot));
            }
            if (seg.size.z < MIN_LEN || seg.size.z > MAX_LEN)
                problem(f + ".size", fmt::format("length {:.3g} is outside {:g}..{:g}", seg.size.z, MIN_LEN, MAX_LEN));
        }
        const json len = s.value("_length", json());
        // _length is size.z rounded to a whole number with halves going up: 7.4 needs 7 and 7.5
        // needs 8. It covers walls as well, where it follows the height. The integer test must
        // precede get<int>().
        if (!len.is_number_integer() || len.get<int>() != static_cast<int>(std::floor(seg.size.z + 0.5)))
            problem(f + "._length", Shown(len) + fmt::format(" does not match the authored length {:.3g}", seg.size.z));
        const json mark = s.value("_teleportMark", json());
        // Only the presence and shape of the mark are judged here; its place is checked when the
        // next segment is read.
        if (kind == "CLIMB" && !IsVec3(mark)) problem(f + "._teleportMark", "a climbing wall needs a teleport mark (three numbers)");
        if (kind != "CLIMB" && !mark.is_null()) problem(f + "._teleportMark", "only a CLIMB wall carries a teleport mark");
        if (kind == "CLIMB" && IsVec3(mark)) found.insert("teleport mark");
        const json audio = s.value("_audio", json());
        if (!audio.is_null()) {
            const std::string clip = Str(audio);
            if (clip.rfind("terrain_", 0) != 0 || !engine::SoundSynth::Has(clip)) problem(f + "._audio", "unknown ambient sound " + Shown(audio) + " (expected a terrain_* loop)");
            else found.insert("sound");
        }
        found.insert(kind);
        if (kind == "WATER") waterLength += seg.size.z;

        // Joints are checked only between entries adjacent in the file. After a dropped entry the
        // last stored segment is not the true neighbour, and comparing with it would report a
        // false hole.
        if (!segs.empty() && segs.back().index == seg.index - 1) {
            const Segment& prev = segs.back();
            const glm::dvec3 p = prev.Exit(), st = seg.SurfaceStart();
            // Positive when this surface begins higher than the previous one ended.
            const double dy = st.y - p.y;
            // Heights are compared only when the edges meet in z, since a step between edges that
            // do not touch says nothing useful.
            if (std::abs(p.z - st.z) > EPS) {
                problem(f + ".position", fmt::format("starts at z = {:.3f} but segments[{}] ends at z = {:.3f} ({} along the track)", st.z,
                                                     prev.index, p.z, st.z > p.z ? "a hole" : "an overlap"));
            } else {
                if (std::abs(p.x - st.x) > EPS) problem(f + ".position", fmt::format("is shifted sideways by {:.3f} from segments[{}]", st.x - p.x, prev.index));
                if (IsVertical(kind)) {
                    if (!IsFlat(prev.kind)) problem(f + "._speedModifyer", "a " + kind + " must stand on a flat segment, not after " + prev.kind);
                    else if (std::abs(dy) > EPS) problem(f + ".position", fmt::format("the {}'s foot is {:.3f} off the surface before it", kind, dy));
                } else if (IsVertical(prev.kind)) {
                    if (!IsFlat(kind)) problem(f + "._speedModifyer", "the top of a " + prev.kind + " must lead onto a flat segment, not " + kind);
                    else if (std::abs(dy) > EPS) problem(f + ".position", fmt::format("surface is {:.3f} off the top of the {} before it", dy, prev.kind));
                    const json pm = prev.source.value("_teleportMark", json());
                    if (prev.kind == "CLIMB" && IsVec3(pm)) {
                        const glm::dvec3 m = Vec(pm), e = seg.SurfaceEnd();
                        // The mark must lie strictly inside the upper surface and at most
                        // MAX_MARK_REACH past its start. If that surface starts at z = 40, a mark
                        // at 41 passes, while 40 and 42.5 are both refused.
                        if (std::abs(m.y - st.y) > EPS || !(st.z < m.z && m.z < e.z) || m.z - st.z > MAX_MARK_REACH)
                            problem(fmt::format("segments[{}]._teleportMark", prev.index),
                                    fmt::format("{} is not on the surface just above the wall (segments[{}], y = {:.3f}, z from {:.3f})", Fmt(m), seg.index, st.y, st.z));
                    }
                } else if (prev.kind == "SLOPE" || kind == "SLOPE") {
                    // Neither a step up nor a drop is allowed beside a slope, unlike between two
                    // flat segments, where a drop within the limit is fine.
                    if (std::abs(dy) > EPS) problem(f + ".position", fmt::format("a slope must meet its neighbours flush; the step here is {:.3f}", dy));
                    if (prev.kind == "SLOPE" && kind == "WATER")
                        problem(f + "._speedModifyer", "water right after a slope is never taken as terrain; put ground between");
                } else if (dy > EPS) {
                    problem(f + ".position", fmt::format("steps up {:.3f} without a wall or slope (racers would be blocked)", dy));
                } else if (dy < -EPS) {
                    if (-dy > MAX_DROP) problem(f + ".position", fmt::format("drop of {:.3f} is deeper than {:g}", -dy, MAX_DROP));
                    found.insert("drop");
                }
            }
        }
        // Must stay after the joint checks: prev refers into segs, and growing the vector could
        // leave it dangling. seg itself is moved from here.
        segs.push_back(std::move(seg));
    }
    // Everything below needs at least one segment, from front() and back() to the surface lookup.
    if (segs.empty()) return;
    {
        const Segment& first = segs.front();
        const glm::dvec3 s = first.SurfaceStart(), e = first.SurfaceEnd();
        // The index test also catches a first entry that was dropped as unusable, which would
        // otherwise let a later segment pass as the start.
        if (first.index != 0 || !IsFlat(first.kind)) problem("segments[0]", "the track must begin with a flat segment");
        else if (!(s.z <= -2.0 && e.z > 0 && std::abs(s.y) <= EPS))
            problem("segments[0].position", "the start (z = 0) must lie on it, at surface height 0, with at least 2 behind");
    }
    // A gap: a ledge, a drop onto a floor, and a way back up to a landing below the ledge.
    int gaps = 0;
    // Looks at three stored segments in a row. With a ledge at 4 and a floor at 1, a wall 2 high
    // comes out at 3 and makes a gap; one 3 high returns to 4 and does not.
    for (size_t n = 2; n < segs.size(); ++n) {
        const Segment &a = segs[n - 2], &floor = segs[n - 1], &up = segs[n];
        if (IsFlat(a.kind) && IsFlat(floor.kind) && (up.kind == "CLIMB" || up.kind == "SLOPE")) {
            const double ledge = a.Exit().y;
            if (floor.SurfaceStart().y < ledge - EPS && up.Exit().y < ledge - EPS) ++gaps;
        }
    }
    if (gaps) found.insert("gap");
    // The flat segment under z: (position in segs, surface y).
    auto surfaceAt = [&](double z) -> std::optional<std::pair<size_t, double>> {
        // Walls and slopes are passed over, so a z above them yields nothing. At a seam both
        // neighbours match within EPS and the earlier one wins. The start height holds for the
        // whole segment because flat segments are not tilted.
        for (size_t i = 0; i < segs.size(); ++i)
            if (IsFlat(segs[i].kind) && segs[i].SurfaceStart().z - EPS <= z && z <= segs[i].SurfaceEnd().z + EPS)
                return std::make_pair(i, segs[i].SurfaceStart().y);
        return std::nullopt;
    };

    // Finish line.
    std::optional<double> finishZ;
    const json fin = level.value("_finishLine", json());
    if (!fin.is_object() || !IsVec3(fin.value("position", json())) || !IsVec3(fin.value("size", json()))) {
        problem("_finishLine", "missing, or without position and size (three numbers each)");
    } else {
        if (!IsFlat(Str(fin.value("_speedModifyer", json()))))
            problem("_finishLine._speedModifyer", "expected one of LAND, WATER, SNOW, SAND, WOOD, found " + Shown(fin.value("_speedModifyer", json())));
        const glm::dvec3 pos = Vec(fin["position"]), size = Vec(fin["size"]);
        // Set even if the position fails the checks below, so obstacles can still be compared with
        // it. It stays empty only when the finish entry is malformed.
        finishZ = pos.z;
        if (pos.z < MIN_MAP || pos.z > MAX_MAP)
            problem("_finishLine.position", fmt::format("map length (finish z) {:.3f} is outside {:g}..{:g}", pos.z, MIN_MAP, MAX_MAP));
        if (size.x < MIN_WIDTH || std::min({size.x, size.y, size.z}) <= 0)
            problem("_finishLine.size", fmt::format("the finish volume must be at least {:g} wide, found {}", MIN_WIDTH, Fmt(size)));
        if (auto under = surfaceAt(pos.z)) {
            // Positions are box centres, so the bottom is half the height lower: a volume 4 high
            // on a surface at 0 needs y = 2.
            if (std::abs(pos.y - size.y / 2 - under->second) > EPS)
                problem("_finishLine.position", fmt::format("the finish volume must stand on the track (surface y = {:.3f})", under->second));
            const double end = segs.back().SurfaceEnd().z;
            if (end < pos.z + MIN_RUNOUT - EPS)
                problem(fmt::format("segments[{}]", segs.back().index),
                        fmt::format("the track ends {:.3f} past the finish; racers need {:g} to run out", end - pos.z, MIN_RUNOUT));
            for (size_t i = under->first + 1; i < segs.size(); ++i)
                if (!IsFlat(segs[i].kind) || std::abs(segs[i].SurfaceStart().y - under->second) > EPS)
                    problem(fmt::format("segments[{}]", segs[i].index), "the run-out after the finish must stay flat and level");
        } else {
            problem("_finishLine.position", fmt::format("z = {:.3f} is not over a flat segment", pos.z));
        }
    }

    // Obstacles.
    const json obs = level.value("obstacles", json::array());
    if (!obs.is_array()) problem("obstacles", "expected a list");
    std::set<std::string> used;
    for (size_t i = 0; obs.is_array() && i < obs.size(); ++i) {
        const json& o = obs[i];
        const std::string f = fmt::format("obstacles[{}]", i);
        if (!o.is_object() || !IsVec3(o.value("position", json())) || !IsVec3(o.value("size", json()))) {
            problem(f, "expected an object with position and size (three numbers each)");
            continue;
        }
        const glm::dvec3 pos = Vec(o["position"]), size = Vec(o["size"]);
        if (std::min({size.x, size.y, size.z}) < 0.3) problem(f + ".size", "every extent must be at least 0.3, found " + Fmt(size));
        if (size.x > LANES[1] - LANES[0] - 0.05) problem(f + ".size", fmt::format("width {:.3g} reaches into the next lane", size.x));
        const json suit = o.value("_listSuitableAnimal", json());
        bool suitOk = suit.is_array() && !suit.empty();
        for (size_t k = 0; suitOk && k < suit.size(); ++k) suitOk = Contains(ANIMALS, Str(suit[k]));
        if (!suitOk) {
            problem(f + "._listSuitableAnimal", "expected a non-empty list of animal names, found " + Shown(suit));
        } else {
            bool any = false;
            for (const json& a : suit)
                if (std::find(race.begin(), race.end(), Str(a)) != race.end()) {
                    // Only the first racing animal in the obstacle's own order is credited with a
                    // job. For HORSE, MONKEY in a race with both, HORSE gets it and MONKEY must
                    // earn one elsewhere.
                    if (!any) used.insert(Str(a));
                    any = true;
                }
            if (!any && !race.empty()) problem(f + "._listSuitableAnimal", "none of its animals is among the level's animals (racers would be blocked for good)");
        }
        if (o.contains("_isEnableSFX") && !o["_isEnableSFX"].is_boolean()) problem(f + "._isEnableSFX", "expected true or false");
        const std::string style = o.contains("style") ? Str(o["style"]) : "crate";
        if (style != "crate" && style != "stone") problem(f + ".style", "unknown style " + Shown(o.value("style", json())) + " (expected crate, stone)");
        double lane = 1e9;
        for (float x : LANES) lane = std::min(lane, std::abs(pos.x - x));
        if (lane > 0.05) problem(f + ".position", fmt::format("x = {:.3f} is not on a lane (-1.5, 0, 1.5)", pos.x));
        // The back and front edges must fall on the same segment. An obstacle starting exactly on
        // the seam of two flat segments is refused, because its back edge is matched to the
        // earlier one.
        const auto a = surfaceAt(pos.z - size.z / 2), b = surfaceAt(pos.z + size.z / 2);
        if (!a || !b || a->first != b->first) {
            problem(f + ".position", "does not stand within one flat segment");
            continue;
        }
        if (segs[a->first].kind == "WATER") problem(f + ".position", "stands in water");
        if (std::abs(pos.y - size.y / 2 - a->second) > EPS)
            problem(f + ".position", fmt::format("must stand on the surface (y = {:.3f}), its bottom is at {:.3f}", a->second, pos.y - size.y / 2));
        // Measured from the front face: with the finish at 200, an obstacle may reach 197 but not
        // 197.5.
        if (finishZ && pos.z + size.z / 2 > *finishZ - 3) problem(f + ".position", "stands within 3 of the finish or past it");
        found.insert("obstacle");
    }

    // What the animals must do: passable features, and a job for each of the three.
    if (race.size() == 3 && !_stats.is_null()) {
        std::set<std::string> kinds;
        for (const Segment& s : segs) kinds.insert(s.kind);
        auto has = [&](const char* a) { return std::find(race.begin(), race.end(), a) != race.end(); };
        if (kinds.count("CLIMB") && !has("MONKEY") && !has("SQUIRREL") && !has("EAGLE"))
            problem("segments", "has climbing walls but none of the level's animals climbs or flies");
        if (kinds.count("CLIFF") && !has("EAGLE")) problem("segments", "has a cliff but no EAGLE among the level's animals");
        // For each terrain in the level, the fastest of the three gets the job. The comparison is
        // strict, so speeds 3, 5, 5 credit the second animal, and a terrain on which all score
        // zero credits nobody.
        for (const std::string& k : kinds) {
            size_t best = 0;
            double bestSpeed = 0;
            for (size_t i = 0; i < race.size(); ++i) {
                const double s = GroundSpeed(_stats[race[i]], k);
                if (s > bestSpeed) best = i, bestSpeed = s;
            }
            if (bestSpeed > 0) used.insert(race[best]);
        }
        if (gaps && has("SQUIRREL")) used.insert("SQUIRREL");
        for (const std::string& a : race)
            if (!used.count(a)) problem("_listAnimal", a + " has no terrain, obstacle or gap in this level that needs it");
        // Vectors compare element by element, so the order of the three matters as well.
        if ((number == 1 || number == 2) && race != std::vector<std::string>{"MONKEY", "HORSE", "FISH"})
            problem("_listAnimal", "the first levels offer MONKEY, HORSE, FISH");
        if (number == 1) {
            int walls = 0;
            bool low = true;
            for (const Segment& s : segs) {
                if (s.kind != "LAND" && s.kind != "WATER" && s.kind != "CLIMB") {
                    problem("segments", "level 1 runs over land, water and one low wall only");
                    break;
                }
                // Both statements belong to the if. Once a wall higher than 1.5 is seen, low stays
                // false; with no wall it stays true, and the count test below reports the level.
                if (s.kind == "CLIMB") ++walls, low = low && s.size.z <= 1.5;
            }
            if (walls != 1 || !low) problem("segments", "level 1 has exactly one low wall (at most 1.5 high)");
        }
    }
}
