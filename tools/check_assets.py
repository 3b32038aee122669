#!/usr/bin/env python3
"""Checks the non-level content: animal stats (assets/models), bot identities (assets/botdata),
the unlock table (assets/unlocks.json) and the racer template (assets/racer.json).

The key design rule checked here: on every terrain kind its specialist is at least 30 % faster
than any animal that is not a specialist of that kind.

Prints one "file: field: problem" line per problem and exits 1, or prints a summary and exits 0.

    python3 tools/check_assets.py [--assets assets]
"""
import argparse
import os
import re
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wildlane_content as wc  # noqa: E402

COUNTRY_CODES = ["CAM", "CAN", "CHN", "ENG", "FRA", "GER", "IDN", "IND", "ISL", "ITA", "JPN", "MAS", "MEX",
                 "RUS", "THA", "USA", "VIE"]
MIN_NAMES = 12
CLIPS = ["Transition", "Land", "Air", "Water", "Snow", "Sand", "Wood", "Climb"]
VARIANTS = ["ModelBase", "ModelEagle", "ModelFish", "ModelHuman", "ModelSquirrel"]
SPEED_FIELDS = ["_speedLand", "_speedWater", "_speedSnow", "_speedSand", "_speedWood", "_speedClimb"]
# terrain kind -> the animals that own it; every other animal must be >= 30 % slower there
SPECIALISTS = {"LAND": ["CHEETAH", "HORSE"], "WATER": ["FISH"], "SNOW": ["WOLF"], "SAND": ["CAMEL"],
               "WOOD": ["RABBIT"], "CLIMB": ["MONKEY"], "SLOPE": ["EAGLE"], "CLIFF": ["EAGLE"]}
LEAD = 1.3
VARIANT_OF = {"EAGLE": "ModelEagle", "FISH": "ModelFish", "SQUIRREL": "ModelSquirrel"}
UNLOCK_AFTER = {"ELEPHANT": 3, "CHEETAH": 7, "EAGLE": 12, "CAMEL": 18, "WOLF": 25, "RABBIT": 33, "SQUIRREL": 42}
SHAPES = {"rect": ("x", "y", "w", "h"), "circle": ("x", "y", "size"), "ring": ("x", "y", "size", "thickness"),
          "star": ("x", "y", "size"), "cross": ("x", "y", "size"), "crescent": ("x", "y", "size", "cut", "offset"),
          "polygon": ("x", "y", "size", "points")}
HEX = re.compile(r"^#[0-9A-Fa-f]{6}$")


def is_num(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def is_vec3(v):
    return isinstance(v, list) and len(v) == 3 and all(is_num(x) for x in v)


class AssetChecker:
    def __init__(self, root):
        self.root = root
        self.problems = []

    def rel(self, *parts):
        path = os.path.join(self.root, *parts)
        return os.path.relpath(path, wc.REPO) if os.path.abspath(path).startswith(wc.REPO) else path

    def problem(self, rel, field, text):
        self.problems.append("%s: %s: %s" % (rel, field, text))

    def load(self, *parts):
        rel = self.rel(*parts)
        try:
            return wc.load_json(os.path.join(self.root, *parts)), rel
        except FileNotFoundError:
            self.problem(rel, "(file)", "missing")
        except (ValueError, OSError) as e:
            self.problem(rel, "(file)", "cannot read JSON: %s" % e)
        return None, rel

    # --- models -------------------------------------------------------------------------------
    def check_model(self, name, animal):
        d, rel = self.load("models", name + ".json")
        if not isinstance(d, dict):
            return None
        ok = True
        if animal is not None and d.get("_type") != animal:
            self.problem(rel, "_type", "expected %r, found %r" % (animal, d.get("_type")))
        if animal is None and "_type" in d and d["_type"] not in wc.ANIMALS:
            self.problem(rel, "_type", "unknown animal %r" % d["_type"])
        for key in ["_mass", "_colliderRadius", "_colliderHeight"] + SPEED_FIELDS:
            if not is_num(d.get(key)) or d[key] < 0:
                self.problem(rel, key, "expected a number >= 0, found %r" % (d.get(key),))
                ok = False
        for key in ("_modelPosition", "_modelSize", "_speedAir"):
            if not is_vec3(d.get(key)):
                self.problem(rel, key, "expected three numbers, found %r" % (d.get(key),))
                ok = False
        if not isinstance(d.get("_triggerObstacle"), bool):
            self.problem(rel, "_triggerObstacle", "expected true or false")
            ok = False
        self.check_clips(rel, "_audioData", d.get("_audioData"))
        if not ok:
            return None
        if not 0.5 <= d["_mass"] <= 5:
            self.problem(rel, "_mass", "%.3g is outside 0.5..5 (it is also the airborne speed)" % d["_mass"])
        if d["_colliderRadius"] <= 0 or d["_colliderHeight"] < 2 * d["_colliderRadius"]:
            self.problem(rel, "_colliderHeight", "a capsule needs height >= 2 x radius > 0")
        if d["_colliderRadius"] > wc.MAX_RACER_RADIUS:
            self.problem(rel, "_colliderRadius", "wider than the %.2g a lane leaves free" % wc.MAX_RACER_RADIUS)
        if d["_speedAir"][2] >= 0:
            self.problem(rel, "_speedAir", "the fall speed (third component) must be negative")
        t = d.get("template")
        if not isinstance(t, dict) or t.get("variant") not in VARIANTS or \
                not isinstance(t.get("_isIgnoreCollisionBehavior"), bool):
            self.problem(rel, "template", "expected a variant (%s) and _isIgnoreCollisionBehavior" % ", ".join(VARIANTS))
        else:
            want = VARIANT_OF.get(animal, "ModelBase" if animal else "ModelHuman")
            if t["variant"] != want:
                self.problem(rel, "template.variant", "expected %s, found %s" % (want, t["variant"]))
            if t["_isIgnoreCollisionBehavior"] != (animal == "EAGLE"):
                self.problem(rel, "template._isIgnoreCollisionBehavior", "only the self-steering eagle ignores terrain")
            if t["variant"] in ("ModelEagle", "ModelSquirrel") and not is_vec3(t.get("_sensorPos")):
                self.problem(rel, "template._sensorPos", "a %s needs a sensor point (three numbers)" % t["variant"])
        return d

    def check_clips(self, rel, field, audio):
        if not isinstance(audio, dict) or sorted(audio) != sorted(CLIPS) or \
                any(v is not None and not (isinstance(v, str) and v) for v in audio.values()):
            self.problem(rel, field, "expected the clips %s, each a clip name or null" % ", ".join(CLIPS))
            return
        known = wc.synth_clip_names()
        for key, name in audio.items():
            if name is not None and known is not None and name not in known:
                self.problem(rel, "%s.%s" % (field, key), "no synthesised clip is called %r" % name)

    def check_models(self):
        stats = {}
        for animal, name in zip(wc.ANIMALS, wc.MODEL_NAMES):
            d = self.check_model(name, animal)
            if d:
                stats[animal] = d
        self.check_model("Human", None)
        if len(stats) != len(wc.ANIMALS):
            return
        for animal, d in stats.items():
            if d["_triggerObstacle"] != (animal == "ELEPHANT"):
                self.problem(self.rel("models", wc.MODEL_NAMES[wc.ANIMALS.index(animal)] + ".json"),
                             "_triggerObstacle", "only the elephant breaks obstacles")
        for kind, owners in SPECIALISTS.items():
            others = [a for a in wc.ANIMALS if a not in owners]
            fastest_other = max(others, key=lambda a: wc.ground_speed(stats[a], kind))
            limit = wc.ground_speed(stats[fastest_other], kind)
            for owner in owners:
                s = wc.ground_speed(stats[owner], kind)
                if s < LEAD * limit - 1e-9:
                    self.problem(self.rel("models", wc.MODEL_NAMES[wc.ANIMALS.index(owner)] + ".json"),
                                 "speed on %s" % kind, "%.3g leads %s (%.3g) by %.0f %%, needs %.0f %%" %
                                 (s, fastest_other, limit, (s / limit - 1) * 100 if limit else 0, (LEAD - 1) * 100))

    # --- bot data -----------------------------------------------------------------------------
    def check_flag(self, rel, flag):
        if not isinstance(flag, dict):
            self.problem(rel, "_flag", "expected an object")
            return
        if flag.get("stripes") not in ("horizontal", "vertical"):
            self.problem(rel, "_flag.stripes", "expected \"horizontal\" or \"vertical\"")
        colors = flag.get("colors")
        if not isinstance(colors, list) or not colors or not all(isinstance(c, str) and HEX.match(c) for c in colors):
            self.problem(rel, "_flag.colors", "expected a non-empty list of #RRGGBB colours")
            colors = []
        weights = flag.get("weights")
        if weights is not None and (not isinstance(weights, list) or len(weights) != len(colors) or
                                    not all(is_num(w) and w > 0 for w in weights)):
            self.problem(rel, "_flag.weights", "expected one positive weight per stripe colour")
        if not is_num(flag.get("aspect")) or not 1.0 <= flag["aspect"] <= 2.5:
            self.problem(rel, "_flag.aspect", "expected a width/height ratio in 1..2.5")
        for i, e in enumerate(flag.get("emblems", [])):
            f = "_flag.emblems[%d]" % i
            shape = e.get("shape") if isinstance(e, dict) else None
            if shape not in SHAPES:
                self.problem(rel, f + ".shape", "unknown shape %r (expected %s)" % (shape, ", ".join(SHAPES)))
                continue
            if not isinstance(e.get("color"), str) or not HEX.match(e["color"]):
                self.problem(rel, f + ".color", "expected a #RRGGBB colour")
            for key in SHAPES[shape]:
                v = e.get(key)
                if key == "cut":
                    good = isinstance(v, str) and HEX.match(v)
                elif key == "points":
                    good = isinstance(v, list) and len(v) >= 3 and all(
                        isinstance(p, list) and len(p) == 2 and all(is_num(x) and -0.5 <= x <= 0.5 for x in p) for p in v)
                else:
                    good = is_num(v) and -1.0 <= v <= 2.0
                if not good:
                    self.problem(rel, "%s.%s" % (f, key), "missing or out of range: %r" % (v,))
            rep = e.get("repeat")
            if rep is not None and not (isinstance(rep, list) and len(rep) == 4 and all(is_num(x) for x in rep)
                                        and rep[0] >= 1 and rep[1] >= 1):
                self.problem(rel, f + ".repeat", "expected [rows, cols, stepX, stepY]")

    def check_botdata(self):
        folder = os.path.join(self.root, "botdata")
        present = sorted(f[:-5] for f in os.listdir(folder) if f.endswith(".json")) if os.path.isdir(folder) else []
        for code in present:
            if code not in COUNTRY_CODES:
                self.problem(self.rel("botdata", code + ".json"), "(file)", "not one of the %d country codes"
                             % len(COUNTRY_CODES))
        for code in COUNTRY_CODES:
            d, rel = self.load("botdata", code + ".json")
            if not isinstance(d, dict):
                continue
            self.check_flag(rel, d.get("_flag"))
            bots = d.get("_listBot")
            if not isinstance(bots, list):
                self.problem(rel, "_listBot", "expected a list of {\"Name\", \"Nation\"}")
                continue
            if len(bots) < MIN_NAMES:
                self.problem(rel, "_listBot", "has %d names, needs at least %d" % (len(bots), MIN_NAMES))
            seen = set()
            for i, b in enumerate(bots):
                if not isinstance(b, dict) or not isinstance(b.get("Name"), str) or not b["Name"].strip() \
                        or not isinstance(b.get("Nation"), str) or not b["Nation"].strip():
                    self.problem(rel, "_listBot[%d]" % i, "expected a non-empty Name and Nation")
                    continue
                if b["Name"] in seen:
                    self.problem(rel, "_listBot[%d].Name" % i, "%r is listed twice" % b["Name"])
                seen.add(b["Name"])

    # --- unlocks and racer template -------------------------------------------------------------
    def check_unlocks(self):
        d, rel = self.load("unlocks.json")
        rows = d.get("_unlockInfo") if isinstance(d, dict) else None
        if not isinstance(rows, list) or not rows:
            if d is not None:
                self.problem(rel, "_unlockInfo", "expected a non-empty list")
            return
        next_start, seen = 1, set()
        for i, r in enumerate(rows):
            f = "_unlockInfo[%d]" % i
            if not isinstance(r, dict) or not all(isinstance(r.get(k), int) for k in ("StartLevel", "EndLevel")):
                self.problem(rel, f, "expected integer StartLevel and EndLevel")
                return
            for k in ("Outline", "Image", "Name"):
                if not isinstance(r.get(k), str) or not r[k]:
                    self.problem(rel, "%s.%s" % (f, k), "expected a non-empty string")
            if r["StartLevel"] != next_start:
                self.problem(rel, f + ".StartLevel", "%d does not follow on from the previous range (expected %d)"
                             % (r["StartLevel"], next_start))
            if r["EndLevel"] < r["StartLevel"]:
                self.problem(rel, f + ".EndLevel", "ends before it starts")
            next_start = r["EndLevel"] + 1
            a = r.get("Animal")
            if a not in UNLOCK_AFTER or a in seen:
                self.problem(rel, f + ".Animal", "expected one new animal per row (%s), found %r" %
                             (", ".join(UNLOCK_AFTER), a))
            else:
                seen.add(a)
                if r["EndLevel"] != UNLOCK_AFTER[a]:
                    self.problem(rel, f + ".EndLevel", "%s unlocks after level %d, found %d" %
                                 (a, UNLOCK_AFTER[a], r["EndLevel"]))

    def check_curve(self, rel, name, curve):
        keys = curve.get("keys") if isinstance(curve, dict) else None
        if not isinstance(keys, list) or len(keys) < 2 or not all(
                isinstance(k, dict) and all(is_num(k.get(x)) for x in ("time", "value", "inTangent", "outTangent"))
                for k in keys):
            self.problem(rel, name, "expected keys of {time, value, inTangent, outTangent}, at least two")
            return
        times = [k["time"] for k in keys]
        if times != sorted(times) or times[0] != 0 or times[-1] != 1:
            self.problem(rel, name, "key times must rise from 0 to 1")
        if keys[0]["value"] != 0 or keys[-1]["value"] != 1:
            self.problem(rel, name, "a speed ramp must go from 0 to 1 (it reaches the target only where it is 1)")

    def check_racer(self):
        d, rel = self.load("racer.json")
        if not isinstance(d, dict):
            return
        self.check_curve(rel, "ACCELERATION_CURVE", d.get("ACCELERATION_CURVE"))
        self.check_curve(rel, "DECELERATION_CURVE", d.get("DECELERATION_CURVE"))
        racers = d.get("racers")
        if not isinstance(racers, list) or len(racers) != 3:
            self.problem(rel, "racers", "expected three racers")
            return
        if [r.get("_isPlayer") for r in racers] != [True, False, False]:
            self.problem(rel, "racers", "racer 0 is the player, racers 1 and 2 are bots")
        lanes = sorted(r.get("_startPos", [None])[0] for r in racers if is_vec3(r.get("_startPos")))
        if lanes != sorted(wc.LANES):
            self.problem(rel, "racers", "start positions must use the lanes x = %s" % wc.LANES)
        for i, r in enumerate(racers[1:], start=1):
            rng = r.get("_reactionTimeRange")
            if not (isinstance(rng, list) and len(rng) == 2 and all(is_num(x) for x in rng) and 0 < rng[0] <= rng[1]):
                self.problem(rel, "racers[%d]._reactionTimeRange" % i, "expected [min, max] seconds, 0 < min <= max")
        self.check_clips(rel, "_terrainAudioData", d.get("_terrainAudioData"))

    def run(self):
        self.check_models()
        self.check_botdata()
        self.check_unlocks()
        self.check_racer()
        return self.problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=wc.ASSETS)
    args = ap.parse_args(argv)
    problems = AssetChecker(args.assets).run()
    for p in problems:
        print(p)
    if problems:
        return 1
    print("models, bot data, unlocks and racer template OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
