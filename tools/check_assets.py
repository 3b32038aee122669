#!/usr/bin/env python3
"""Checks the non-level content: animal stats (assets/models), bot identities (assets/botdata),
the unlock table (assets/unlocks.json) and the racer template (assets/racer.json), with the
game's own readers and rules (`wildlane check-content --json`; the rules live in
game/content/ModelFile.cpp, BotDataSO, UnlockTable, RacerConfig and game/boot/ContentCheck.cpp).

The key design rule checked: on every terrain kind its specialist is at least 30 % faster than
any animal that is not a specialist of that kind.

Prints one "file: field: problem" line per problem and exits 1, or prints a summary and exits 0.
Needs a built wildlane (--wildlane, $WILDLANE_BINARY or build/release/app/wildlane).

    python3 tools/check_assets.py [--assets assets] [--wildlane PATH]
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wildlane_content as wc  # noqa: E402

# The entries of an assets folder this check covers.
ENTRIES = ("models", "botdata", "unlocks.json", "racer.json")


class AssetChecker:
    """The problems of the models, bot data, unlock table and racer template under `root`; what
    `root` lacks of them is taken from the game's assets/."""

    def __init__(self, root, wildlane=None):
        self.root = root
        self.wildlane = wildlane

    def rel(self, asset):
        path = os.path.join(self.root, asset)
        return os.path.relpath(path, wc.REPO) if os.path.abspath(path).startswith(wc.REPO) else path

    def run(self):
        overlay = {name: os.path.join(self.root, name) for name in ENTRIES if os.path.exists(os.path.join(self.root, name))}
        problems = []
        for p in wc.check_content(overlay, self.wildlane):
            if p["asset"].split("/")[0] in ENTRIES:
                problems.append("%s: %s: %s" % (self.rel(p["asset"]), p["field"], p["problem"]))
        return problems


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=wc.ASSETS)
    ap.add_argument("--wildlane", help="the wildlane program (default: $WILDLANE_BINARY, else build/release/app/wildlane)")
    args = ap.parse_args(argv)
    try:
        problems = AssetChecker(args.assets, args.wildlane).run()
    except (wc.WildlaneNotFound, RuntimeError) as e:
        print("check_assets: %s" % e, file=sys.stderr)
        return 2
    for p in problems:
        print(p)
    if problems:
        return 1
    print("models, bot data, unlocks and racer template OK")
    return 0


if __name__ == "__main__":
    sys.exit(main())
