#!/usr/bin/env python3
"""Draws the difficulty curve, docs/difficulty.png: per level (across) the break-even reaction
(up: the player's reaction in seconds at which they win half the races; lower is harder), the
target the levels are tuned to, the autopilot's reaction, and the spikes marked (levels much
harder than their neighbours). Races with `wildlane sim --curve --json`, or reads that output.

    python3 tools/difficulty_plot.py [--curve FILE.json] [--seeds 10] [--jobs 6] [--out docs/difficulty.png]

Needs matplotlib (Debian's python3-matplotlib, installed by scripts/setup-deps).
"""
import argparse
import json
import os
import statistics
import subprocess
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wildlane_content as wc  # noqa: E402

AUTOPILOT_REACTION = 0.3
SPIKE_DROP = 0.25        # s below the target or the median of the neighbours that makes a spike
NEIGHBOURS = 3           # levels on each side the median is taken over
# The curve the levels are tuned to: (level, break-even s), straight between the points.
TARGET = [(1, 2.05), (30, 1.22), (60, 0.93)]   # levelgen.target_break_even without its teeth


def target_at(level):
    for (l0, v0), (l1, v1) in zip(TARGET, TARGET[1:]):
        if l0 <= level <= l1:
            return v0 + (v1 - v0) * (level - l0) / (l1 - l0)
    return TARGET[-1][1]


def spikes(levels):
    """Levels whose break-even lies SPIKE_DROP or more below both the target and the median of
    their neighbours (harder than the curve wants and than the levels around them; a sawtooth's
    teeth are neither), or whose autopilot does not win 19 races in 20."""
    out = []
    for i, level in enumerate(levels):
        around = [l["break_even"] for l in levels[max(0, i - NEIGHBOURS):i] + levels[i + 1:i + 1 + NEIGHBOURS]]
        autopilot_wins = level["win_rates"][1] if len(level["win_rates"]) > 1 else 1.0
        low = level["break_even"] <= target_at(level["level"]) - SPIKE_DROP
        if (low and around and level["break_even"] <= statistics.median(around) - SPIKE_DROP) or autopilot_wins < 0.95:
            out.append(level)
    return out


def run_curve(wildlane, seeds, jobs):
    result = subprocess.run([wc.find_wildlane(wildlane), "sim", "--curve", "--json", "--seeds", str(seeds), "--jobs", str(jobs)],
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError("wildlane sim --curve failed: %s" % result.stderr.strip())
    return json.loads(result.stdout)


def draw(curve, out):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    levels = curve["levels"]
    xs = [l["level"] for l in levels]
    ys = [l["break_even"] for l in levels]
    fig, ax = plt.subplots(figsize=(12, 5), dpi=100)
    ax.plot(xs, [target_at(x) for x in xs], "--", color="#999999", label="target")
    ax.plot(xs, ys, "-o", color="#2F7FC1", markersize=4, label="break-even reaction")
    ax.axhline(AUTOPILOT_REACTION, color="#3A9A4A", linewidth=1, label="autopilot (%.1f s)" % AUTOPILOT_REACTION)
    hard = spikes(levels)
    if hard:
        ax.scatter([l["level"] for l in hard], [l["break_even"] for l in hard], s=80, facecolors="none",
                   edgecolors="#D03030", linewidths=2, zorder=3, label="spike")
        for l in hard:
            ax.annotate(str(l["level"]), (l["level"], l["break_even"]), textcoords="offset points", xytext=(0, -14),
                        ha="center", color="#D03030", fontsize=8)
    ax.set_xlabel("level")
    ax.set_ylabel("break-even reaction (s): lower is harder")
    ax.set_xlim(0.5, max(xs) + 0.5)
    ax.set_ylim(0, max(2.5, max(ys) + 0.2))
    ax.set_xticks(range(0, max(xs) + 1, 5))
    ax.grid(True, alpha=0.3)
    ax.legend(loc="upper right")
    ax.set_title("Difficulty by level (player wins half the races at the break-even reaction)")
    fig.tight_layout()
    fig.savefig(out)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--curve", help="a saved `wildlane sim --curve --json` output (default: race now)")
    ap.add_argument("--seeds", type=int, default=10, help="races per level and reaction when racing now")
    ap.add_argument("--jobs", type=int, default=6, help="worker processes when racing now")
    ap.add_argument("--out", default=os.path.join(wc.REPO, "docs", "difficulty.png"))
    ap.add_argument("--wildlane", help="the wildlane program (default: $WILDLANE_BINARY, else build/release/app/wildlane)")
    args = ap.parse_args(argv)
    try:
        import matplotlib  # noqa: F401
    except ImportError:
        print("difficulty_plot: matplotlib is missing: run scripts/setup-deps (python3-matplotlib)", file=sys.stderr)
        return 2
    try:
        if args.curve:
            with open(args.curve, encoding="utf-8") as f:
                curve = json.load(f)
        else:
            curve = run_curve(args.wildlane, args.seeds, args.jobs)
    except (OSError, ValueError, RuntimeError, wc.WildlaneNotFound) as e:
        print("difficulty_plot: %s" % e, file=sys.stderr)
        return 2
    draw(curve, args.out)
    for l in spikes(curve["levels"]):
        print("spike: level %d, break-even %.2f s" % (l["level"], l["break_even"]))
    print("wrote %s" % args.out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
