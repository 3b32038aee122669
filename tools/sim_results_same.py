#!/usr/bin/env python3
"""Whether two builds race alike: the results of `wildlane sim --json` per level and seed,
the timing figures aside (wall and CPU seconds differ from run to run).

    tools/sim_results_same.py OLD NEW [--levels 1-60] [--seeds 5] [--jobs N]

OLD and NEW are each a wildlane binary (run here with the given levels and seeds) or a JSON file
a run wrote. Prints the first differing races and exits 1 when any race differs, 0 when every
race matches byte for byte. The assets are the ones the binaries find ($WILDLANE_ASSETS, or the
tree's assets/ when unset).
"""
import argparse
import json
import os
import subprocess
import sys

TIMING_KEYS = {"simulated_seconds", "wall_seconds", "race_wall_seconds", "load_wall_seconds", "cpu_seconds",
               "worker_wall_seconds", "peak_rss_kb", "jobs"}


def load(source, args):
    if source.endswith(".json"):
        with open(source, encoding="utf-8") as f:
            return json.load(f)
    cmd = [source, "sim", "--levels", args.levels, "--seeds", str(args.seeds), "--json"]
    if args.jobs:
        cmd += ["--jobs", str(args.jobs)]
    env = dict(os.environ)
    env.setdefault("WILDLANE_ASSETS", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))
    run = subprocess.run(cmd, capture_output=True, text=True, env=env)
    if run.returncode not in (0, 1):   # 1: some racer did not finish, still a result
        sys.exit(f"{' '.join(cmd)} failed ({run.returncode}): {run.stderr.strip()[-400:]}")
    return json.loads(run.stdout)


def races(report):
    """(level, seed) -> the race's results as canonical JSON text."""
    out = {}
    for entry in report["levels"]:
        out[(entry["level"], entry["seed"])] = json.dumps(entry, sort_keys=True, ensure_ascii=False)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("--levels", default="1-60")
    parser.add_argument("--seeds", type=int, default=5)
    parser.add_argument("--jobs", type=int, default=0, help="worker processes per run (default: the sim's own)")
    args = parser.parse_args()
    old, new = races(load(args.old, args)), races(load(args.new, args))
    differing = [key for key in sorted(set(old) | set(new)) if old.get(key) != new.get(key)]
    for level, seed in differing[:10]:
        print(f"level {level} seed {seed} differs:\n  old {old.get((level, seed))}\n  new {new.get((level, seed))}")
    if differing:
        print(f"{len(differing)} of {len(set(old) | set(new))} races differ")
        return 1
    print(f"all {len(old)} races identical")
    return 0


if __name__ == "__main__":
    sys.exit(main())
