#!/usr/bin/env python3
"""The zoo's timeline: level by level, the coins a player has earned against the coins the open
enclosures ask for, and what is new at each level (an animal, a spirit animal), from
assets/zoo.json, assets/pets.json and the unlock table. The player is assumed to win every race
(500 coins, Configs::REWARD_TIERS) and to feed whatever is open as soon as the coins allow.

    python3 tools/zoo_timeline.py [--wheel 3.29] [--reward 500]

--wheel multiplies every race's reward (the end screen's wheel; 1 when it is never spun).
"""
import argparse
import os
import sys

sys.dont_write_bytecode = True   # keep the source tree free of __pycache__
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wildlane_content as wc  # noqa: E402


def timeline(zoo, pets, reward):
    """Rows (level, earned, needed, short, news) after finishing each level, where `needed` is
    the price of every enclosure open for the next race and `short` what is left unaffordable."""
    rows = []
    for level in range(1, wc.TOTAL_LEVEL + 1):
        earned = reward * level
        needed = sum(sum(e["_investedThreshold"]) for e in zoo if e["_unlockedLevel"] <= level + 1)
        news = ["animal %s" % e["AnimalType"] for e in zoo if e["_unlockedLevel"] == level and level > 1]
        news += ["spirit %s" % p["Name"] for p in pets if p["LevelRequired"] == level]
        rows.append((level, earned, needed, max(0, needed - earned), news))
    return rows


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--wheel", type=float, default=1.0, help="average multiplier of a race's reward")
    ap.add_argument("--reward", type=int, default=500, help="coins for a win")
    args = ap.parse_args(argv)
    zoo = wc.load_json(os.path.join(wc.ASSETS, "zoo.json"))["enclosures"]
    pets = wc.load_json(os.path.join(wc.ASSETS, "pets.json"))["_data"]
    total = sum(sum(e["_investedThreshold"]) for e in zoo)
    print("the whole zoo costs %d coins; a race pays %d x %.2f" % (total, args.reward, args.wheel))
    print("level  earned  needed  short  new")
    done = None
    for level, earned, needed, short, news in timeline(zoo, pets, args.reward * args.wheel):
        print("%5d %7d %7d %6d  %s" % (level, earned, needed, short, ", ".join(news)))
        if done is None and earned >= total:
            done = level
    print("the zoo is paid off by level %s" % (done if done else "(not by level %d)" % wc.TOTAL_LEVEL))
    return 0


if __name__ == "__main__":
    sys.exit(main())
