"""Scripted headless players for the analytics store: each plays race levels with the real game
(`wildlane play --headless --script`) on its own data directory, uploading to the store with the
settings that `scripts/analytics start` wrote."""
import json
import os
import sqlite3
import subprocess

import server

# One race from the start panel to the next level, taking the end screen's "no thanks".
RACE = """wait-for startable 60
tap BtnStart
autopilot on
wait-for racing 10
wait-for finished 240
wait-for visible BtnNoThanks 30
wait 1.5
tap BtnNoThanks
"""


PETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pets.json")


def announced_after():
    """The race levels whose finish announces a new spirit animal (the one before its LevelRequired)."""
    with open(PETS) as f:
        return {pet["LevelRequired"] - 1 for pet in json.load(f)["_data"]}


# A player who keeps switching animals (40 taps on the animal buttons) before the autopilot takes over.
SPAM_RACE = RACE.replace("autopilot on\nwait-for racing 10\n",
                         "wait-for racing 10\n" + "".join(f"tap BtnAnimal{i % 3}\nwait 0.6\n" for i in range(40)) + "autopilot on\n")


def levels_script(levels, use_spirit=False, spam_level=None):
    """Races levels 1..`levels` (`spam_level` switch-happy). A finish that announces a new spirit
    animal has it taken at once (`use_spirit`) or the popup closed."""
    text = ""
    announced = announced_after()
    for level in range(1, levels + 1):
        text += SPAM_RACE if level == spam_level else RACE
        if level in announced:
            text += "wait-for popup NewPetView 30\n" + ("tap BtnUseNow\n" if use_spirit else "tap BtnClose\n")
        text += f"wait-for level {level + 1} 30\n"
    return text + "quit\n"


def binary():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.environ.get("WILDLANE_BINARY") or os.path.join(here, "..", "..", "build", "release", "app", "wildlane")


def prepare(data_dir, prefs=()):
    """A fresh player's data directory, its store preset with `prefs` (KEY=VALUE)."""
    os.makedirs(data_dir, exist_ok=True)
    if prefs:
        args = [binary(), "prefs", "--data-dir", data_dir]
        for p in prefs:
            args += ["--set", p]
        subprocess.run(args, check=True, capture_output=True, text=True)


def play(data_dir, settings, script_text, timeout=120):
    """Runs one headless session; answers the CompletedProcess (stderr holds warnings)."""
    script = os.path.join(data_dir, "player.script")
    with open(script, "w") as f:
        f.write(script_text)
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    return subprocess.run([binary(), "play", "--headless", "--data-dir", data_dir, "--settings", settings, "--script", script],
                          capture_output=True, text=True, timeout=timeout, env=env)


def zoo_visit(feeds):
    """From the start panel into the zoo, to the horse's pen, feeding it `feeds` times."""
    text = "wait-for startable 60\ntap BtnZoo\nwait-for scene zoo 30\nwalk-to HORSE\njoystick 1 0.15 0.45\nwait-for enclosure HORSE 5\nwait 0.3\n"
    return text + "tap BtnFeed\nwait 0.7\n" * feeds


# The sample: six players who go less far each, as a funnel does. The zoo's first-visit tutorial
# is marked seen and the game rated, so neither holds a start panel.
SAMPLE = [
    {"levels": 6, "spirit": True, "feeds": 5},
    {"levels": 5, "spirit": False, "feeds": 3},
    {"levels": 3, "spirit": True, "feeds": 0},
    {"levels": 2, "spirit": False, "feeds": 0, "spam": 1},
    {"levels": 2, "spirit": True, "feeds": 0, "spam": 2},
    {"levels": 1, "spirit": False, "feeds": 0},
]


def play_sample(work, settings):
    """Plays the sample players, each on its own data directory under `work`; answers the folders."""
    dirs = []
    for i, p in enumerate(SAMPLE):
        d = os.path.join(work, f"player-{i + 1}")
        prepare(d, ["IsShowTutZoo1=1", "IsRated=1"])
        script = levels_script(p["levels"], p["spirit"], p.get("spam")).replace("quit\n", "")
        if p["feeds"]:
            script += zoo_visit(p["feeds"])
        result = play(d, settings, script + "quit\n")
        if result.returncode != 0:
            raise server.AnalyticsError(f"sample player {i + 1} failed: {result.stderr.strip()[-400:]}")
        dirs.append(d)
    return dirs


def record_stream(data_dir, path):
    """One player's outbox as a replayable stream: service, name, parameters, the run's clock
    (seconds since its start) and the saved level, in recording order."""
    db = sqlite3.connect(os.path.join(data_dir, "events.sqlite3"))
    try:
        rows = db.execute("SELECT channel, name, params, run_time, level FROM events ORDER BY id").fetchall()
    finally:
        db.close()
    stream = [{"service": c, "name": n, "params": json.loads(p), "offset": round(t, 3), "level": lv} for c, n, p, t, lv in rows]
    with open(path, "w") as f:
        json.dump(stream, f, indent=0)
        f.write("\n")
    return stream


def sample_command(store_dir, record=None):
    import shutil
    import tempfile
    settings = os.path.join(os.path.abspath(store_dir), "settings.json")
    if not os.path.exists(settings):
        raise server.AnalyticsError(f"no store settings {settings}: run scripts/analytics start {store_dir} first")
    work = tempfile.mkdtemp(prefix="wildlane-players-")
    try:
        dirs = play_sample(work, settings)
        if record:
            stream = record_stream(dirs[0], record)
            print(f"analytics: recorded {len(stream)} events of player 1 into {record}")
        print(f"analytics: {len(dirs)} sample players uploaded into the store at {store_dir}")
    finally:
        shutil.rmtree(work, ignore_errors=True)
