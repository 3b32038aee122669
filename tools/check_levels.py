#!/usr/bin/env python3
"""Checks the level files (assets/levels/Level01.json .. Level60.json) against the level rules:
continuous geometry (every segment's surface meets the next one's; drops land on a floor; walls
and slopes lead up), widths that hold the three lanes, segment lengths, teleport marks on the
surface above their wall, a finish line on the track with a run-out, obstacles standing in their
lanes, valid and unlocked animal lists, and that every level's animals can pass its features and
each has terrain that needs it. Across all levels every terrain kind and feature must appear.

Prints one "file: field: problem" line per problem and exits 1, or prints a summary and exits 0.

    python3 tools/check_levels.py [--dir assets/levels]
"""
import argparse
import math
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wildlane_content as wc  # noqa: E402

AMBIENT_FALLBACK = ("terrain_land", "terrain_air", "terrain_water", "terrain_snow", "terrain_sand",
                    "terrain_wood", "terrain_climb")
SOUNDS = tuple(sorted(n for n in (wc.synth_clip_names() or AMBIENT_FALLBACK) if n.startswith("terrain_")))
OBSTACLE_STYLES = ("crate", "stone")
MIN_WIDTH = 4.0
MIN_LEN, MAX_LEN = 4.0, 14.0            # flat and slope segments
MIN_RISER, MAX_RISER = 1.0, 4.0         # walls and cliffs
MAX_DROP = 4.0
MIN_MAP, MAX_MAP = 100.0, 350.0
MIN_RUNOUT = 6.0
MAX_MARK_REACH = 2.0                    # a teleport mark lies within this of the wall along z
SLOPE_PITCH = (5.0, 35.0)               # degrees, rising


def is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool) and math.isfinite(v)


def is_vec3(v):
    return isinstance(v, list) and len(v) == 3 and all(is_num(x) for x in v)


def fmt(v):
    return "(%s)" % ", ".join("%.3g" % x for x in v)


class LevelChecker:
    def __init__(self, rel, number, level, stats, unlocks):
        self.rel = rel
        self.number = number
        self.level = level
        self.stats = stats
        self.unlocks = unlocks
        self.problems = []
        self.found = set()       # kinds and features this level shows (for the all-levels check)
        self.valid_segments = []

    def problem(self, field, text):
        self.problems.append("%s: %s: %s" % (self.rel, field, text))

    # --- animals ------------------------------------------------------------------------------
    def check_animals(self):
        animals = self.level.get("_listAnimal")
        if not isinstance(animals, list) or not animals:
            self.problem("_listAnimal", "missing or empty (expected a list of animal names)")
            return []
        race = []
        for i, a in enumerate(animals):
            if a not in wc.ANIMALS:
                self.problem("_listAnimal[%d]" % i, "unknown animal %r (expected one of %s)" % (a, ", ".join(wc.ANIMALS)))
                continue
            if i < 3:
                if a in race:
                    self.problem("_listAnimal[%d]" % i, "%s is listed twice among the race's first three" % a)
                    continue
                first = wc.unlock_level(self.unlocks, a)
                if first is None:
                    self.problem("_listAnimal[%d]" % i, "%s is neither a starting animal nor in the unlock table" % a)
                elif self.number < first:
                    self.problem("_listAnimal[%d]" % i, "%s is only unlocked from level %d" % (a, first))
                race.append(a)
        if len(race) < 3:
            self.problem("_listAnimal", "a race needs three animals, found %d valid" % len(race))
        return race

    # --- segments -----------------------------------------------------------------------------
    def check_segment_fields(self, i, seg):
        f = "segments[%d]" % i
        ok = True
        if not isinstance(seg, dict):
            self.problem(f, "not an object")
            return False
        kind = seg.get("_speedModifyer")
        if kind not in wc.KINDS or kind == "NONE":
            self.problem(f + "._speedModifyer", "unknown kind %r (expected %s)" % (kind, ", ".join(wc.KINDS[1:])))
            ok = False
        for key in ("position", "size", "rotation"):
            if not is_vec3(seg.get(key)):
                self.problem("%s.%s" % (f, key), "expected three numbers, found %r" % (seg.get(key),))
                ok = False
        if not ok:
            return False
        w, t, length = seg["size"]
        if min(w, t, length) <= 0:
            self.problem(f + ".size", "every extent must be positive, found %s" % fmt(seg["size"]))
            return False
        if w < MIN_WIDTH:
            self.problem(f + ".size", "width %.3g is below %.3g" % (w, MIN_WIDTH))
        reach = abs(seg["position"][0]) + max(abs(x) for x in wc.LANES) + wc.MAX_RACER_RADIUS
        if reach > w / 2 + wc.EPS:
            self.problem(f + ".position", "the segment does not hold the lanes at x = %s" %
                         ", ".join("%g" % x for x in wc.LANES))
        rot = seg["rotation"]
        if kind in wc.VERTICAL_KINDS:
            if abs(rot[0] + 90) > wc.EPS or abs(rot[1]) > wc.EPS or abs(rot[2]) > wc.EPS:
                self.problem(f + ".rotation", "a %s face stands upright: expected (-90, 0, 0), found %s" % (kind, fmt(rot)))
            if not MIN_RISER <= length <= MAX_RISER:
                self.problem(f + ".size", "%s height %.3g is outside %g..%g" % (kind, length, MIN_RISER, MAX_RISER))
        elif kind == "SLOPE":
            if abs(rot[1]) > wc.EPS or abs(rot[2]) > wc.EPS or not SLOPE_PITCH[0] <= -rot[0] <= SLOPE_PITCH[1]:
                self.problem(f + ".rotation", "a slope rises %g..%g degrees: expected (-pitch, 0, 0), found %s" %
                             (SLOPE_PITCH[0], SLOPE_PITCH[1], fmt(rot)))
        elif any(abs(r) > wc.EPS for r in rot):
            self.problem(f + ".rotation", "a %s segment lies flat: expected (0, 0, 0), found %s" % (kind, fmt(rot)))
        if kind not in wc.VERTICAL_KINDS and not MIN_LEN <= length <= MAX_LEN:
            self.problem(f + ".size", "length %.3g is outside %g..%g" % (length, MIN_LEN, MAX_LEN))
        if seg.get("_length") != int(math.floor(length + 0.5)):
            self.problem(f + "._length", "%r does not match the authored length %.3g" % (seg.get("_length"), length))
        mark = seg.get("_teleportMark")
        if kind == "CLIMB":
            if not is_vec3(mark):
                self.problem(f + "._teleportMark", "a climbing wall needs a teleport mark (three numbers)")
        elif mark is not None:
            self.problem(f + "._teleportMark", "only a CLIMB wall carries a teleport mark")
        audio = seg.get("_audio")
        if audio is not None:
            if audio not in SOUNDS:
                self.problem(f + "._audio", "unknown ambient sound %r (expected %s)" % (audio, ", ".join(SOUNDS)))
            else:
                self.found.add("sound")
        return True

    def check_joint(self, i, prev, seg):
        f = "segments[%d]" % i
        pk, k = prev["_speedModifyer"], seg["_speedModifyer"]
        p = wc.exit_point(prev)
        s = wc.surface_start(seg)
        if abs(p[2] - s[2]) > wc.EPS:
            what = "a hole" if s[2] > p[2] else "an overlap"
            self.problem(f + ".position", "starts at z = %.3f but segments[%d] ends at z = %.3f (%s along the track)" %
                         (s[2], i - 1, p[2], what))
            return
        if abs(p[0] - s[0]) > wc.EPS:
            self.problem(f + ".position", "is shifted sideways by %.3f from segments[%d]" % (s[0] - p[0], i - 1))
        dy = s[1] - p[1]
        if k in wc.VERTICAL_KINDS:
            if pk not in wc.FLAT_KINDS:
                self.problem(f + "._speedModifyer", "a %s must stand on a flat segment, not after %s" % (k, pk))
            elif abs(dy) > wc.EPS:
                self.problem(f + ".position", "the %s's foot is %.3f off the surface before it" % (k, dy))
            return
        if pk in wc.VERTICAL_KINDS:
            if k not in wc.FLAT_KINDS:
                self.problem(f + "._speedModifyer", "the top of a %s must lead onto a flat segment, not %s" % (pk, k))
            elif abs(dy) > wc.EPS:
                self.problem(f + ".position", "surface is %.3f off the top of the %s before it" % (dy, pk))
            if pk == "CLIMB" and is_vec3(prev.get("_teleportMark")):
                m = prev["_teleportMark"]
                e = wc.surface_end(seg)
                if abs(m[1] - s[1]) > wc.EPS or not s[2] < m[2] < e[2] or m[2] - s[2] > MAX_MARK_REACH:
                    self.problem("segments[%d]._teleportMark" % (i - 1),
                                 "%s is not on the surface just above the wall (segments[%d], y = %.3f, z from %.3f)"
                                 % (fmt(m), i, s[1], s[2]))
            return
        if pk == "SLOPE" or k == "SLOPE":
            if abs(dy) > wc.EPS:
                self.problem(f + ".position", "a slope must meet its neighbours flush; the step here is %.3f" % dy)
            if pk == "SLOPE" and k == "WATER":
                self.problem(f + "._speedModifyer", "water right after a slope is never taken as terrain; put ground between")
            return
        if dy > wc.EPS:
            self.problem(f + ".position", "steps up %.3f without a wall or slope (racers would be blocked)" % dy)
        elif dy < -wc.EPS:
            if -dy > MAX_DROP:
                self.problem(f + ".position", "drop of %.3f is deeper than %g" % (-dy, MAX_DROP))
            self.found.add("drop")

    def check_segments(self):
        segs = self.level.get("segments")
        if not isinstance(segs, list) or not segs:
            self.problem("segments", "missing or empty")
            return []
        valid = []
        for i, seg in enumerate(segs):
            if self.check_segment_fields(i, seg):
                if valid and valid[-1][0] == i - 1:
                    self.check_joint(i, valid[-1][1], seg)
                valid.append((i, seg))
                self.found.add(seg["_speedModifyer"])
        if valid:
            i, first = valid[0]
            s, e = wc.surface_start(first), wc.surface_end(first)
            if i != 0 or first["_speedModifyer"] not in wc.FLAT_KINDS:
                self.problem("segments[0]", "the track must begin with a flat segment")
            elif not (s[2] <= -2.0 and e[2] > 0 and abs(s[1]) <= wc.EPS):
                self.problem("segments[0].position",
                             "the start (z = 0) must lie on it, at surface height 0, with at least 2 behind")
        self.find_gaps(valid)
        self.valid_segments = valid
        return valid

    def find_gaps(self, valid):
        """A gap: a ledge, a drop onto a floor, and a way back up to a landing below the ledge."""
        self.gaps = 0
        for n in range(2, len(valid)):
            (_, a), (_, floor), (_, up) = valid[n - 2], valid[n - 1], valid[n]
            if a["_speedModifyer"] in wc.FLAT_KINDS and floor["_speedModifyer"] in wc.FLAT_KINDS and \
                    up["_speedModifyer"] in ("CLIMB", "SLOPE"):
                ledge = wc.exit_point(a)[1]
                if wc.surface_start(floor)[1] < ledge - wc.EPS and wc.exit_point(up)[1] < ledge - wc.EPS:
                    self.gaps += 1
        if self.gaps:
            self.found.add("gap")

    def surface_at(self, z):
        """(index, segment, surface y) of the flat segment under z, or None."""
        for i, seg in self.valid_segments:
            if seg["_speedModifyer"] in wc.FLAT_KINDS:
                s, e = wc.surface_start(seg), wc.surface_end(seg)
                if s[2] - wc.EPS <= z <= e[2] + wc.EPS:
                    return i, seg, s[1]
        return None

    # --- finish and obstacles -----------------------------------------------------------------
    def check_finish(self):
        fin = self.level.get("_finishLine")
        if not isinstance(fin, dict) or not is_vec3(fin.get("position")) or not is_vec3(fin.get("size")):
            self.problem("_finishLine", "missing, or without position and size (three numbers each)")
            return None
        if fin.get("_speedModifyer") not in wc.FLAT_KINDS:
            self.problem("_finishLine._speedModifyer", "expected one of %s, found %r" %
                         (", ".join(wc.FLAT_KINDS), fin.get("_speedModifyer")))
        pos, size = fin["position"], fin["size"]
        z = pos[2]
        if not MIN_MAP <= z <= MAX_MAP:
            self.problem("_finishLine.position", "map length (finish z) %.3f is outside %g..%g" % (z, MIN_MAP, MAX_MAP))
        if size[0] < MIN_WIDTH or min(size) <= 0:
            self.problem("_finishLine.size", "the finish volume must be at least %g wide, found %s" % (MIN_WIDTH, fmt(size)))
        under = self.surface_at(z)
        if under is None:
            self.problem("_finishLine.position", "z = %.3f is not over a flat segment" % z)
            return z
        if abs(pos[1] - size[1] / 2 - under[2]) > wc.EPS:
            self.problem("_finishLine.position", "the finish volume must stand on the track (surface y = %.3f)" % under[2])
        last_i, last = self.valid_segments[-1]
        end = wc.surface_end(last)[2]
        if end < z + MIN_RUNOUT - wc.EPS:
            self.problem("segments[%d]" % last_i, "the track ends %.3f past the finish; racers need %g to run out"
                         % (end - z, MIN_RUNOUT))
        for i, seg in self.valid_segments:
            if i > under[0] and (seg["_speedModifyer"] not in wc.FLAT_KINDS or
                                 abs(wc.surface_start(seg)[1] - under[2]) > wc.EPS):
                self.problem("segments[%d]" % i, "the run-out after the finish must stay flat and level")
        return z

    def check_obstacles(self, race, finish_z):
        obs = self.level.get("obstacles", [])
        if not isinstance(obs, list):
            self.problem("obstacles", "expected a list")
            return
        for i, o in enumerate(obs):
            f = "obstacles[%d]" % i
            if not isinstance(o, dict) or not is_vec3(o.get("position")) or not is_vec3(o.get("size")):
                self.problem(f, "expected an object with position and size (three numbers each)")
                continue
            pos, size = o["position"], o["size"]
            if min(size) < 0.3:
                self.problem(f + ".size", "every extent must be at least 0.3, found %s" % fmt(size))
            if size[0] > wc.LANES[1] - wc.LANES[0] - 0.05:
                self.problem(f + ".size", "width %.3g reaches into the next lane" % size[0])
            suit = o.get("_listSuitableAnimal")
            if not isinstance(suit, list) or not suit or any(a not in wc.ANIMALS for a in suit):
                self.problem(f + "._listSuitableAnimal", "expected a non-empty list of animal names, found %r" % (suit,))
            elif not any(a in race for a in suit):
                self.problem(f + "._listSuitableAnimal", "none of %s is among the level's animals (racers would be "
                             "blocked for good)" % ", ".join(suit))
            if not isinstance(o.get("_isEnableSFX", True), bool):
                self.problem(f + "._isEnableSFX", "expected true or false")
            if o.get("style", "crate") not in OBSTACLE_STYLES:
                self.problem(f + ".style", "unknown style %r (expected %s)" % (o.get("style"), ", ".join(OBSTACLE_STYLES)))
            if min(abs(pos[0] - x) for x in wc.LANES) > 0.05:
                self.problem(f + ".position", "x = %.3f is not on a lane (%s)" % (pos[0], ", ".join("%g" % x for x in wc.LANES)))
            z0, z1 = pos[2] - size[2] / 2, pos[2] + size[2] / 2
            a, b = self.surface_at(z0), self.surface_at(z1)
            if a is None or b is None or a[0] != b[0]:
                self.problem(f + ".position", "does not stand within one flat segment")
                continue
            if a[1]["_speedModifyer"] == "WATER":
                self.problem(f + ".position", "stands in water")
            if abs(pos[1] - size[1] / 2 - a[2]) > wc.EPS:
                self.problem(f + ".position", "must stand on the surface (y = %.3f), its bottom is at %.3f"
                             % (a[2], pos[1] - size[1] / 2))
            if finish_z is not None and z1 > finish_z - 3:
                self.problem(f + ".position", "stands within 3 of the finish or past it")
            self.found.add("obstacle")

    # --- what the animals must do ---------------------------------------------------------------
    def check_needs(self, race):
        if len(race) < 3:
            return
        kinds = [seg["_speedModifyer"] for _, seg in self.valid_segments]
        if "CLIMB" in kinds and not any(a in race for a in ("MONKEY", "SQUIRREL", "EAGLE")):
            self.problem("segments", "has climbing walls but none of the level's animals climbs or flies")
        if "CLIFF" in kinds and "EAGLE" not in race:
            self.problem("segments", "has a cliff but no EAGLE among the level's animals")
        used = set()
        for k in set(kinds):
            best = race[wc.best_slot(race, self.stats, k)]
            if wc.ground_speed(self.stats[best], k) > 0:
                used.add(best)
        for o in self.level.get("obstacles", []):
            for a in o.get("_listSuitableAnimal", []) if isinstance(o, dict) else []:
                if a in race:
                    used.add(a)
                    break
        if self.gaps and "SQUIRREL" in race:
            used.add("SQUIRREL")
        for a in race:
            if a not in used:
                self.problem("_listAnimal", "%s has no terrain, obstacle or gap in this level that needs it" % a)

    def check_design_rules(self, race):
        kinds = [seg["_speedModifyer"] for _, seg in self.valid_segments]
        if race and race[0] == "EAGLE":
            self.problem("_listAnimal[0]", "the eagle must not come first (a player who never switches would fly it to the front)")
        if "EAGLE" in race and "ELEPHANT" in race:
            self.problem("_listAnimal", "the eagle and the elephant are not offered together (the eagle passes obstacles too)")
        if self.number in (1, 2) and race != ["MONKEY", "HORSE", "FISH"]:
            self.problem("_listAnimal", "the first levels offer MONKEY, HORSE, FISH")
        if self.number == 1:
            if set(kinds) - {"LAND", "WATER", "CLIMB"}:
                self.problem("segments", "level 1 runs over land, water and one low wall only")
            walls = [seg for _, seg in self.valid_segments if seg["_speedModifyer"] == "CLIMB"]
            if len(walls) != 1 or walls[0]["size"][2] > 1.5:
                self.problem("segments", "level 1 has exactly one low wall (at most 1.5 high)")

    def water_length(self):
        return sum(seg["size"][2] for _, seg in self.valid_segments if seg["_speedModifyer"] == "WATER")

    def run(self):
        if not isinstance(self.level, dict):
            self.problem("(file)", "expected a JSON object")
            return
        race = self.check_animals()
        self.check_segments()
        z = self.check_finish() if self.valid_segments else None
        self.check_obstacles(race, z)
        self.check_needs(race)
        self.check_design_rules(race)
        if any(seg["_speedModifyer"] == "CLIMB" and "_teleportMark" in seg for _, seg in self.valid_segments):
            self.found.add("teleport mark")


REQUIRED_EVERYWHERE = wc.KINDS[1:] + ["drop", "gap", "obstacle", "teleport mark", "sound"]


def check_all(folder, stats=None, unlocks=None):
    stats = stats or wc.load_animal_stats()
    unlocks = unlocks or wc.load_unlocks()
    problems, found, checkers = [], set(), {}
    expected = ["Level%02d.json" % n for n in range(1, wc.TOTAL_LEVEL + 1)]
    present = sorted(f for f in os.listdir(folder) if f.endswith(".json")) if os.path.isdir(folder) else []
    rel_dir = os.path.relpath(folder, wc.REPO) if os.path.abspath(folder).startswith(wc.REPO) else folder
    for name in present:
        if name not in expected:
            problems.append("%s: (file): not a level map (expected Level01.json .. Level60.json)" %
                            os.path.join(rel_dir, name))
    for n, name in enumerate(expected, start=1):
        rel = os.path.join(rel_dir, name)
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            problems.append("%s: (file): missing" % rel)
            continue
        try:
            level = wc.load_json(path)
        except (ValueError, OSError) as e:
            problems.append("%s: (file): cannot read JSON: %s" % (rel, e))
            continue
        c = LevelChecker(rel, n, level, stats, unlocks)
        c.run()
        problems += c.problems
        found |= c.found
        checkers[n] = c
    if 1 in checkers and 2 in checkers and checkers[2].water_length() <= checkers[1].water_length():
        problems.append("%s: segments: level 2 must run over longer water than level 1" % checkers[2].rel)
    if len(checkers) == wc.TOTAL_LEVEL:
        for item in REQUIRED_EVERYWHERE:
            if item not in found:
                problems.append("%s: (all levels): no level has any %s" % (rel_dir, item))
    return problems, checkers


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--dir", default=os.path.join(wc.ASSETS, "levels"))
    args = ap.parse_args(argv)
    problems, checkers = check_all(args.dir)
    for p in problems:
        print(p)
    if problems:
        return 1
    print("%d levels OK" % len(checkers))
    return 0


if __name__ == "__main__":
    sys.exit(main())
