"""Scripted headless players for the analytics store: each plays race levels with the real game
(`wildlane play --headless --script`) on its own data directory, uploading to the store with the
settings that `scripts/analytics start` wrote."""
import os
import subprocess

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


def levels_script(levels, use_spirit=False):
    """Races levels 1..`levels`. Level 1's end brings the first spirit animal: taken at once
    (`use_spirit`) or closed."""
    text = ""
    for level in range(1, levels + 1):
        text += RACE
        if level == 1:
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
