"""Tests of the content tools: the generator reproduces the committed levels, the committed content
passes both checks, and the checks name the file, field and problem of seeded faults.

    python3 -m unittest discover -s tools -p "test_*.py"
"""
import copy
import os
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_assets  # noqa: E402
import check_levels  # noqa: E402
import levelgen  # noqa: E402
import wildlane_content as wc  # noqa: E402

LEVELS = os.path.join(wc.ASSETS, "levels")


def first_index(level, pred):
    return next(i for i, s in enumerate(level["segments"]) if pred(i, s))


def is_kind(*kinds):
    return lambda i, s: s["_speedModifyer"] in kinds


class GeneratorTest(unittest.TestCase):
    def test_regenerating_reproduces_the_committed_levels(self):
        with tempfile.TemporaryDirectory() as tmp:
            levelgen.main(["--out", tmp, "--quiet"])
            for n in range(1, wc.TOTAL_LEVEL + 1):
                name = "Level%02d.json" % n
                with open(os.path.join(tmp, name), encoding="utf-8") as a, \
                        open(os.path.join(LEVELS, name), encoding="utf-8") as b:
                    self.assertEqual(a.read(), b.read(), "%s differs from a fresh generator run" % name)

    def test_squirrel_glide_lands_beyond_every_gap(self):
        # In squirrel levels the landing after a gap lies below the glide path at the far edge.
        stats = wc.load_animal_stats()
        checked = 0
        for n in range(1, wc.TOTAL_LEVEL + 1):
            level, builder = levelgen.build_level(n, stats)
            if "SQUIRREL" not in level["_listAnimal"][:3]:
                continue
            segs = level["segments"]
            for i in builder.gap_floors:
                ledge, up = segs[i - 1], segs[i + 1]
                s0 = wc.ground_speed(stats["SQUIRREL"], ledge["_speedModifyer"])
                reach = wc.exit_point(up)[2] + 1.0 - wc.exit_point(ledge)[2]
                sink = levelgen.glide_descent(stats["SQUIRREL"], s0, reach)
                clearance = wc.exit_point(ledge)[1] - sink - wc.exit_point(up)[1]
                self.assertGreater(clearance, 0.3, "Level%02d segments[%d]" % (n, i))
                checked += 1
        self.assertGreater(checked, 0)


class CommittedContentTest(unittest.TestCase):
    def test_levels_pass(self):
        self.assertEqual(check_levels.check_all(LEVELS), [])

    def test_assets_pass(self):
        self.assertEqual(check_assets.AssetChecker(wc.ASSETS).run(), [])


class LevelCheckReportsFaultsTest(unittest.TestCase):
    """Each row breaks one rule in a copy of the levels; the report must name file, field, problem."""

    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        shutil.copytree(LEVELS, os.path.join(self.tmp, "levels"))
        self.dir = os.path.join(self.tmp, "levels")

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def edit(self, n, fn):
        path = os.path.join(self.dir, "Level%02d.json" % n)
        level = wc.load_json(path)
        fn(level)
        wc.write_json(path, level)

    def raise_segment(self, level):
        i = first_index(level, lambda i, s: i > 2 and s["_speedModifyer"] == "LAND" and
                        level["segments"][i - 1]["_speedModifyer"] == "LAND")
        level["segments"][i]["position"][1] += 0.5
        return i

    def shift_segment(self, level):
        i = first_index(level, lambda i, s: i > 2 and s["_speedModifyer"] == "WATER")
        level["segments"][i]["position"][2] += 1.0
        return i

    def test_rows(self):
        def seg_field(i_fn, key, value):
            def fn(level):
                i = i_fn(level)
                level["segments"][i][key] = value
            return fn

        def wall(level):
            return first_index(level, is_kind("CLIMB"))

        def after_slope(level):
            return first_index(level, lambda i, s: i > 0 and level["segments"][i - 1]["_speedModifyer"] == "SLOPE")

        def narrow(level):
            level["segments"][4]["size"][0] = 3.0

        def mark_off(level):
            level["segments"][wall(level)]["_teleportMark"][1] += 1.0

        def no_mark(level):
            del level["segments"][wall(level)]["_teleportMark"]

        def short_runout(level):
            level["segments"].pop()

        rows = [
            # (level, edit, expected text in "file: field: problem")
            (3, lambda l: self.raise_segment(l), "steps up 0.500 without a wall or slope"),
            (3, lambda l: self.shift_segment(l), "a hole along the track"),
            (3, narrow, "Level03.json: segments[4].size: width 3 is below 4"),
            (7, seg_field(lambda l: 5, "_speedModifyer", "LAVA"), 'segments[5]._speedModifyer: unknown kind "LAVA"'),
            (3, no_mark, "._teleportMark: missing (a CLIMB segment needs its top mark)"),
            (3, mark_off, "is not on the surface just above the wall"),
            (9, seg_field(after_slope, "_speedModifyer", "WATER"), "water right after a slope"),
            (5, lambda l: l["_listAnimal"].__setitem__(2, "CAMEL"), "_listAnimal[2]: CAMEL is only unlocked from level 19"),
            (4, lambda l: l["obstacles"][0].__setitem__("_listSuitableAnimal", ["RABBIT"]),
             "obstacles[0]._listSuitableAnimal: none of its animals is among the level's animals"),
            (14, lambda l: l["_listAnimal"].__setitem__(1, "HORSE"), "has a cliff but no EAGLE"),
            (14, lambda l: l["_listAnimal"].insert(0, l["_listAnimal"].pop(1)), "_listAnimal[0]: the eagle must not come first"),
            (15, lambda l: l["_listAnimal"].__setitem__(2, "ELEPHANT"), "the eagle and the elephant are not offered together"),
            (20, short_runout, "is not over a flat segment"),
            (4, lambda l: l["_listAnimal"].__setitem__(1, "MONKEY"), "MONKEY has no terrain, obstacle or gap"),
        ]
        for n, fn, expected in rows:
            with self.subTest(level=n, expected=expected):
                backup = os.path.join(self.tmp, "backup.json")
                path = os.path.join(self.dir, "Level%02d.json" % n)
                shutil.copy(path, backup)
                self.edit(n, fn)
                problems = check_levels.check_all(self.dir)
                shutil.copy(backup, path)
                self.assertTrue(any(expected in p and "Level%02d.json" % n in p for p in problems),
                                "expected %r in:\n%s" % (expected, "\n".join(problems)))

    def test_missing_map_is_reported(self):
        os.remove(os.path.join(self.dir, "Level60.json"))
        problems = check_levels.check_all(self.dir)
        self.assertTrue(any(p.endswith("Level60.json: (file): missing") for p in problems), problems)


class AssetCheckReportsFaultsTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        for sub in ("models", "botdata"):
            shutil.copytree(os.path.join(wc.ASSETS, sub), os.path.join(self.tmp, sub))
        for f in ("unlocks.json", "racer.json"):
            shutil.copy(os.path.join(wc.ASSETS, f), self.tmp)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_rows(self):
        def edit(rel, fn):
            def apply():
                path = os.path.join(self.tmp, rel)
                d = wc.load_json(path)
                fn(d)
                wc.write_json(path, d)
            return apply

        rows = [
            (edit("models/Horse.json", lambda d: d.__setitem__("_speedLand", 4.5)),
             "models/Horse.json: speed on LAND: 4.5 leads"),
            (edit("models/Fish.json", lambda d: d["_speedAir"].__setitem__(2, 1.0)),
             "models/Fish.json: _speedAir[2]: expected a number within -20..-0.01, got 1"),
            (edit("models/Wolf.json", lambda d: d["_audioData"].__setitem__("Snow", "Howl_Wolf")),
             'models/Wolf.json: _audioData.Snow: no synthesised clip is called "Howl_Wolf"'),
            (edit("botdata/JPN.json", lambda d: d.__setitem__("_listBot", d["_listBot"][:5])),
             "botdata/JPN.json: _listBot: has 5 names, expected 12..64"),
            (edit("botdata/USA.json", lambda d: d["_flag"]["emblems"][0].__setitem__("shape", "eagle")),
             'botdata/USA.json: _flag.emblems[0].shape: "eagle" (expected circle'),
            (edit("unlocks.json", lambda d: d["_unlockInfo"][2].__setitem__("StartLevel", 9)),
             "unlocks.json: _unlockInfo[2].StartLevel: 9 does not follow on"),
            (edit("racer.json", lambda d: d["ACCELERATION_CURVE"]["keys"][-1].__setitem__("value", 0.9)),
             "racer.json: ACCELERATION_CURVE.keys: a speed ramp must go from 0 to 1"),
        ]
        originals = {}
        for apply, expected in rows:
            rel = expected.split(":")[0]
            originals.setdefault(rel, open(os.path.join(self.tmp, rel), encoding="utf-8").read())
            with self.subTest(expected=expected):
                apply()
                problems = check_assets.AssetChecker(self.tmp).run()
                with open(os.path.join(self.tmp, rel), "w", encoding="utf-8") as f:
                    f.write(originals[rel])
                self.assertTrue(any(p.endswith(expected) or expected in p for p in problems),
                                "expected %r in:\n%s" % (expected, "\n".join(problems)))
        self.assertEqual(check_assets.AssetChecker(self.tmp).run(), [])


if __name__ == "__main__":
    unittest.main()
