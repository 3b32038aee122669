#!/usr/bin/env python3
"""Checks the level files (assets/levels/Level01.json .. Level60.json) with the game's own level
reader and rules (`wildlane check-content --json`): continuous geometry, widths that hold the
three lanes, segment lengths, teleport marks on the surface above their wall, a finish line on
the track with a run-out, obstacles standing in their lanes, valid and unlocked animal lists, and
that every level's animals can pass its features and each has terrain that needs it; across all
levels every terrain kind and feature must appear. The rules are written once, as tables in
game/content/LevelRules.cpp and game/boot/ContentCheckLevels.cpp (`wildlane check-content --rules`
lists them).

Prints one "file: field: problem" line per problem and exits 1, or prints a summary and exits 0.
Needs a built wildlane (--wildlane, $WILDLANE_BINARY or build/release/app/wildlane).

    python3 tools/check_levels.py [--dir assets/levels] [--wildlane PATH]
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wildlane_content as wc  # noqa: E402


def check_all(folder, wildlane=None):
    """The problems of the level maps in `folder` (checked with the rest of assets/ beside them),
    as "file: field: problem" lines naming the files in `folder`."""
    problems = []
    for p in wc.check_content({"levels": folder}, wildlane):
        asset = p["asset"]
        if asset != "levels" and not asset.startswith("levels/"):
            continue
        shown = folder if asset == "levels" else os.path.join(folder, asset[len("levels/"):])
        problems.append("%s: %s: %s" % (os.path.relpath(shown) if not os.path.isabs(folder) else shown,
                                        p["field"], p["problem"]))
    return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--dir", default=os.path.join(wc.ASSETS, "levels"))
    ap.add_argument("--wildlane", help="the wildlane program (default: $WILDLANE_BINARY, else build/release/app/wildlane)")
    args = ap.parse_args(argv)
    try:
        problems = check_all(args.dir, args.wildlane)
    except (wc.WildlaneNotFound, RuntimeError) as e:
        print("check_levels: %s" % e, file=sys.stderr)
        return 2
    for p in problems:
        print(p)
    if problems:
        return 1
    print("%d levels OK" % wc.TOTAL_LEVEL)
    return 0


if __name__ == "__main__":
    sys.exit(main())
