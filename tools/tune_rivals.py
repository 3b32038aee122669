#!/usr/bin/env python3
"""Tunes the rivals' reaction ranges of every level to the target curve of tools/levelgen.py:
measures the break-even reaction of each level (`wildlane sim --curve`), rescales each level's
RIVAL_SCALE by target / measured (the break-even follows the rivals' reactions about in
proportion), writes the scales back into tools/levelgen.py and regenerates the levels; ROUNDS
times. Then commit levelgen.py and assets/levels together.

    python3 tools/tune_rivals.py [--rounds 3] [--seeds 8] [--jobs 6] [--levels 1-60]
"""
import argparse
import importlib
import json
import os
import re
import subprocess
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wildlane_content as wc  # noqa: E402
import levelgen  # noqa: E402

LEVELGEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "levelgen.py")
SCALE_LIMITS = (0.15, 3.0)
STEP_LIMITS = (0.6, 1.6)   # at most this much change per round: the measure is noisy


def measure(wildlane, levels, seeds, jobs):
    out = subprocess.run([wc.find_wildlane(wildlane), "sim", "--curve", "--json", "--levels", levels, "--seeds", str(seeds),
                          "--jobs", str(jobs)], stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if out.returncode != 0:
        raise RuntimeError("sim --curve failed: %s" % out.stderr.strip())
    return {l["level"]: l for l in json.loads(out.stdout)["levels"]}


def write_scales(scales):
    with open(LEVELGEN, encoding="utf-8") as f:
        text = f.read()
    body = ", ".join("%d: %.3f" % (n, scales[n]) for n in sorted(scales))
    lines, line = [], "RIVAL_SCALE = {"
    for item in body.split(", "):
        if len(line) + len(item) + 2 > 100:
            lines.append(line.rstrip())
            line = "    "
        line += item + ", "
    lines.append(line.rstrip(", ") + "}")
    text, n = re.subn(r"RIVAL_SCALE = \{[^}]*\}", "\n".join(lines), text)
    if n != 1:
        raise RuntimeError("RIVAL_SCALE not found in %s" % LEVELGEN)
    with open(LEVELGEN, "w", encoding="utf-8") as f:
        f.write(text)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--seeds", type=int, default=8)
    ap.add_argument("--jobs", type=int, default=6)
    ap.add_argument("--levels", default="1-60")
    ap.add_argument("--wildlane")
    args = ap.parse_args(argv)
    for round_ in range(args.rounds):
        importlib.reload(levelgen)
        subprocess.run([sys.executable, LEVELGEN, "--quiet"], check=True)
        curve = measure(args.wildlane, args.levels, args.seeds, args.jobs)
        scales = dict(levelgen.RIVAL_SCALE)
        worst = 0.0
        for n, level in curve.items():
            target = levelgen.target_break_even(n)
            step = min(max(target / max(level["break_even"], 0.05), STEP_LIMITS[0]), STEP_LIMITS[1])
            scales[n] = min(max(scales.get(n, 1.0) * step, SCALE_LIMITS[0]), SCALE_LIMITS[1])
            worst = max(worst, abs(level["break_even"] - target))
        print("round %d: largest miss %.2f s" % (round_ + 1, worst))
        write_scales(scales)
    subprocess.run([sys.executable, LEVELGEN, "--quiet"], check=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
