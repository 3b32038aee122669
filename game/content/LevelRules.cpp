// LevelSpec::Check: continuous geometry (each segment's surface meets the next; drops land on a
// floor; walls and slopes lead up), widths that hold the lanes, segment sizes, teleport marks
// above their wall, a finish on the track with a run-out, obstacles on their lanes, three
// distinct animals. Rules that need other files (animals unlocked by the level, each animal
// having a job) are check-content's.
#include <algorithm>
#include <cmath>
#include <optional>

#include <fmt/format.h>

#include "content/LevelFile.h"

namespace {

using S = Configs::SPEED_TYPE;
constexpr double MIN_WIDTH = 4, MIN_LEN = 4, MAX_LEN = 14, MIN_RISER = 1, MAX_RISER = 4, MAX_DROP = 4;
constexpr double MIN_MAP = 100, MAX_MAP = 350, MIN_RUNOUT = 6, MAX_MARK_REACH = 2;
constexpr double MIN_PITCH = 5, MAX_PITCH = 35;   // degrees, rising slopes
constexpr double LANE_X = 1.5, MAX_RACER_RADIUS = 0.5, EPS = 1e-3;

bool IsFlat(S k) { return k == S::LAND || k == S::WATER || k == S::SNOW || k == S::SAND || k == S::WOOD; }
bool IsVertical(S k) { return k == S::CLIMB || k == S::CLIFF; }
std::string KindName(S k) { return std::string(Configs::Name(k)); }

// Euler degrees applied z first, then x, then y (the engine's Transform order).
glm::dvec3 Rotate(glm::dvec3 v, glm::dvec3 euler) {
    const glm::dvec3 r = glm::radians(euler);
    v = {v.x * std::cos(r.z) - v.y * std::sin(r.z), v.x * std::sin(r.z) + v.y * std::cos(r.z), v.z};
    v = {v.x, v.y * std::cos(r.x) - v.z * std::sin(r.x), v.y * std::sin(r.x) + v.z * std::cos(r.x)};
    return {v.x * std::cos(r.y) + v.z * std::sin(r.y), v.y, -v.x * std::sin(r.y) + v.z * std::cos(r.y)};
}

struct Segment {
    size_t index = 0;
    const SegmentFields* authored = nullptr;
    S kind = S::LAND;
    glm::dvec3 centre, size, rotation;
    glm::dvec3 Forward() const { return Rotate({0, 0, 1}, rotation); }
    glm::dvec3 Up() const { return Rotate({0, 1, 0}, rotation); }
    // The back and front edges of the running surface (its +y face), at lane-centre x.
    glm::dvec3 SurfaceStart() const { return centre + Up() * (size.y / 2) - Forward() * (size.z / 2); }
    glm::dvec3 SurfaceEnd() const { return centre + Up() * (size.y / 2) + Forward() * (size.z / 2); }
    // Where the next segment begins: a wall's is the back edge of its top.
    glm::dvec3 Exit() const { return IsVertical(kind) ? centre + Forward() * (size.z / 2) - Up() * (size.y / 2) : SurfaceEnd(); }
};

std::string Fmt(glm::dvec3 v) { return fmt::format("({:.3g}, {:.3g}, {:.3g})", v.x, v.y, v.z); }

}  // namespace

std::vector<std::string> LevelSpec::Check(const LevelSpec& level, int number) {
    std::vector<std::string> out;
    auto problem = [&](const std::string& field, const std::string& text) { out.push_back(field + ": " + text); };
    if (level.map != fmt::format("{:02}", number))
        problem("map", fmt::format("expected \"{:02}\" (the file's map id), found \"{}\"", number, level.map));
    if (level.animals.size() != static_cast<size_t>(RACE_ANIMALS))
        problem("_listAnimal", fmt::format("a race offers {} distinct animals, found {}", RACE_ANIMALS, level.animals.size()));

    std::vector<Segment> segs;
    for (size_t i = 0; i < level.segments.size(); ++i) {
        const SegmentFields& authored = level.segments[i];
        const std::string f = fmt::format("segments[{}]", i);
        Segment seg{i, &authored, authored.kind, glm::dvec3(authored.position), glm::dvec3(authored.size), glm::dvec3(authored.rotation)};
        const S kind = seg.kind;
        if (seg.size.x < MIN_WIDTH) problem(f + ".size", fmt::format("width {:.3g} is below {:g}", seg.size.x, MIN_WIDTH));
        if (std::abs(seg.centre.x) + LANE_X + MAX_RACER_RADIUS > seg.size.x / 2 + EPS)
            problem(f + ".position", "the segment does not hold the lanes at x = -1.5, 0, 1.5");
        const glm::dvec3 rot = seg.rotation;
        if (IsVertical(kind)) {
            if (std::abs(rot.x + 90) > EPS || std::abs(rot.y) > EPS || std::abs(rot.z) > EPS)
                problem(f + ".rotation", "a " + KindName(kind) + " face stands upright: expected (-90, 0, 0), found " + Fmt(rot));
            if (seg.size.z < MIN_RISER || seg.size.z > MAX_RISER)
                problem(f + ".size", fmt::format("{} height {:.3g} is outside {:g}..{:g}", KindName(kind), seg.size.z, MIN_RISER, MAX_RISER));
        } else {
            if (kind == S::SLOPE) {
                if (std::abs(rot.y) > EPS || std::abs(rot.z) > EPS || -rot.x < MIN_PITCH || -rot.x > MAX_PITCH)
                    problem(f + ".rotation", fmt::format("a slope rises {:g}..{:g} degrees: expected (-pitch, 0, 0), found {}", MIN_PITCH, MAX_PITCH, Fmt(rot)));
            } else if (std::abs(rot.x) > EPS || std::abs(rot.y) > EPS || std::abs(rot.z) > EPS) {
                problem(f + ".rotation", "a " + KindName(kind) + " segment lies flat: expected (0, 0, 0), found " + Fmt(rot));
            }
            if (seg.size.z < MIN_LEN || seg.size.z > MAX_LEN)
                problem(f + ".size", fmt::format("length {:.3g} is outside {:g}..{:g}", seg.size.z, MIN_LEN, MAX_LEN));
        }
        if (authored.length != static_cast<int>(std::floor(seg.size.z + 0.5)))
            problem(f + "._length", fmt::format("{} does not match the authored length {:.3g}", authored.length, seg.size.z));

        if (!segs.empty()) {
            const Segment& prev = segs.back();
            const glm::dvec3 p = prev.Exit(), st = seg.SurfaceStart();
            const double dy = st.y - p.y;
            if (std::abs(p.z - st.z) > EPS) {
                problem(f + ".position", fmt::format("starts at z = {:.3f} but segments[{}] ends at z = {:.3f} ({} along the track)", st.z,
                                                     prev.index, p.z, st.z > p.z ? "a hole" : "an overlap"));
            } else {
                if (std::abs(p.x - st.x) > EPS) problem(f + ".position", fmt::format("is shifted sideways by {:.3f} from segments[{}]", st.x - p.x, prev.index));
                if (IsVertical(kind)) {
                    if (!IsFlat(prev.kind)) problem(f + "._speedModifyer", "a " + KindName(kind) + " must stand on a flat segment, not after " + KindName(prev.kind));
                    else if (std::abs(dy) > EPS) problem(f + ".position", fmt::format("the {}'s foot is {:.3f} off the surface before it", KindName(kind), dy));
                } else if (IsVertical(prev.kind)) {
                    if (!IsFlat(kind)) problem(f + "._speedModifyer", "the top of a " + KindName(prev.kind) + " must lead onto a flat segment, not " + KindName(kind));
                    else if (std::abs(dy) > EPS) problem(f + ".position", fmt::format("surface is {:.3f} off the top of the {} before it", dy, KindName(prev.kind)));
                    if (prev.kind == S::CLIMB && prev.authored->hasMark) {
                        const glm::dvec3 m(prev.authored->mark), e = seg.SurfaceEnd();
                        if (std::abs(m.y - st.y) > EPS || !(st.z < m.z && m.z < e.z) || m.z - st.z > MAX_MARK_REACH)
                            problem(fmt::format("segments[{}]._teleportMark", prev.index),
                                    fmt::format("{} is not on the surface just above the wall (segments[{}], y = {:.3f}, z from {:.3f})", Fmt(m), seg.index, st.y, st.z));
                    }
                } else if (prev.kind == S::SLOPE || kind == S::SLOPE) {
                    if (std::abs(dy) > EPS) problem(f + ".position", fmt::format("a slope must meet its neighbours flush; the step here is {:.3f}", dy));
                    if (prev.kind == S::SLOPE && kind == S::WATER)
                        problem(f + "._speedModifyer", "water right after a slope is never taken as terrain; put ground between");
                } else if (dy > EPS) {
                    problem(f + ".position", fmt::format("steps up {:.3f} without a wall or slope (racers would be blocked)", dy));
                } else if (dy < -EPS && -dy > MAX_DROP) {
                    problem(f + ".position", fmt::format("drop of {:.3f} is deeper than {:g}", -dy, MAX_DROP));
                }
            }
        }
        segs.push_back(seg);
    }
    if (segs.empty()) return out;
    {
        const Segment& first = segs.front();
        const glm::dvec3 s = first.SurfaceStart(), e = first.SurfaceEnd();
        if (!IsFlat(first.kind)) problem("segments[0]", "the track must begin with a flat segment");
        else if (!(s.z <= -2.0 && e.z > 0 && std::abs(s.y) <= EPS))
            problem("segments[0].position", "the start (z = 0) must lie on it, at surface height 0, with at least 2 behind");
    }
    // The flat segment under z: (position in segs, surface y).
    auto surfaceAt = [&](double z) -> std::optional<std::pair<size_t, double>> {
        for (size_t i = 0; i < segs.size(); ++i)
            if (IsFlat(segs[i].kind) && segs[i].SurfaceStart().z - EPS <= z && z <= segs[i].SurfaceEnd().z + EPS)
                return std::make_pair(i, segs[i].SurfaceStart().y);
        return std::nullopt;
    };

    std::optional<double> finishZ;
    if (!level.hasFinish) {
        problem("_finishLine", "missing (a map of the game has a finish)");
    } else {
        if (!IsFlat(level.finish.kind))
            problem("_finishLine._speedModifyer", "expected one of LAND, WATER, SNOW, SAND, WOOD, found " + KindName(level.finish.kind));
        const glm::dvec3 pos(level.finish.position), size(level.finish.size);
        finishZ = pos.z;
        if (pos.z < MIN_MAP || pos.z > MAX_MAP)
            problem("_finishLine.position", fmt::format("map length (finish z) {:.3f} is outside {:g}..{:g}", pos.z, MIN_MAP, MAX_MAP));
        if (size.x < MIN_WIDTH) problem("_finishLine.size", fmt::format("the finish volume must be at least {:g} wide, found {}", MIN_WIDTH, Fmt(size)));
        if (auto under = surfaceAt(pos.z)) {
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

    for (size_t i = 0; i < level.obstacles.size(); ++i) {
        const ObstacleSpec& o = level.obstacles[i];
        const std::string f = fmt::format("obstacles[{}]", i);
        const glm::dvec3 pos(o.position), size(o.size);
        if (std::min({size.x, size.y, size.z}) < 0.3) problem(f + ".size", "every extent must be at least 0.3, found " + Fmt(size));
        if (size.x > LANE_X - 0.05) problem(f + ".size", fmt::format("width {:.3g} reaches into the next lane", size.x));
        const bool anyRacer = std::any_of(o.suitable.begin(), o.suitable.end(), [&](Configs::ANIMAL_TYPE a) {
            return std::find(level.animals.begin(), level.animals.end(), a) != level.animals.end();
        });
        if (!anyRacer) problem(f + "._listSuitableAnimal", "none of its animals is among the level's animals (racers would be blocked for good)");
        double lane = 1e9;
        for (double x : {-LANE_X, 0.0, LANE_X}) lane = std::min(lane, std::abs(pos.x - x));
        if (lane > 0.05) problem(f + ".position", fmt::format("x = {:.3f} is not on a lane (-1.5, 0, 1.5)", pos.x));
        const auto a = surfaceAt(pos.z - size.z / 2), b = surfaceAt(pos.z + size.z / 2);
        if (!a || !b || a->first != b->first) {
            problem(f + ".position", "does not stand within one flat segment");
            continue;
        }
        if (segs[a->first].kind == S::WATER) problem(f + ".position", "stands in water");
        if (std::abs(pos.y - size.y / 2 - a->second) > EPS)
            problem(f + ".position", fmt::format("must stand on the surface (y = {:.3f}), its bottom is at {:.3f}", a->second, pos.y - size.y / 2));
        if (finishZ && pos.z + size.z / 2 > *finishZ - 3) problem(f + ".position", "stands within 3 of the finish or past it");
    }

    // Walls need a climber or a flyer, cliffs the eagle.
    using A = Configs::ANIMAL_TYPE;
    auto has = [&](A a) { return std::find(level.animals.begin(), level.animals.end(), a) != level.animals.end(); };
    const bool walls = std::any_of(segs.begin(), segs.end(), [](const Segment& s) { return s.kind == S::CLIMB; });
    const bool cliffs = std::any_of(segs.begin(), segs.end(), [](const Segment& s) { return s.kind == S::CLIFF; });
    if (walls && !has(A::MONKEY) && !has(A::SQUIRREL) && !has(A::EAGLE))
        problem("segments", "has climbing walls but none of the level's animals climbs or flies");
    if (cliffs && !has(A::EAGLE)) problem("segments", "has a cliff but no EAGLE among the level's animals");
    if (!level.animals.empty() && level.animals.front() == A::EAGLE)
        problem("_listAnimal[0]", "the eagle must not come first (a player who never switches would fly it to the front)");
    if (has(A::EAGLE) && has(A::ELEPHANT))
        problem("_listAnimal", "the eagle and the elephant are not offered together (the eagle passes obstacles too)");
    if (number == 1 || number == 2) {
        if (level.animals != std::vector<A>{A::MONKEY, A::HORSE, A::FISH}) problem("_listAnimal", "the first levels offer MONKEY, HORSE, FISH");
    }
    if (number == 1) {
        int wallCount = 0;
        bool low = true;
        for (const Segment& s : segs) {
            if (s.kind != S::LAND && s.kind != S::WATER && s.kind != S::CLIMB) {
                problem("segments", "level 1 runs over land, water and one low wall only");
                break;
            }
            if (s.kind == S::CLIMB) ++wallCount, low = low && s.size.z <= 1.5;
        }
        if (wallCount != 1 || !low) problem("segments", "level 1 has exactly one low wall (at most 1.5 high)");
    }
    return out;
}

LevelSpec::Summary LevelSpec::Summarise(const LevelSpec& level) {
    Summary out;
    std::vector<Segment> segs;
    for (size_t i = 0; i < level.segments.size(); ++i) {
        const SegmentFields& authored = level.segments[i];
        segs.push_back({i, &authored, authored.kind, glm::dvec3(authored.position), glm::dvec3(authored.size), glm::dvec3(authored.rotation)});
        out.found.insert(KindName(authored.kind));
        if (authored.kind == S::WATER) out.waterLength += authored.size.z;
        if (authored.hasMark) out.found.insert("teleport mark");
        if (!authored.audio.empty()) out.found.insert("sound");
        if (i > 0 && IsFlat(authored.kind) && IsFlat(segs[i - 1].kind) && segs[i].SurfaceStart().y < segs[i - 1].Exit().y - EPS) out.found.insert("drop");
    }
    for (size_t n = 2; n < segs.size(); ++n) {
        const Segment &a = segs[n - 2], &floor = segs[n - 1], &up = segs[n];
        if (IsFlat(a.kind) && IsFlat(floor.kind) && (up.kind == S::CLIMB || up.kind == S::SLOPE)) {
            const double ledge = a.Exit().y;
            if (floor.SurfaceStart().y < ledge - EPS && up.Exit().y < ledge - EPS) out.gap = true;
        }
    }
    if (out.gap) out.found.insert("gap");
    if (!level.obstacles.empty()) out.found.insert("obstacle");
    return out;
}
