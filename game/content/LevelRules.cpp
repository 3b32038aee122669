// LevelSpec::Check: the map rules as a table, one row per rule (id, the field it names, what it
// asks, the check): continuous geometry (each segment's surface meets the next; drops land on a
// floor; walls and slopes lead up), widths that hold the lanes, segment sizes, teleport marks
// above their wall, a finish on the track with a run-out, obstacles on their lanes, three
// distinct animals. Rules that need other files (animals unlocked by the level, each animal
// having a job) are check-content's (boot/ContentCheckLevels.cpp).
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include <fmt/format.h>

#include "content/LevelFile.h"

namespace {

using S = Configs::SPEED_TYPE;
// The statements in the rule table spell these limits out as plain text, such as "1..4 high".
// Changing a number here leaves that text as it was, so both need the edit.
constexpr double MIN_WIDTH = 4, MIN_LEN = 4, MAX_LEN = 14, MIN_RISER = 1, MAX_RISER = 4, MAX_DROP = 4;
constexpr double MIN_MAP = 100, MAX_MAP = 350, MIN_RUNOUT = 6, MAX_MARK_REACH = 2;
constexpr double MIN_PITCH = 5, MAX_PITCH = 35;   // degrees, rising slopes
// LANE_X plus MAX_RACER_RADIUS is 2, half of MIN_WIDTH, so a centred segment of minimum width just
// holds the lanes. EPS absorbs the rounding of float coordinates, whose step near z = 350 is about
// 0.00003.
constexpr double LANE_X = 1.5, MAX_RACER_RADIUS = 0.5, EPS = 1e-3;

// SLOPE is neither flat nor vertical, so a test for "not vertical" still lets slopes through.
// Rules that need level ground must ask IsFlat.
bool IsFlat(S k) { return k == S::LAND || k == S::WATER || k == S::SNOW || k == S::SAND || k == S::WOOD; }
bool IsVertical(S k) { return k == S::CLIMB || k == S::CLIFF; }
std::string KindName(S k) { return std::string(Configs::Name(k)); }

// Euler degrees applied z first, then x, then y (the engine's Transform order).
glm::dvec3 Rotate(glm::dvec3 v, glm::dvec3 euler) {
    // The three turns do not commute, so their order must stay as the engine's. For (-90, 0, 0),
    // the forward axis (0, 0, 1) becomes (0, 1, 0) and the up axis (0, 1, 0) becomes (0, 0, -1): a
    // face that climbs and looks back along the track.
    const glm::dvec3 r = glm::radians(euler);
    v = {v.x * std::cos(r.z) - v.y * std::sin(r.z), v.x * std::sin(r.z) + v.y * std::cos(r.z), v.z};
    v = {v.x, v.y * std::cos(r.x) - v.z * std::sin(r.x), v.y * std::sin(r.x) + v.z * std::cos(r.x)};
    return {v.x * std::cos(r.y) + v.z * std::sin(r.y), v.y, -v.x * std::sin(r.y) + v.z * std::cos(r.y)};
}

// Example of a wall: centre (0, 1.5, 20.5), size (6, 1, 3), rotation (-90, 0, 0). SurfaceStart is
// its foot at (0, 0, 20), and Exit is (0, 3, 21), up by the height and on by the thickness.
struct Segment {
    size_t index = 0;
    // Points into the LevelSpec's own segment list, so the level must outlive this object and its
    // list must not grow meanwhile.
    const SegmentFields* authored = nullptr;
    S kind = S::LAND;
    glm::dvec3 centre, size, rotation;
    glm::dvec3 Forward() const { return Rotate({0, 0, 1}, rotation); }
    glm::dvec3 Up() const { return Rotate({0, 1, 0}, rotation); }
    // The back and front edges of the running surface (its +y face), at lane-centre x.
    glm::dvec3 SurfaceStart() const { return centre + Up() * (size.y / 2) - Forward() * (size.z / 2); }
    // For a flat segment with centre (0, -0.5, 5) and size (6, 1, 10), the start is (0, 0, 0) and
    // the end (0, 0, 10). A negative x rotation lifts the end above the start.
    glm::dvec3 SurfaceEnd() const { return centre + Up() * (size.y / 2) + Forward() * (size.z / 2); }
    // Where the next segment begins: a wall's is the back edge of its top.
    glm::dvec3 Exit() const { return IsVertical(kind) ? centre + Forward() * (size.z / 2) - Up() * (size.y / 2) : SurfaceEnd(); }
};

std::string Fmt(glm::dvec3 v) { return fmt::format("({:.3g}, {:.3g}, {:.3g})", v.x, v.y, v.z); }

using A = Configs::ANIMAL_TYPE;

// A flat segment under some z: its place in the track and its surface height.
struct Ground {
    size_t index = 0;
    double y = 0;
};

// The map as the rules see it: the segments with their geometry, and what several rules ask.
struct Track {
    // Held by reference, like the pointers in segs. A Track must not outlive the level it was
    // built from.
    const LevelSpec& level;
    int number = 0;
    std::vector<Segment> segs;
    // Empty both when the map has no finish and when no flat segment lies under it. Rules that
    // need the ground test this alone; the rule that reports the second case also tests hasFinish.
    std::optional<Ground> underFinish;

    Track(const LevelSpec& l, int n) : level(l), number(n) {
        for (size_t i = 0; i < l.segments.size(); ++i) {
            const SegmentFields& f = l.segments[i];
            segs.push_back({i, &f, f.kind, glm::dvec3(f.position), glm::dvec3(f.size), glm::dvec3(f.rotation)});
        }
        // Must come after the loop, because SurfaceAt searches segs.
        if (l.hasFinish) underFinish = SurfaceAt(l.finish.position.z);
    }
    // The first flat segment under z.
    std::optional<Ground> SurfaceAt(double z) const {
        // Both ends are widened by EPS, so at a joint two segments match and the earlier one wins:
        // with segments over 0..10 and 10..20, z = 10 gives the first. The height is read at the
        // start edge and stands for the whole segment, which holds because flat kinds lie level.
        for (size_t i = 0; i < segs.size(); ++i)
            if (IsFlat(segs[i].kind) && segs[i].SurfaceStart().z - EPS <= z && z <= segs[i].SurfaceEnd().z + EPS)
                return Ground{i, segs[i].SurfaceStart().y};
        // Also the answer for a z over a wall, a slope or a hole, since those are not ground.
        return std::nullopt;
    }
    // The one flat segment an obstacle stands within, if it stands within one.
    std::optional<Ground> UnderObstacle(size_t i) const {
        const ObstacleSpec& o = level.obstacles[i];
        // Looks up the ground under the back and front edges. With segments over 0..10 and 10..20,
        // an obstacle 1 long at z = 9.5 has edges 9 and 10, both on the first, and is accepted. At
        // z = 10.5 its back edge 10 still counts as the first segment while 11 is on the second,
        // so it is refused until it is moved clear.
        const auto a = SurfaceAt(o.position.z - o.size.z / 2.0), b = SurfaceAt(o.position.z + o.size.z / 2.0);
        if (!a || !b || a->index != b->index) return std::nullopt;
        return a;
    }
    bool Has(A a) const { return std::find(level.animals.begin(), level.animals.end(), a) != level.animals.end(); }
    bool Any(S kind) const {
        return std::any_of(segs.begin(), segs.end(), [&](const Segment& s) { return s.kind == kind; });
    }
};

// Where segments[i] meets the one before it (i >= 1).
struct Joint {
    // Members are initialised in the order declared, and each later one uses those before it: exit
    // and start need the two segments, dy and meets need exit and start. Keep this order when
    // adding fields.
    const Segment &prev, &cur;
    glm::dvec3 exit, start;   // the previous segment's exit, this one's surface start
    // Positive for a step up, negative for a drop, measured from the previous exit.
    double dy;
    bool meets;               // the same z: no hole and no overlap along the track
    // With i = 0 the unsigned i - 1 would wrap to a huge index. That is why each row that builds a
    // Joint returns first for segment 0.
    Joint(const Track& t, size_t i)
        : prev(t.segs[i - 1]), cur(t.segs[i]), exit(prev.Exit()), start(cur.SurfaceStart()), dy(start.y - exit.y),
          meets(std::abs(exit.z - start.z) <= EPS) {}
    // The joint between two flats, or a flat and a slope (no wall or cliff face on either side).
    bool Open() const { return meets && !IsVertical(cur.kind) && !IsVertical(prev.kind); }
    // Sloped and Flat split the open joints between them, and both need meets. Where z does not
    // match, the joint row reports it and the height rules stay silent, since a height across a
    // hole means little.
    bool Sloped() const { return Open() && (prev.kind == S::SLOPE || cur.kind == S::SLOPE); }
    bool Flat() const { return Open() && !Sloped(); }
};

// Writes a rule's problems at the rule's field; "[]" in that field takes the element's index.
class Report {
public:
    // Made afresh for each call of a check. It keeps a reference to the problem list and a pointer
    // to the row's literal field, so it is cheap to pass and not meant to be stored.
    Report(std::vector<FieldProblem>& out, const char* field, size_t index) : _out(out), _field(field), _index(index) {}
    void operator()(const std::string& text) const { At(_index, text); }
    // A problem of another element of the same list (the wall before a joint, the last segment).
    void At(size_t index, const std::string& text) const {
        std::string field = _field;
        // "segments[].size" with index 12 becomes "segments[12].size". A field without "[]", such
        // as "map" or "segments[0]", passes through unchanged and the index is ignored.
        if (const size_t at = field.find("[]"); at != std::string::npos) field.replace(at, 2, fmt::format("[{}]", index));
        _out.push_back({std::move(field), text});
    }

private:
    std::vector<FieldProblem>& _out;
    const char* _field;
    size_t _index;
};

// What one run of a rule's check looks at: the whole map, each segment (with its joint to the one
// before), or each obstacle. Rows over segments (or obstacles) that stand together in the table run
// element by element, so a map's problems come in track order.
enum class Over { Map, Segment, Obstacle };

// A check reports by calling the Report it is given, any number of times; no call means the rule
// holds. Rows over the whole map receive index 0, so they must use At when their field contains
// "[]".
struct Rule {
    const char* id;
    Over over;
    const char* field;
    const char* statement;
    std::function<void(const Track&, size_t, const Report&)> check;
};

// Built once, on first use, and shared by Check and Rules, so the listed rows are the ones that
// run. Order matters: it is the order of the messages, and a Map row placed among Segment rows
// would split their block and break the track order of the problems.
const std::vector<Rule>& Table() {
    static const std::vector<Rule> rules{
        {"map-id", Over::Map, "map", "the map id is the file's number in two digits (\"07\" in Level07.json)",
         [](const Track& t, size_t, const Report& r) {
             // Number 7 formats as "07", so a map id of "7" or an absent one is reported.
             if (t.level.map != fmt::format("{:02}", t.number))
                 r(fmt::format("expected \"{:02}\" (the file's map id), found \"{}\"", t.number, t.level.map));
         }},
        {"three-animals", Over::Map, "_listAnimal", "a race offers exactly three distinct animals",
         [](const Track& t, size_t, const Report& r) {
             // Comparing the count is enough for "distinct", because Read has already refused an
             // animal listed twice.
             if (t.level.animals.size() != static_cast<size_t>(LevelSpec::RACE_ANIMALS))
                 r(fmt::format("a race offers {} distinct animals, found {}", LevelSpec::RACE_ANIMALS, t.level.animals.size()));
         }},

        // Each segment, then its joint to the one before.
        {"width", Over::Segment, "segments[].size", "a segment is at least 4 wide",
         [](const Track& t, size_t i, const Report& r) {
             if (t.segs[i].size.x < MIN_WIDTH) r(fmt::format("width {:.3g} is below {:g}", t.segs[i].size.x, MIN_WIDTH));
         }},
        {"lanes", Over::Segment, "segments[].position", "a segment holds the lanes x = -1.5, 0, 1.5 with 0.5 to spare beside the outer ones",
         [](const Track& t, size_t i, const Report& r) {
             const Segment& s = t.segs[i];
             // A centred segment 4 wide gives 0 + 1.5 + 0.5 = 2 against 2 and passes. Shifted 0.5
             // sideways it needs 2.5 on that side, so it must be 5 wide.
             if (std::abs(s.centre.x) + LANE_X + MAX_RACER_RADIUS > s.size.x / 2 + EPS) r("the segment does not hold the lanes at x = -1.5, 0, 1.5");
         }},
        {"upright", Over::Segment, "segments[].rotation", "a CLIMB or CLIFF face stands upright: rotation (-90, 0, 0)",
         [](const Track& t, size_t i, const Report& r) {
             const Segment& s = t.segs[i];
             const glm::dvec3 rot = s.rotation;
             // Compares the written numbers, not the resulting pose: 270 would turn the face the
             // same way as -90 but is refused. EPS is in degrees here.
             if (IsVertical(s.kind) && (std::abs(rot.x + 90) > EPS || std::abs(rot.y) > EPS || std::abs(rot.z) > EPS))
                 r("a " + KindName(s.kind) + " face stands upright: expected (-90, 0, 0), found " + Fmt(rot));
         }},
        {"face-height", Over::Segment, "segments[].size", "a CLIMB or CLIFF face is 1..4 high (size[2])",
         [](const Track& t, size_t i, const Report& r) {
             const Segment& s = t.segs[i];
             // Size z is the height because the -90 turn stands the segment's length upright.
             if (IsVertical(s.kind) && (s.size.z < MIN_RISER || s.size.z > MAX_RISER))
                 r(fmt::format("{} height {:.3g} is outside {:g}..{:g}", KindName(s.kind), s.size.z, MIN_RISER, MAX_RISER));
         }},
        {"pitch", Over::Segment, "segments[].rotation", "a SLOPE rises 5..35 degrees: rotation (-pitch, 0, 0)",
         [](const Track& t, size_t i, const Report& r) {
             const glm::dvec3 rot = t.segs[i].rotation;
             // Negating x gives the pitch: -20 is a rise of 20 and passes, while +20 becomes -20,
             // below the minimum, so a slope that leads down is refused as well.
             if (t.segs[i].kind == S::SLOPE && (std::abs(rot.y) > EPS || std::abs(rot.z) > EPS || -rot.x < MIN_PITCH || -rot.x > MAX_PITCH))
                 r(fmt::format("a slope rises {:g}..{:g} degrees: expected (-pitch, 0, 0), found {}", MIN_PITCH, MAX_PITCH, Fmt(rot)));
         }},
        {"flat", Over::Segment, "segments[].rotation", "a LAND, WATER, SNOW, SAND or WOOD segment lies flat: rotation (0, 0, 0)",
         [](const Track& t, size_t i, const Report& r) {
             const Segment& s = t.segs[i];
             const glm::dvec3 rot = s.rotation;
             // SurfaceAt depends on this rule, because it uses one height for the full length of a
             // flat segment.
             if (IsFlat(s.kind) && (std::abs(rot.x) > EPS || std::abs(rot.y) > EPS || std::abs(rot.z) > EPS))
                 r("a " + KindName(s.kind) + " segment lies flat: expected (0, 0, 0), found " + Fmt(rot));
         }},
        {"length", Over::Segment, "segments[].size", "a flat segment or a slope is 4..14 long (size[2])",
         [](const Track& t, size_t i, const Report& r) {
             const Segment& s = t.segs[i];
             // For a slope this is the length along the incline, not along z: 14 long at 35
             // degrees covers about 11.5 of the track.
             if (!IsVertical(s.kind) && (s.size.z < MIN_LEN || s.size.z > MAX_LEN))
                 r(fmt::format("length {:.3g} is outside {:g}..{:g}", s.size.z, MIN_LEN, MAX_LEN));
         }},
        {"authored-length", Over::Segment, "segments[]._length", "_length is size[2] rounded to a whole number",
         [](const Track& t, size_t i, const Report& r) {
             const Segment& s = t.segs[i];
             // Halves round up: 6.5 asks for 7 and 6.4 for 6. The row holds for walls too, where
             // size z is the height, so a wall 1.5 high needs a _length of 2.
             if (s.authored->length != static_cast<int>(std::floor(s.size.z + 0.5)))
                 r(fmt::format("{} does not match the authored length {:.3g}", s.authored->length, s.size.z));
         }},
        {"joint", Over::Segment, "segments[].position", "each segment starts where the one before it ends along the track (z within 0.001): no hole, no overlap",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // If the previous segment ends at z = 10, a start at 10.5 is a hole and one at 9.5 an
             // overlap. For a wall the end is the back edge of its top, so its thickness counts as
             // track.
             if (!j.meets)
                 r(fmt::format("starts at z = {:.3f} but segments[{}] ends at z = {:.3f} ({} along the track)", j.start.z, j.prev.index,
                               j.exit.z, j.start.z > j.exit.z ? "a hole" : "an overlap"));
         }},
        {"joint-x", Over::Segment, "segments[].position", "each segment starts in line with the one before it (x within 0.001)",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // Tested only where z matches, so one misplaced segment does not produce a string of
             // messages about the same joint.
             if (j.meets && std::abs(j.exit.x - j.start.x) > EPS)
                 r(fmt::format("is shifted sideways by {:.3f} from segments[{}]", j.start.x - j.exit.x, j.prev.index));
         }},
        {"face-base", Over::Segment, "segments[]._speedModifyer", "a CLIMB or CLIFF face stands on a flat segment",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // Two faces in a row are caught here, at the second one. A face as the very first
             // segment has no joint and is left to the start row.
             if (j.meets && IsVertical(j.cur.kind) && !IsFlat(j.prev.kind))
                 r("a " + KindName(j.cur.kind) + " must stand on a flat segment, not after " + KindName(j.prev.kind));
         }},
        {"face-foot", Over::Segment, "segments[].position", "a CLIMB or CLIFF face's foot is on the surface before it",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // Asks for a flat segment before the face, so a face on the wrong kind gets the
             // face-base message alone.
             if (j.meets && IsVertical(j.cur.kind) && IsFlat(j.prev.kind) && std::abs(j.dy) > EPS)
                 r(fmt::format("the {}'s foot is {:.3f} off the surface before it", KindName(j.cur.kind), j.dy));
         }},
        {"face-top", Over::Segment, "segments[]._speedModifyer", "the top of a CLIMB or CLIFF face leads onto a flat segment",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // A face after a face is left out because face-base already reports it. What remains
             // for this row is a slope right after a wall or cliff.
             if (j.meets && IsVertical(j.prev.kind) && !IsVertical(j.cur.kind) && !IsFlat(j.cur.kind))
                 r("the top of a " + KindName(j.prev.kind) + " must lead onto a flat segment, not " + KindName(j.cur.kind));
         }},
        {"face-top-level", Over::Segment, "segments[].position", "the surface after a CLIMB or CLIFF face is level with its top",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // The exit of a face lies at its top, so dy is the step from there onto the next
             // surface, up or down.
             if (j.meets && IsVertical(j.prev.kind) && IsFlat(j.cur.kind) && std::abs(j.dy) > EPS)
                 r(fmt::format("surface is {:.3f} off the top of the {} before it", j.dy, KindName(j.prev.kind)));
         }},
        {"teleport-mark", Over::Segment, "segments[]._teleportMark", "a CLIMB's teleport mark lies on the surface just above the wall, at most 2 past it",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // The wall's mark is checked from the segment after it, because that is where the
             // mark must lie. Nothing is compared when that segment does not join on or is itself
             // a face; other rows report those.
             if (!j.meets || IsVertical(j.cur.kind) || j.prev.kind != S::CLIMB || !j.prev.authored->hasMark) return;
             const glm::dvec3 m(j.prev.authored->mark), e = j.cur.SurfaceEnd();
             // For a surface at y = 3 from z = 20 to 28, the mark needs y = 3 and a z above 20 and
             // up to 22. Exactly 20 is refused, as it lies on the edge. The problem is filed under
             // the wall, which carries the field, not under the current segment.
             if (std::abs(m.y - j.start.y) > EPS || !(j.start.z < m.z && m.z < e.z) || m.z - j.start.z > MAX_MARK_REACH)
                 r.At(j.prev.index, fmt::format("{} is not on the surface just above the wall (segments[{}], y = {:.3f}, z from {:.3f})", Fmt(m),
                                                j.cur.index, j.start.y, j.start.z));
         }},
        {"slope-flush", Over::Segment, "segments[].position", "a SLOPE meets both its neighbours flush",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // Sloped is true with the slope on either side of the joint, so this one test covers
             // both ends of a slope, and two slopes in a row.
             if (j.Sloped() && std::abs(j.dy) > EPS) r(fmt::format("a slope must meet its neighbours flush; the step here is {:.3f}", j.dy));
         }},
        {"no-water-after-slope", Over::Segment, "segments[]._speedModifyer",
         "WATER never directly follows a SLOPE (water touched on a slope is not taken as terrain)",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // Only the order slope then water is refused; water leading up to a slope passes.
             if (j.Sloped() && j.prev.kind == S::SLOPE && j.cur.kind == S::WATER)
                 r("water right after a slope is never taken as terrain; put ground between");
         }},
        {"no-step-up", Over::Segment, "segments[].position", "flat to flat is level or a drop, never a step up (racers would be blocked)",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // Faces and slopes are already excluded by Flat, so a rise left here has nothing to
             // carry a racer up it.
             if (j.Flat() && j.dy > EPS) r(fmt::format("steps up {:.3f} without a wall or slope (racers would be blocked)", j.dy));
         }},
        {"drop-depth", Over::Segment, "segments[].position", "a drop from flat to flat is at most 4 deep",
         [](const Track& t, size_t i, const Report& r) {
             if (i == 0) return;
             const Joint j(t, i);
             // A drop of 3 has dy = -3 and passes, 4.5 is reported. Drops beside walls or slopes
             // are not judged here but by the rows that want those joints level.
             if (j.Flat() && j.dy < -EPS && -j.dy > MAX_DROP) r(fmt::format("drop of {:.3f} is deeper than {:g}", -j.dy, MAX_DROP));
         }},

        {"start", Over::Map, "segments[0]", "the track begins with a flat segment",
         [](const Track& t, size_t, const Report& r) {
             // The empty test comes first because front() on an empty vector is undefined.
             if (t.segs.empty() || !IsFlat(t.segs.front().kind)) r("the track must begin with a flat segment");
         }},
        {"start-line", Over::Map, "segments[0].position", "the start (z = 0) lies on the first segment, at surface height 0, with at least 2 of it behind",
         [](const Track& t, size_t, const Report& r) {
             if (t.segs.empty() || !IsFlat(t.segs.front().kind)) return;
             const glm::dvec3 s = t.segs.front().SurfaceStart(), e = t.segs.front().SurfaceEnd();
             // A first segment 10 long centred at z = 3 runs from -2 to 8 and just passes. Height
             // 0 here anchors the whole track, since the joint rows compare each segment only with
             // the one before.
             if (!(s.z <= -2.0 && e.z > 0 && std::abs(s.y) <= EPS)) r("the start (z = 0) must lie on it, at surface height 0, with at least 2 behind");
         }},
        {"finish", Over::Map, "_finishLine", "a map of the game has a finish",
         [](const Track& t, size_t, const Report& r) {
             if (!t.level.hasFinish) r("missing (a map of the game has a finish)");
         }},
        {"finish-kind", Over::Map, "_finishLine._speedModifyer", "the finish carries a flat kind (the kind under it)",
         [](const Track& t, size_t, const Report& r) {
             // Without a finish the field still holds its default LAND, so hasFinish is asked
             // first here and in the rows below. An absent finish then gives one problem instead
             // of several.
             if (t.level.hasFinish && !IsFlat(t.level.finish.kind))
                 r("expected one of LAND, WATER, SNOW, SAND, WOOD, found " + KindName(t.level.finish.kind));
         }},
        {"map-length", Over::Map, "_finishLine.position", "the map length (the finish's z) is 100..350",
         [](const Track& t, size_t, const Report& r) {
             // The finish's z is the length because the start lies at z = 0.
             const double z = t.level.finish.position.z;
             if (t.level.hasFinish && (z < MIN_MAP || z > MAX_MAP))
                 r(fmt::format("map length (finish z) {:.3f} is outside {:g}..{:g}", z, MIN_MAP, MAX_MAP));
         }},
        {"finish-width", Over::Map, "_finishLine.size", "the finish volume is at least 4 wide",
         [](const Track& t, size_t, const Report& r) {
             const glm::dvec3 size(t.level.finish.size);
             if (t.level.hasFinish && size.x < MIN_WIDTH)
                 r(fmt::format("the finish volume must be at least {:g} wide, found {}", MIN_WIDTH, Fmt(size)));
         }},
        {"finish-over-track", Over::Map, "_finishLine.position", "the finish is over a flat segment",
         [](const Track& t, size_t, const Report& r) {
             if (t.level.hasFinish && !t.underFinish) r(fmt::format("z = {:.3f} is not over a flat segment", double(t.level.finish.position.z)));
         }},
        {"finish-on-track", Over::Map, "_finishLine.position", "the finish volume stands on the track: y = surface + size[1] / 2",
         [](const Track& t, size_t, const Report& r) {
             const glm::dvec3 pos(t.level.finish.position), size(t.level.finish.size);
             // A volume 3 high on a surface at 0 must have its centre at y = 1.5.
             if (t.underFinish && std::abs(pos.y - size.y / 2 - t.underFinish->y) > EPS)
                 r(fmt::format("the finish volume must stand on the track (surface y = {:.3f})", t.underFinish->y));
         }},
        {"run-out", Over::Map, "segments[]", "the track runs on at least 6 past the finish",
         [](const Track& t, size_t, const Report& r) {
             // A ground under the finish also proves that the track has segments, which makes
             // back() below valid.
             if (!t.underFinish) return;
             const double z = t.level.finish.position.z, end = t.segs.back().SurfaceEnd().z;
             // With the finish at z = 120 the track must reach 126. The message goes to the last
             // segment, the one to lengthen or follow with another.
             if (end < z + MIN_RUNOUT - EPS)
                 r.At(t.segs.back().index, fmt::format("the track ends {:.3f} past the finish; racers need {:g} to run out", end - z, MIN_RUNOUT));
         }},
        {"run-out-level", Over::Map, "segments[]", "the run-out after the finish stays flat and level",
         [](const Track& t, size_t, const Report& r) {
             if (!t.underFinish) return;
             // Starts after the segment that holds the finish and compares each later one with the
             // height at the finish, not with its neighbour. Each segment that breaks the rule
             // gets its own message.
             for (size_t i = t.underFinish->index + 1; i < t.segs.size(); ++i)
                 if (!IsFlat(t.segs[i].kind) || std::abs(t.segs[i].SurfaceStart().y - t.underFinish->y) > EPS)
                     r.At(t.segs[i].index, "the run-out after the finish must stay flat and level");
         }},

        // Each obstacle.
        {"obstacle-size", Over::Obstacle, "obstacles[].size", "every extent of an obstacle is at least 0.3",
         [](const Track& t, size_t i, const Report& r) {
             const glm::dvec3 size(t.level.obstacles[i].size);
             // The size comes from a float, and 0.3 stored as a float is slightly above the double
             // 0.3, so an extent written as 0.3 passes.
             if (std::min({size.x, size.y, size.z}) < 0.3) r("every extent must be at least 0.3, found " + Fmt(size));
         }},
        {"obstacle-width", Over::Obstacle, "obstacles[].size", "an obstacle is narrower than 1.45, so it stays in its lane",
         [](const Track& t, size_t i, const Report& r) {
             const double width = t.level.obstacles[i].size.x;
             // The limit is 1.5 - 0.05 = 1.45, just under the lane spacing. Two obstacles side by
             // side on their lane centres keep at least 0.05 between them.
             if (width > LANE_X - 0.05) r(fmt::format("width {:.3g} reaches into the next lane", width));
         }},
        {"obstacle-animal", Over::Obstacle, "obstacles[]._listSuitableAnimal", "one of an obstacle's suitable animals is among the level's animals",
         [](const Track& t, size_t i, const Report& r) {
             const auto& suitable = t.level.obstacles[i].suitable;
             // One match is enough. The test goes through the level's animals because an obstacle
             // may also name animals that this map does not offer.
             if (std::none_of(suitable.begin(), suitable.end(), [&](A a) { return t.Has(a); }))
                 r("none of its animals is among the level's animals (racers would be blocked for good)");
         }},
        {"obstacle-lane", Over::Obstacle, "obstacles[].position", "an obstacle stands on a lane (x = -1.5, 0 or 1.5, within 0.05)",
         [](const Track& t, size_t i, const Report& r) {
             const double x = t.level.obstacles[i].position.x;
             // Starts far above any distance the coordinate limits allow, then falls to the
             // nearest lane. x = 1.46 is 0.04 from lane 1.5 and passes; x = 0.7 is 0.7 from lane 0
             // and is reported.
             double lane = 1e9;
             for (double l : {-LANE_X, 0.0, LANE_X}) lane = std::min(lane, std::abs(x - l));
             if (lane > 0.05) r(fmt::format("x = {:.3f} is not on a lane (-1.5, 0, 1.5)", x));
         }},
        {"obstacle-ground", Over::Obstacle, "obstacles[].position", "an obstacle stands within one flat segment, clear of joints",
         [](const Track& t, size_t i, const Report& r) {
             if (!t.UnderObstacle(i)) r("does not stand within one flat segment");
         }},
        {"obstacle-dry", Over::Obstacle, "obstacles[].position", "an obstacle does not stand in water",
         [](const Track& t, size_t i, const Report& r) {
             // Without a single segment under the obstacle there is no kind to judge, so that case
             // stays with obstacle-ground. The two rows below do likewise.
             if (const auto under = t.UnderObstacle(i); under && t.segs[under->index].kind == S::WATER) r("stands in water");
         }},
        {"obstacle-surface", Over::Obstacle, "obstacles[].position", "an obstacle stands on the surface: y = surface + size[1] / 2",
         [](const Track& t, size_t i, const Report& r) {
             const ObstacleSpec& o = t.level.obstacles[i];
             const double bottom = double(o.position.y) - double(o.size.y) / 2;
             // Position is the centre, so an obstacle 1 high on a surface at 0 needs y = 0.5. One
             // that floats and one that is sunk are both reported.
             if (const auto under = t.UnderObstacle(i); under && std::abs(bottom - under->y) > EPS)
                 r(fmt::format("must stand on the surface (y = {:.3f}), its bottom is at {:.3f}", under->y, bottom));
         }},
        {"obstacle-finish", Over::Obstacle, "obstacles[].position", "an obstacle stands more than 3 before the finish",
         [](const Track& t, size_t i, const Report& r) {
             const ObstacleSpec& o = t.level.obstacles[i];
             // Measured from the obstacle's far edge: with the finish at 120, one 1 long at z =
             // 116 ends at 116.5 and passes, at z = 117 it ends at 117.5, beyond the limit of 117.
             if (t.level.hasFinish && t.UnderObstacle(i) && double(o.position.z) + double(o.size.z) / 2 > double(t.level.finish.position.z) - 3)
                 r("stands within 3 of the finish or past it");
         }},

        // The animals the map offers.
        {"wall-climber", Over::Map, "segments", "a map with a CLIMB wall offers a climber or a flyer (MONKEY, SQUIRREL or EAGLE)",
         [](const Track& t, size_t, const Report& r) {
             if (t.Any(S::CLIMB) && !t.Has(A::MONKEY) && !t.Has(A::SQUIRREL) && !t.Has(A::EAGLE))
                 r("has climbing walls but none of the level's animals climbs or flies");
         }},
        {"cliff-eagle", Over::Map, "segments", "a map with a CLIFF offers the EAGLE",
         [](const Track& t, size_t, const Report& r) {
             if (t.Any(S::CLIFF) && !t.Has(A::EAGLE)) r("has a cliff but no EAGLE among the level's animals");
         }},
        {"eagle-not-first", Over::Map, "_listAnimal[0]", "the EAGLE never comes first (a player who never switches would fly it to the front)",
         [](const Track& t, size_t, const Report& r) {
             // The list is in file order, so front() is the first animal the designer wrote.
             if (!t.level.animals.empty() && t.level.animals.front() == A::EAGLE)
                 r("the eagle must not come first (a player who never switches would fly it to the front)");
         }},
        {"eagle-elephant", Over::Map, "_listAnimal", "the EAGLE and the ELEPHANT are never offered together (the eagle passes obstacles too)",
         [](const Track& t, size_t, const Report& r) {
             if (t.Has(A::EAGLE) && t.Has(A::ELEPHANT)) r("the eagle and the elephant are not offered together (the eagle passes obstacles too)");
         }},
        {"first-animals", Over::Map, "_listAnimal", "levels 1 and 2 offer MONKEY, HORSE, FISH, in that order",
         [](const Track& t, size_t, const Report& r) {
             // Comparing vectors checks length and order together, so the right three animals in
             // another order are reported.
             if ((t.number == 1 || t.number == 2) && t.level.animals != std::vector<A>{A::MONKEY, A::HORSE, A::FISH})
                 r("the first levels offer MONKEY, HORSE, FISH");
         }},
        {"level1-terrain", Over::Map, "segments", "level 1 runs over LAND, WATER and CLIMB only",
         [](const Track& t, size_t, const Report& r) {
             // Gives one message however many segments are of another kind. Slopes count as other
             // kinds as well.
             if (t.number == 1 && std::any_of(t.segs.begin(), t.segs.end(), [](const Segment& s) {
                     return s.kind != S::LAND && s.kind != S::WATER && s.kind != S::CLIMB;
                 }))
                 r("level 1 runs over land, water and one low wall only");
         }},
        {"level1-wall", Over::Map, "segments", "level 1 has exactly one wall, at most 1.5 high",
         [](const Track& t, size_t, const Report& r) {
             if (t.number != 1) return;
             int walls = 0;
             bool low = true;
             // low starts true and stays false once a wall exceeds 1.5. With no wall at all it is
             // still true, so the count has to be tested too.
             for (const Segment& s : t.segs)
                 if (s.kind == S::CLIMB) ++walls, low = low && s.size.z <= 1.5;
             if (walls != 1 || !low) r("level 1 has exactly one low wall (at most 1.5 high)");
         }},
    };
    return rules;
}

}  // namespace

// Runs the whole table and collects every problem instead of stopping at the first. It expects a
// level that Read accepted: rows rely on positive sizes, distinct animals and known kinds.
std::vector<FieldProblem> LevelSpec::Check(const LevelSpec& level, int number) {
    std::vector<FieldProblem> out;
    const Track track(level, number);
    const std::vector<Rule>& rules = Table();
    // Takes the table block by block. A Map row is a block of its own; neighbouring Segment rows
    // form one block, so segment 0 goes through all of them before segment 1 does. Without this,
    // the output would be sorted by rule instead of by place on the track.
    for (size_t first = 0; first < rules.size();) {
        // The rows from `first` that look at the same elements: a block run element by element.
        size_t end = first + 1;
        while (end < rules.size() && rules[first].over != Over::Map && rules[end].over == rules[first].over) ++end;
        // A Map row runs once, with index 0. With no segments or obstacles the count is 0 and the
        // block is skipped; an empty track is then reported by the start row.
        const size_t count = rules[first].over == Over::Segment    ? level.segments.size()
                             : rules[first].over == Over::Obstacle ? level.obstacles.size()
                                                                   : 1;
        for (size_t i = 0; i < count; ++i)
            for (size_t k = first; k < end; ++k) rules[k].check(track, i, Report(out, rules[k].field, i));
        // end is at least first + 1, so the loop moves on with every block.
        first = end;
    }
    return out;
}

std::vector<RuleText> LevelSpec::Rules() {
    std::vector<RuleText> out;
    for (const Rule& r : Table()) out.push_back({r.id, r.field, r.statement});
    return out;
}

// Works on what Read accepts, without running Check, so it must cope with tracks that break the
// map rules. found is a set: a kind or feature that occurs many times is listed once.
LevelSpec::Summary LevelSpec::Summarise(const LevelSpec& level) {
    Summary out;
    std::vector<Segment> segs;
    for (size_t i = 0; i < level.segments.size(); ++i) {
        const SegmentFields& authored = level.segments[i];
        // Pushed before the tests below, which read the geometry of both segs[i] and segs[i - 1].
        segs.push_back({i, &authored, authored.kind, glm::dvec3(authored.position), glm::dvec3(authored.size), glm::dvec3(authored.rotation)});
        out.found.insert(KindName(authored.kind));
        if (authored.kind == S::WATER) out.waterLength += authored.size.z;
        if (authored.hasMark) out.found.insert("teleport mark");
        if (!authored.audio.empty()) out.found.insert("sound");
        // Counts only a flat below a flat, so a step down from a wall's top or at a slope is not a
        // drop. EPS keeps rounding between level segments from being taken for one.
        if (i > 0 && IsFlat(authored.kind) && IsFlat(segs[i - 1].kind) && segs[i].SurfaceStart().y < segs[i - 1].Exit().y - EPS) out.found.insert("drop");
    }
    // Slides a window of three segments: ledge, floor, way up. Starting at 2 means a track with
    // fewer than three segments has no window and no gap.
    for (size_t n = 2; n < segs.size(); ++n) {
        const Segment &a = segs[n - 2], &floor = segs[n - 1], &up = segs[n];
        if (IsFlat(a.kind) && IsFlat(floor.kind) && (up.kind == S::CLIMB || up.kind == S::SLOPE)) {
            const double ledge = a.Exit().y;
            // With the ledge at 0 and the floor at -3, a wall 2 high ends at -1, still below the
            // ledge, and makes a gap. A wall 3 high returns to 0 and does not. A CLIFF is not
            // accepted as the way up.
            if (floor.SurfaceStart().y < ledge - EPS && up.Exit().y < ledge - EPS) out.gap = true;
        }
    }
    // Recorded after the loop, so the flag and the entry in found agree however many gaps there
    // are.
    if (out.gap) out.found.insert("gap");
    if (!level.obstacles.empty()) out.found.insert("obstacle");
    return out;
}
