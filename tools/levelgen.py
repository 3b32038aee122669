#!/usr/bin/env python3
"""Generates assets/levels/Level01.json .. Level60.json from the level rules in docs/content.md.

Deterministic: every level draws from its own seeded generator, so a run rewrites identical files.
Reads the animal stats (assets/models) and the unlock table (assets/unlocks.json), so the choice
of the best animal per terrain and the time estimates follow the real numbers.

    python3 tools/levelgen.py            # rewrite the 60 files and print a summary
    python3 tools/levelgen.py --out DIR  # write them elsewhere (used by the tests)
"""
import argparse
import math
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wildlane_content as wc  # noqa: E402

SEG_WIDTH = 6.0           # every segment spans all three lanes with room beside them
BASE_Y = -12.0            # flat segments are solid columns from here up to their surface
SLOPE_THICKNESS = 0.6
WALL_THICKNESS = 0.4      # depth of a wall or cliff box along z
START_Z = -4.0            # the first segment starts behind the start line (z = 0)
FINISH_INTO = 4.0         # finish line this far into the last segment...
FINISH_RUNOUT = 8.0       # ...which runs on this far past it, so racers leave the finish volume
FINISH_SIZE = [SEG_WIDTH, 3.0, 1.0]
OBSTACLE_SIZE = [1.2, 0.8, 0.8]
MARK_INTO = 0.6           # a wall's teleport mark sits this far onto the segment above it
MIN_Y, MAX_Y = -6.0, 8.0  # surface heights stay in this band
MIN_MAP, MAX_MAP = 100.0, 350.0
MAX_DROP = 4.0            # deepest ledge drop the level rules allow
SWITCH_COST = 0.4         # seconds lost per animal change (shrink/grow and speed ramp)

LEVEL_ANIMALS = {
    1: "MONKEY HORSE FISH", 2: "MONKEY HORSE FISH", 3: "MONKEY HORSE FISH",
    4: "HORSE FISH ELEPHANT", 5: "MONKEY HORSE ELEPHANT", 6: "ELEPHANT FISH MONKEY",
    7: "HORSE FISH ELEPHANT", 8: "CHEETAH MONKEY FISH", 9: "CHEETAH FISH ELEPHANT",
    10: "CHEETAH MONKEY ELEPHANT", 11: "HORSE MONKEY FISH", 12: "CHEETAH ELEPHANT FISH",
    13: "HORSE EAGLE FISH", 14: "CHEETAH EAGLE MONKEY", 15: "FISH EAGLE HORSE",
    16: "CHEETAH EAGLE FISH", 17: "MONKEY EAGLE HORSE", 18: "CHEETAH MONKEY EAGLE",
    19: "CAMEL HORSE FISH", 20: "CAMEL CHEETAH MONKEY", 21: "CAMEL EAGLE FISH",
    22: "CHEETAH CAMEL ELEPHANT", 23: "CAMEL MONKEY FISH", 24: "HORSE CAMEL EAGLE",
    25: "CAMEL FISH ELEPHANT", 26: "WOLF HORSE FISH", 27: "WOLF CHEETAH MONKEY",
    28: "WOLF CAMEL FISH", 29: "WOLF EAGLE FISH", 30: "CHEETAH WOLF FISH",
    31: "WOLF CAMEL MONKEY", 32: "HORSE WOLF EAGLE", 33: "WOLF FISH ELEPHANT",
    34: "RABBIT HORSE FISH", 35: "RABBIT CHEETAH MONKEY", 36: "RABBIT WOLF FISH",
    37: "CAMEL RABBIT EAGLE", 38: "RABBIT ELEPHANT CHEETAH", 39: "WOLF RABBIT MONKEY",
    40: "RABBIT CAMEL FISH", 41: "RABBIT EAGLE WOLF", 42: "RABBIT FISH ELEPHANT",
    43: "SQUIRREL HORSE FISH", 44: "SQUIRREL CHEETAH ELEPHANT", 45: "SQUIRREL CAMEL FISH",
    46: "WOLF SQUIRREL FISH", 47: "SQUIRREL RABBIT CHEETAH", 48: "CAMEL SQUIRREL ELEPHANT",
    49: "WOLF HORSE ELEPHANT", 50: "CAMEL EAGLE WOLF", 51: "SQUIRREL FISH HORSE",
    52: "RABBIT WOLF CAMEL", 53: "SQUIRREL CAMEL CHEETAH", 54: "FISH EAGLE CAMEL",
    55: "SQUIRREL WOLF ELEPHANT", 56: "MONKEY RABBIT CHEETAH", 57: "RABBIT CAMEL SQUIRREL",
    58: "WOLF CHEETAH ELEPHANT", 59: "SQUIRREL RABBIT FISH", 60: "WOLF CAMEL SQUIRREL",
}

SPECIALIST_KIND = {"HORSE": "LAND", "CHEETAH": "LAND", "FISH": "WATER", "WOLF": "SNOW",
                   "CAMEL": "SAND", "RABBIT": "WOOD"}
CLIMBERS = ("MONKEY", "SQUIRREL", "EAGLE")   # can get up a wall (the eagle flies up it)
# ambient loops: the synthesised water bed by rivers, its wind on snowfields and dunes
SOUND_BY_KIND = {"WATER": "terrain_water", "SNOW": "terrain_air", "SAND": "terrain_air"}

# Hand-written beat plans for the first levels, which teach the game. Beats:
#   ("S", kind, seconds)   a stretch of one kind, sized for that many seconds of its best animal
#   ("W", height)          a climbing wall;        ("C", height) a cliff face (eagle only)
#   ("G",)                 a gap with a floor below and a way back up
#   ("O", rows)            obstacles on the next stretch;  ("D", height) a ledge drop
FIXED_PLANS = {
    1: [("S", "LAND", 4.0), ("S", "WATER", 3.5), ("S", "LAND", 2.5), ("W", 1.2), ("S", "LAND", 3.0),
        ("S", "WATER", 3.5), ("S", "LAND", 2.0)],
    2: [("S", "LAND", 3.5), ("S", "WATER", 5.5), ("S", "LAND", 3.0), ("W", 1.5), ("S", "LAND", 3.0),
        ("S", "WATER", 6.0), ("S", "LAND", 2.0)],
    3: [("S", "LAND", 3.0), ("S", "WATER", 4.0), ("S", "LAND", 2.5), ("W", 1.5), ("S", "LAND", 2.5),
        ("G",), ("S", "LAND", 3.0), ("D", 1.0), ("S", "WATER", 3.5), ("S", "LAND", 2.0), ("W", 2.0),
        ("S", "LAND", 1.5)],
    # Two eagle levels with a climber, also written by hand. A flying eagle is told of no ground
    # under it (it hovers above its look-ahead), so once taken over water or a slope it flies to
    # the next wall or the finish; and a wall met in flight is passed sooner by flying on than
    # by the climber the assist picks, which a late-reacting rival does. Here the eagle's jobs
    # are cliffs with land beyond them (told once the racer is over the face, a switch back to
    # the cheetah), water only before a cliff, and every wall is met from land.
    14: [("S", "LAND", 4.0), ("W", 2.0), ("S", "LAND", 3.5), ("C", 2.5), ("S", "LAND", 4.0), ("D", 2.0),
         ("S", "LAND", 3.0), ("W", 2.0), ("S", "LAND", 3.0), ("D", 1.5), ("S", "LAND", 3.0), ("C", 2.5),
         ("S", "LAND", 4.0)],
    18: [("S", "LAND", 3.5), ("W", 2.5), ("S", "LAND", 3.0), ("S", "WATER", 3.0), ("C", 3.0),
         ("S", "LAND", 4.0), ("D", 2.0), ("S", "LAND", 3.0), ("W", 2.0), ("S", "LAND", 3.5), ("D", 1.5),
         ("S", "LAND", 2.5), ("C", 2.5), ("S", "LAND", 3.5), ("D", 1.0), ("S", "LAND", 3.0)],
}


class Rng:
    """A small deterministic generator (64-bit LCG), independent of Python's own random module."""

    def __init__(self, seed):
        self._state = (seed * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        for _ in range(4):
            self.next()

    def next(self):
        self._state = (self._state * 6364136223846793005 + 1442695040888963407) & 0xFFFFFFFFFFFFFFFF
        return (self._state >> 11) / float(1 << 53)

    def uniform(self, a, b):
        return a + (b - a) * self.next()

    def randint(self, a, b):
        return a + min(b - a, int(self.next() * (b - a + 1)))

    def chance(self, p):
        return self.next() < p


def rnd(v):
    return round(v, 4)



def glide_descent(stats, s0, distance):
    """How far a gliding squirrel sinks while covering `distance` forward after leaving a ledge at
    ground speed s0: direction blends from (0, 0, 1) to its fall vector over 1 s, speed ramps from
    s0 to its mass over 0.3 s on the acceleration curve t(2 - t). Coarse, with a safety margin
    added by the caller."""
    m = stats["_mass"]
    fall = (0.0, stats["_speedAir"][2] * m, stats["_speedAir"][0])
    dt, t, y, z = 0.005, 0.0, 0.0, 0.0
    while z < distance and t < 10:
        k = min(t / 1.0, 1.0)
        d = (fall[1] * k, 1.0 + (fall[2] - 1.0) * k)
        p = min(t / 0.3, 1.0)
        speed = s0 + (m - s0) * p * (2 - p)
        y += d[0] * speed * dt
        z += d[1] * speed * dt
        t += dt
    return -y


class LevelBuilder:
    def __init__(self, number, animals, stats, rng):
        self.number = number
        self.animals = animals
        self.stats = stats
        self.rng = rng
        self.segments = []
        self.obstacles = []
        self.z = START_Z
        self.y = 0.0
        self.time = 0.0          # estimated race time with the right animals, seconds
        self.last_best = None    # the animal the last beat wanted
        self.features = {"wall": 0, "cliff": 0, "gap": 0, "slope": 0, "obstacle": 0, "drop": 0}
        self.gap_floors = []     # indexes of the floor segment of every gap

    # --- stats helpers ------------------------------------------------------------------------
    def speed(self, animal, kind):
        return wc.ground_speed(self.stats[animal], kind)

    def best(self, kind):
        return self.animals[wc.best_slot(self.animals, self.stats, kind)]

    def best_speed(self, kind):
        return self.speed(self.best(kind), kind)

    def has(self, animal):
        return animal in self.animals

    def spend(self, seconds, best_animal):
        if best_animal != self.last_best and self.last_best is not None:
            self.time += SWITCH_COST
        self.last_best = best_animal
        self.time += seconds

    # --- geometry -----------------------------------------------------------------------------
    def flat(self, kind, length):
        thickness = self.y - BASE_Y
        centre, _ = wc.box_for_surface((0.0, self.y, self.z), length, thickness)
        seg = {"_speedModifyer": kind, "_length": int(math.floor(length + 0.5)),
               "position": [rnd(c) for c in centre], "size": [SEG_WIDTH, rnd(thickness), rnd(length)],
               "rotation": [0, 0, 0]}
        self.segments.append(seg)
        self.z += length
        return seg

    def riser(self, kind, height):
        centre, _ = wc.box_for_surface((0.0, self.y, self.z), height, WALL_THICKNESS, 90.0)
        seg = {"_speedModifyer": kind, "_length": int(math.floor(height + 0.5)),
               "position": [rnd(c) for c in centre], "size": [SEG_WIDTH, WALL_THICKNESS, rnd(height)],
               "rotation": [-90, 0, 0]}
        self.z += WALL_THICKNESS
        self.y += height
        if kind == "CLIMB":
            seg["_teleportMark"] = [0, rnd(self.y), rnd(self.z + MARK_INTO)]
        self.segments.append(seg)
        return seg

    def slope_up(self, length, rise):
        pitch = math.degrees(math.asin(rise / length))
        centre, rot = wc.box_for_surface((0.0, self.y, self.z), length, SLOPE_THICKNESS, pitch)
        seg = {"_speedModifyer": "SLOPE", "_length": int(math.floor(length + 0.5)),
               "position": [rnd(c) for c in centre], "size": [SEG_WIDTH, SLOPE_THICKNESS, rnd(length)],
               "rotation": [rnd(rot[0]), 0, 0]}
        self.segments.append(seg)
        self.z += length * math.cos(math.radians(pitch))
        self.y += rise
        return seg

    def split(self, length):
        """Pieces of 4..14 that add up to `length` (an integer >= 4)."""
        n = max(1, math.ceil(length / 12.0))
        while length / n < 4:
            n -= 1
        pieces = [length // n] * n
        for i in range(length - sum(pieces)):
            pieces[i] += 1
        for i in range(n - 1):   # shuffle length between neighbours, staying within 4..14
            shift = self.rng.randint(-2, 2)
            if 4 <= pieces[i] + shift <= 14 and 4 <= pieces[i + 1] - shift <= 14:
                pieces[i] += shift
                pieces[i + 1] -= shift
        return pieces

    # --- beats --------------------------------------------------------------------------------
    def stretch(self, kind, seconds, obstacle_rows=0):
        best = self.best(kind)
        speed = self.best_speed(kind)
        length = max(4, int(round(seconds * speed)))
        if obstacle_rows:
            # one row per piece, in the middle of a piece of 8..14 so it stands clear of joints
            length = min(max(length, 10 * obstacle_rows), 14 * obstacle_rows)
            pieces = [length // obstacle_rows] * obstacle_rows
            pieces[0] += length - sum(pieces)
        else:
            pieces = self.split(length)
        first, rows_at = None, []
        for p in pieces:
            if obstacle_rows:
                rows_at.append(self.z + p / 2.0)
            seg = self.flat(kind, p)
            first = first or seg
        self.spend(length / speed, best)
        if rows_at:
            self.place_obstacles(kind, rows_at)
        return first

    def place_obstacles(self, kind, rows_at):
        style = "crate" if kind in ("LAND", "WOOD") else "stone"
        suitable = ["ELEPHANT", "EAGLE"]
        breaker = next(a for a in suitable if self.has(a))
        run = self.best(kind)
        for z in rows_at:
            for x in wc.LANES:
                self.obstacles.append({"position": [x, rnd(self.y + OBSTACLE_SIZE[1] / 2), rnd(z)],
                                       "size": list(OBSTACLE_SIZE), "_listSuitableAnimal": list(suitable),
                                       "_isEnableSFX": True, "style": style})
            self.features["obstacle"] += 1
            # the runner is stopped, the breaker smashes through and the runner takes over again
            self.spend(1.0, breaker)
            self.spend(0.0, run)

    def wall(self, height, kind="CLIMB"):
        if kind == "CLIMB":
            climber = self.best("CLIMB")
            self.spend(height / self.speed(climber, "CLIMB") + 0.9, climber)
            self.features["wall"] += 1
        else:
            self.spend(height / self.speed("EAGLE", "CLIFF") + 0.6, "EAGLE")
            self.features["cliff"] += 1
        self.riser(kind, height)

    def slope(self, length, rise):
        best = self.best("SLOPE")
        self.spend(length / self.best_speed("SLOPE"), best)
        self.slope_up(length, rise)
        self.features["slope"] += 1

    def drop(self, height):
        self.y -= height
        self.time += 0.3
        self.features["drop"] += 1

    def gap(self):
        """Ledge -> drop -> floor -> a way back up to a landing lower than the ledge. A glider
        sails over; everyone else falls to the floor and climbs (wall) or walks (slope) out."""
        rng = self.rng
        ledge_kind = self.segments[-1]["_speedModifyer"]
        depth = rnd(rng.uniform(2.5, 3.5))
        floor_kind = "WATER" if self.has("FISH") else ledge_kind
        floor_len = rng.randint(6, 8)
        wall_exit = any(self.has(a) for a in CLIMBERS)
        if self.has("SQUIRREL"):
            # the landing must sit below the glide path where the squirrel passes the far edge
            s0 = self.speed("SQUIRREL", ledge_kind)
            sink = glide_descent(self.stats["SQUIRREL"], s0, floor_len + WALL_THICKNESS + 1.0) + 0.4
            depth = rnd(min(MAX_DROP, max(depth, sink + 1.0)))
            rise = rnd(depth - sink)
        else:
            rise = rnd(rng.uniform(1.5, depth - 0.6))
        slope_len = max(rng.randint(5, 6), int(math.ceil(rise / math.sin(math.radians(25)))))
        run = floor_len + (WALL_THICKNESS if wall_exit else slope_len)
        # estimated time of the quickest way across with this level's animals
        floor_best = self.best(floor_kind)
        if wall_exit:
            climber = self.best("CLIMB")
            ways = [(0.6 + floor_len / self.speed(floor_best, floor_kind) + SWITCH_COST
                     + rise / self.speed(climber, "CLIMB") + 0.9, climber)]
        else:
            ways = [(0.6 + floor_len / self.speed(floor_best, floor_kind) + SWITCH_COST
                     + slope_len / self.best_speed("SLOPE"), self.best("SLOPE"))]
        if self.has("SQUIRREL"):
            ways.append((run / 3.2 + 0.3, "SQUIRREL"))
        if self.has("EAGLE"):
            ways.append((run / 2.5 + rise / 4.0 + 0.5, "EAGLE"))
        self.spend(*min(ways))
        self.y -= depth
        self.gap_floors.append(len(self.segments))
        self.flat(floor_kind, floor_len)
        if wall_exit:
            self.riser("CLIMB", rise)
            self.features["wall"] += 1
        else:
            self.slope_up(slope_len, rise)
            self.features["slope"] += 1
        self.features["gap"] += 1

    # --- finishing ----------------------------------------------------------------------------
    def finish(self, kind):
        seg = self.flat(kind, FINISH_INTO + FINISH_RUNOUT)
        finish_z = self.z - FINISH_RUNOUT
        self.spend(FINISH_INTO / self.best_speed(kind), self.best(kind))
        return {"_speedModifyer": kind, "_length": int(FINISH_SIZE[2]),
                "position": [0, rnd(self.y + FINISH_SIZE[1] / 2), rnd(finish_z)], "size": list(FINISH_SIZE)}, seg

    def add_sounds(self):
        """At most two ambient loops: the first segment of the level's most typical kinds."""
        placed = 0
        for kind in ("WATER", "SNOW", "SAND"):
            if placed == 2:
                break
            for seg in self.segments:
                if seg["_speedModifyer"] == kind and seg["size"][2] >= 8:
                    seg["_audio"] = SOUND_BY_KIND[kind]
                    placed += 1
                    break


# ---------------------------------------------------------------------------------------------
# Planning the beats of a generated level.

def target_time(n):
    """Seconds of the right animals' running: 24 on level 1 to 60 on level 60. Late levels are
    harder through quicker rivals, not longer races (at 80-87 s the rivals' slower reactions
    after 15 s weighed more and more, and the late levels got easier). The autopilot's race comes
    out a little over the estimate: about 65 s on level 60."""
    return 24.0 + (n - 1) * (36.0 / 59.0)


# The rivals' reaction ranges (s, before the race manager's multiplier): racer.json's two ranges
# scaled per level by RIVAL_SCALE, so that the break-even reaction (the player's reaction at
# which they win half the races, `wildlane sim --curve`) follows target_break_even. The scales
# were found by measuring the curve and rescaling each level by target / measured, three rounds
# (tools/tune_rivals.py does it); they also take out the levels that came out much harder than
# their neighbours (the eagle levels 14, 16, 17, 24, 29, 50).
RIVAL_BASE = ((0.8, 1.6), (1.0, 2.0))
RIVAL_SCALE = {1: 1.291, 2: 1.443, 3: 1.164, 4: 1.395, 5: 1.591, 6: 1.198, 7: 1.315, 8: 0.979,
    9: 1.143, 10: 1.347, 11: 1.098, 12: 1.466, 13: 1.456, 14: 1.108, 15: 1.150, 16: 1.183,
    17: 1.653, 18: 1.159, 19: 1.149, 20: 1.013, 21: 1.060, 22: 1.095, 23: 0.868, 24: 1.254,
    25: 1.051, 26: 0.975, 27: 0.811, 28: 0.800, 29: 1.750, 30: 1.250, 31: 0.917, 32: 0.818,
    33: 0.956, 34: 1.115, 35: 0.931, 36: 0.891, 37: 0.828, 38: 1.241, 39: 0.860, 40: 0.801,
    41: 0.928, 42: 0.855, 43: 0.755, 44: 0.593, 45: 0.966, 46: 0.827, 47: 0.683, 48: 0.671,
    49: 0.838, 50: 0.944, 51: 0.722, 52: 0.903, 53: 0.777, 54: 0.685, 55: 0.786, 56: 0.583,
    57: 0.744, 58: 0.849, 59: 0.678, 60: 0.541}


def target_break_even(n):
    """The break-even reaction the level is tuned to: falling from about 2 s on the first levels
    to 1.2 s at 30 and 0.85 s at 60, as a sawtooth of four: every fourth level is a hard one
    and the level after it a relief."""
    base = 2.05 + (1.22 - 2.05) * (n - 1) / 29.0 if n <= 30 else 1.22 + (0.93 - 1.22) * (n - 30) / 30.0
    return round(base + {1: 0.08, 2: 0.02, 3: -0.04, 0: -0.10}[n % 4], 3)


def rival_ranges(n):
    f = RIVAL_SCALE.get(n, 1.0)
    return [[round(lo * f, 3), round(hi * f, 3)] for lo, hi in RIVAL_BASE]


def usable_kinds(b):
    """Flat kinds whose best animal in this level leads the next by >= 30 % and moves briskly."""
    out = []
    for k in wc.FLAT_KINDS:
        speeds = sorted((b.speed(a, k) for a in b.animals), reverse=True)
        if speeds[0] >= 2.5 and speeds[0] >= 1.3 * speeds[1]:
            out.append(k)
    return out


def stretch_kinds(b):
    n = b.number
    primary = [SPECIALIST_KIND[a] for a in b.animals if a in SPECIALIST_KIND]
    primary = [k for i, k in enumerate(primary) if k not in primary[:i]]
    extra = [k for k in usable_kinds(b) if k not in primary]
    limit = 2 if n <= 10 else (3 if n <= 30 else 4)
    kinds = primary[:limit]
    for k in extra:
        if len(kinds) >= limit:
            break
        # a filler kind must ask for an animal no other kind asks for, except in the late levels
        if n > 30 or not kinds or b.best(k) not in {b.best(x) for x in kinds}:
            kinds.append(k)
    if not kinds:
        kinds = ["LAND"]
    return kinds


def feature_pool(b):
    """(feature, weight) pairs allowed in this level; the needed ones weigh more."""
    n, pool = b.number, []
    if b.has("MONKEY"):
        pool.append(("wall", 3.0))
    elif b.has("SQUIRREL"):
        pool.append(("wall", 1.5))
    elif b.has("EAGLE") and n >= 20:
        pool.append(("wall", 0.5))
    if b.has("ELEPHANT") or (b.has("EAGLE") and n >= 16):
        pool.append(("obstacle", 3.0 if b.has("ELEPHANT") else 1.0))
    if b.has("EAGLE"):
        pool.append(("cliff", 2.0))
        pool.append(("slope", 1.5))
    if b.has("SQUIRREL"):
        pool.append(("gap", 3.0))
    elif n >= 5:
        pool.append(("gap", 1.0))
    return pool


def needed_features(b):
    need = []
    if b.has("MONKEY") or (b.has("SQUIRREL") and not b.has("MONKEY")):
        need.append("wall")
    if b.has("ELEPHANT"):
        need.append("obstacle")
    if b.has("EAGLE"):
        need.append("cliff")
    if b.has("SQUIRREL"):
        need.append("gap")
    return need


MAX_BEATS = {"obstacle": 3, "cliff": 3, "slope": 3}
MAX_WALLS = 4   # walls of a level, counting the walls out of gaps: more is a climbing chore


def pick_feature(b, pool, pending, used):
    """The next feature: a needed one not placed yet, else a weighted draw that favours the
    features used least in this level; None when the height band allows none."""
    def allowed(f):
        if f in ("wall", "cliff", "slope") and b.y > MAX_Y - 3.5:
            return False
        if f in ("wall", "gap") and b.features["wall"] >= MAX_WALLS:
            return False
        if f == "gap" and b.y < MIN_Y + 3.5:
            return False
        return used.get(f, 0) < MAX_BEATS.get(f, 99)
    for f in list(pending):
        if allowed(f):
            pending.remove(f)
            return f
    choices = [(f, w / (1.0 + used.get(f, 0))) for f, w in pool if allowed(f)]
    if not choices:
        return None
    r = b.rng.uniform(0, sum(w for _, w in choices))
    for f, w in choices:
        r -= w
        if r <= 0:
            return f
    return choices[-1][0]


def build_generated(b):
    rng, n = b.rng, b.number
    kinds = stretch_kinds(b)
    pool = feature_pool(b)
    pending = needed_features(b)
    uses = {k: 0 for k in kinds}
    lo, hi = (4.0, 5.5) if n <= 10 else (3.0, 6.0)
    p_feature = min(0.75, 0.35 + n * 0.007)
    max_rows = 1 if n < 15 else 2
    kind = kinds[0] if n % 2 else kinds[-1]
    b.stretch(kind, rng.uniform(lo, hi))
    uses[kind] += 1
    used = {}
    goal = target_time(n)
    while True:
        room = MAX_MAP - 6 - FINISH_INTO - b.z
        if (b.time >= goal and b.z >= MIN_MAP) or room < 30:
            break
        # next kind: a different kind whose best animal differs, least used first
        options = [k for k in kinds if k != kind and b.best(k) != b.best(kind)] or \
                  [k for k in kinds if k != kind] or [kind]
        options.sort(key=lambda k: (uses[k], rng.next()))
        next_kind = options[0]
        feature = None
        if next_kind == kind or pending or rng.chance(p_feature):
            feature = pick_feature(b, pool, pending, used)
        if feature:
            used[feature] = used.get(feature, 0) + 1
        rows = 0
        if feature == "obstacle":
            dry = [k for k in kinds if k != "WATER"] or ["LAND"]
            if next_kind == "WATER":
                next_kind = next((k for k in dry if k != kind), dry[0])
            rows = rng.randint(1, max_rows)
        elif feature == "wall":
            b.wall(rnd(rng.uniform(1.5, 2.0 if n < 10 else 3.5)))
        elif feature == "cliff":
            b.wall(rnd(rng.uniform(2.0, 3.5)), "CLIFF")
        elif feature == "slope":
            length = rng.randint(8, 12)
            b.slope(length, rnd(min(length * 0.4, rng.uniform(2.0, 3.5))))
        elif feature == "gap":
            b.gap()
        if feature is None and n >= 3 and b.y > MIN_Y + 2 and rng.chance(0.25 if b.y <= 2 else 0.7):
            b.drop(rnd(rng.uniform(1.0, 2.0)))
        elif feature is None and b.y > MAX_Y - 2:
            b.drop(2.0)
        if next_kind == "WATER" and b.segments[-1]["_speedModifyer"] == "SLOPE":
            # water is not taken as terrain straight off a slope: land on ground first
            landing = next((k for k in kinds if k != "WATER"), "LAND")
            b.stretch(landing, 4.0 / max(1.0, b.best_speed(landing)))
        b.stretch(next_kind, rng.uniform(lo, hi), rows)
        kind = next_kind
        uses[kind] = uses.get(kind, 0) + 1
    return kind


def build_fixed(b, plan):
    kind, rows = None, 0
    for beat in plan:
        if beat[0] == "S":
            b.stretch(beat[1], beat[2], rows)
            kind, rows = beat[1], 0
        elif beat[0] == "W":
            b.wall(beat[1])
        elif beat[0] == "C":
            b.wall(beat[1], "CLIFF")
        elif beat[0] == "G":
            b.gap()
        elif beat[0] == "O":
            rows = beat[1]
        elif beat[0] == "D":
            b.drop(beat[1])
    return kind


def build_level(n, stats):
    animals = LEVEL_ANIMALS[n].split()
    b = LevelBuilder(n, animals, stats, Rng(1000 + n))
    if n in FIXED_PLANS:
        last_kind = build_fixed(b, FIXED_PLANS[n])
    else:
        last_kind = build_generated(b)
    finish, _ = b.finish(last_kind)
    b.add_sounds()
    level = {"format": 1, "map": "%02d" % n, "_listAnimal": animals, "segments": b.segments,
             "obstacles": b.obstacles, "_finishLine": finish, "_rivalReactionRanges": rival_ranges(n)}
    return level, b


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(wc.ASSETS, "levels"), help="output folder")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args(argv)
    stats = wc.load_animal_stats()
    unlocks = wc.load_unlocks()
    os.makedirs(args.out, exist_ok=True)
    for n in range(1, wc.TOTAL_LEVEL + 1):
        for a in LEVEL_ANIMALS[n].split():
            if wc.unlock_level(unlocks, a) > n:
                sys.exit("level %d: %s is not unlocked before level %d" % (n, a, wc.unlock_level(unlocks, a)))
        level, b = build_level(n, stats)
        wc.write_json(os.path.join(args.out, "Level%02d.json" % n), level)
        if not args.quiet:
            kinds = sorted({s["_speedModifyer"] for s in b.segments})
            feats = " ".join("%s%d" % (k[0], v) for k, v in sorted(b.features.items()) if v)
            print("Level%02d  %-26s length %5.1f  est %4.1f s  segs %2d  %-18s %s" % (
                n, " ".join(b.animals), level["_finishLine"]["position"][2], b.time, len(b.segments),
                feats, ",".join(kinds)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
