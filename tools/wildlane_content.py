"""Shared rules for the content tools: enumerations, the animals' ground-speed rule, segment
geometry (box centre + size + Euler rotation, as the engine's Transform applies it) and a compact
JSON writer so generated files stay readable and diff well.

Units: world units (metres), seconds, degrees. The race runs along +z, y is up, x is the lane.
"""
import json
import math
import os
import re

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(REPO, "assets")

# Terrain kinds, in enumeration order (value = index).
KINDS = ["NONE", "LAND", "WATER", "SNOW", "SAND", "WOOD", "CLIMB", "CLIFF", "SLOPE"]
FLAT_KINDS = ["LAND", "WATER", "SNOW", "SAND", "WOOD"]
VERTICAL_KINDS = ["CLIMB", "CLIFF"]

# Animals, in enumeration order (value = index), and their model (file) names.
ANIMALS = ["MONKEY", "HORSE", "FISH", "ELEPHANT", "CHEETAH", "EAGLE", "RABBIT", "SQUIRREL", "WOLF", "CAMEL"]
MODEL_NAMES = ["Monkey", "Horse", "Fish", "Elephant", "Cheetah", "Eagle", "Rabbit", "Squirrel", "Wolf", "Camel"]
STARTING_ANIMALS = ["MONKEY", "HORSE", "FISH"]   # owned before any unlock

LANES = [-1.5, 0.0, 1.5]        # racers' x; the human runs in the middle lane
MAX_RACER_RADIUS = 0.5          # lane half-width the track must leave free beside each lane
TOTAL_LEVEL = 60
SLOPE_SPEED_CAP = 1.5           # every ground animal's slope speed is its land speed capped here

EPS = 1e-3                      # geometric tolerance for joints, in world units


def model_path(model_name):
    return os.path.join(ASSETS, "models", model_name + ".json")


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def load_animal_stats():
    """ANIMAL_TYPE name -> the stats dict of assets/models/<Model>.json."""
    return {a: load_json(model_path(m)) for a, m in zip(ANIMALS, MODEL_NAMES)}


def synth_clip_names():
    """Names of the clips the engine's sound synthesiser makes (read from its source so the
    content cannot drift from it), or None when that source is not in this tree."""
    path = os.path.join(REPO, "engine", "audio", "SoundSynth.cpp")
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as f:
        text = f.read()
    return set(re.findall(r'"((?:sfx|terrain|transition|music)_[a-z_]+)"', text))


def load_unlocks():
    return load_json(os.path.join(ASSETS, "unlocks.json"))


def unlock_level(unlocks, animal):
    """First level on which the animal may appear in a level's list (1 for the starting animals)."""
    if animal in STARTING_ANIMALS:
        return 1
    for row in unlocks["_unlockInfo"]:
        if row["Animal"] == animal:
            return row["EndLevel"] + 1
    return None


def ground_speed(stats, kind):
    """The speed an animal's stats give on a terrain kind (the same rule the racer uses)."""
    if stats.get("_type") == "EAGLE":
        return stats["_speedAir"][0]
    if kind == "SLOPE":
        return min(stats["_speedLand"], SLOPE_SPEED_CAP)
    field = {"LAND": "_speedLand", "WATER": "_speedWater", "SNOW": "_speedSnow", "SAND": "_speedSand",
             "WOOD": "_speedWood", "CLIMB": "_speedClimb"}.get(kind)
    return stats[field] if field else 0.0


def best_slot(animals, stats, kind):
    """The slot a rival picks on this kind: strictly fastest, ties keep the lower slot, 0 if none moves."""
    best, best_speed = 0, 0.0
    for i, a in enumerate(animals):
        s = ground_speed(stats[a], kind)
        if s > best_speed:
            best, best_speed = i, s
    return best


# ---------------------------------------------------------------------------------------------
# Geometry. A segment is a box: "position" is its centre, "size" = [width, height, length] along
# its local x, y (surface normal) and z (running direction), "rotation" Euler degrees applied as
# the engine does (q = Ry * Rx * Rz). Its running surface is the local +y face; a racer runs along
# local +z over it.

def _rot_x(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x, y * math.cos(a) - z * math.sin(a), y * math.sin(a) + z * math.cos(a))


def _rot_y(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x * math.cos(a) + z * math.sin(a), y, -x * math.sin(a) + z * math.cos(a))


def _rot_z(v, deg):
    a = math.radians(deg)
    x, y, z = v
    return (x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a), z)


def rotate(v, euler):
    """Applies Ry * Rx * Rz (z first, yaw last) to v."""
    return _rot_y(_rot_x(_rot_z(v, euler[2]), euler[0]), euler[1])


def _add(a, b, s=1.0):
    return tuple(a[i] + b[i] * s for i in range(3))


def segment_frame(seg):
    """(centre, forward, up, size) of a segment."""
    rot = seg.get("rotation", [0, 0, 0])
    return (tuple(seg["position"]), rotate((0, 0, 1), rot), rotate((0, 1, 0), rot), seg["size"])


def surface_start(seg):
    """Where running over the segment begins: the back edge of its running surface (lane-centre x)."""
    c, f, u, s = segment_frame(seg)
    return _add(_add(c, u, s[1] / 2), f, -s[2] / 2)


def surface_end(seg):
    """Where running over the segment ends: the front edge of its running surface."""
    c, f, u, s = segment_frame(seg)
    return _add(_add(c, u, s[1] / 2), f, s[2] / 2)


def exit_point(seg):
    """Where the next segment must begin. For a flat or a slope it is the surface's front edge; for
    a wall or cliff (running surface = the face toward the racers) it is the back edge of the
    box's top, so the next segment's surface continues the wall's top."""
    if seg["_speedModifyer"] in VERTICAL_KINDS:
        c, f, u, s = segment_frame(seg)
        return _add(_add(c, f, s[2] / 2), u, -s[1] / 2)
    return surface_end(seg)


def box_for_surface(start, length, thickness, pitch_deg=0.0):
    """Centre and rotation of a box whose running surface starts at `start` (x, y, z) and runs
    `length` along the direction pitched `pitch_deg` up from +z (90 = straight up)."""
    rot = [-pitch_deg, 0.0, 0.0]
    f = rotate((0, 0, 1), rot)
    u = rotate((0, 1, 0), rot)
    c = _add(_add(start, f, length / 2), u, -thickness / 2)
    return c, rot


# ---------------------------------------------------------------------------------------------
# Compact JSON: scalar lists and small flat objects on one line, everything else indented.

def _fmt_num(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    r = round(v, 4)
    if r == int(r):
        return str(int(r)) if abs(r) < 1e15 else repr(r)
    return repr(r)


def _is_scalar(v):
    return v is None or isinstance(v, (bool, int, float, str))


def _dump(v, indent, level):
    pad = " " * (indent * level)
    inner = " " * (indent * (level + 1))
    if _is_scalar(v):
        if isinstance(v, (bool, int, float)) and v is not None:
            return _fmt_num(v)
        return json.dumps(v, ensure_ascii=False)
    if isinstance(v, list):
        if all(_is_scalar(x) for x in v):
            return "[" + ", ".join(_dump(x, indent, 0) for x in v) + "]"
        return "[\n" + ",\n".join(inner + _dump(x, indent, level + 1) for x in v) + "\n" + pad + "]"
    if isinstance(v, dict):
        if not v:
            return "{}"
        one_line = "{" + ", ".join(json.dumps(k, ensure_ascii=False) + ": " + _dump(x, indent, 0)
                                   for k, x in v.items()) + "}"
        if len(one_line) + len(pad) <= 110 and all(_is_scalar(x) or
                                                    (isinstance(x, list) and all(_is_scalar(y) for y in x))
                                                    for x in v.values()):
            return one_line
        return "{\n" + ",\n".join(inner + json.dumps(k, ensure_ascii=False) + ": " + _dump(x, indent, level + 1)
                                  for k, x in v.items()) + "\n" + pad + "}"
    raise TypeError("cannot write %r" % (v,))


def dumps(obj):
    return _dump(obj, 2, 0) + "\n"


def write_json(path, obj):
    with open(path, "w", encoding="utf-8") as f:
        f.write(dumps(obj))


# --- The game's own content check ---------------------------------------------------------------
# The rules of the content live once, in the game's readers (game/content, game/boot/ContentCheck):
# the tools ask `wildlane check-content --json` for the verdict instead of restating them.

class WildlaneNotFound(RuntimeError):
    pass


def find_wildlane(explicit=None):
    """The wildlane program: `explicit`, else $WILDLANE_BINARY, else the release build of this
    checkout, else `wildlane` on the PATH."""
    for candidate in (explicit, os.environ.get("WILDLANE_BINARY"),
                      os.path.join(REPO, "build", "release", "app", "wildlane")):
        if candidate and os.path.isfile(candidate) and os.access(candidate, os.X_OK):
            return candidate
    import shutil
    found = shutil.which("wildlane")
    if found:
        return found
    raise WildlaneNotFound("wildlane not found: build it (cmake --preset release && cmake --build --preset release), "
                           "set WILDLANE_BINARY or pass --wildlane")


def check_content(overlay, wildlane=None, base=ASSETS):
    """Runs `wildlane check-content --json` on `base` with the entries of `overlay` (a dict:
    name of an entry of the assets folder -> a path standing in for it) put in their place, and
    returns its problems, each a dict with asset (relative to the assets folder), field, problem."""
    import subprocess
    import tempfile
    program = find_wildlane(wildlane)
    with tempfile.TemporaryDirectory(prefix="wildlane-check-") as root:
        for name in os.listdir(base):
            if name not in overlay:
                os.symlink(os.path.join(os.path.abspath(base), name), os.path.join(root, name))
        for name, path in overlay.items():
            if os.path.exists(path):
                os.symlink(os.path.abspath(path), os.path.join(root, name))
        run = subprocess.run([program, "check-content", "--assets", root, "--json"], capture_output=True, text=True)
        try:
            verdict = json.loads(run.stdout)
        except ValueError:
            raise RuntimeError("%s check-content --json gave no verdict (exit %d): %s" %
                               (program, run.returncode, (run.stderr or run.stdout).strip()[:500]))
    return verdict["problems"]
