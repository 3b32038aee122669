"""The designers' funnel from the analytics store: per race level, the players (distinct install ids)
who started it, won it, were stuck on it (a finish after 90 s or more), spammed animal switches (30
or more in a race), and the share of the previous level's starters who did not start it; then the
same for zoo upgrades and spirit animals.

Players are counted with uniqExact(install_id), so a batch stored twice (a post repeated after a
lost answer, before the table's merge removed the copy) counts each player once.
"""
import csv
import io
import json
import sys

import server

LEVELS = """
SELECT toUInt32OrZero(extract(name, '_level_([0-9]+)$')) AS level,
       uniqExactIf(install_id, name LIKE 'start\\\\_level\\\\_%') AS started,
       uniqExactIf(install_id, name LIKE 'win\\\\_level\\\\_%') AS won,
       uniqExactIf(install_id, name LIKE 'Stuck\\\\_level\\\\_%') AS stuck,
       uniqExactIf(install_id, name LIKE 'Spam\\\\_level\\\\_%') AS spam
FROM wildlane.events
WHERE service = 'analytics' AND match(name, '^(start|win|Stuck|Spam)_level_[0-9]+$')
GROUP BY level ORDER BY level
FORMAT JSONEachRow"""

# Feeds are Upgrade_{ANIMAL}; a level-up is Level_{new level + 1}_{ANIMAL}. A step is "fed" (any
# feed) or the zoo level an animal reached, counted over every animal.
ZOO = """
SELECT if(name LIKE 'Upgrade\\\\_%', 0, toUInt32OrZero(extract(name, '^Level_([0-9]+)_'))) AS step,
       uniqExact(install_id) AS players
FROM wildlane.events
WHERE service = 'analytics' AND (match(name, '^Upgrade_[A-Z_]+$') OR match(name, '^Level_[0-9]+_[A-Z_]+$'))
GROUP BY step ORDER BY step
FORMAT JSONEachRow"""

SPIRITS = """
SELECT toUInt32OrZero(extract(name, '_([0-9]+)$')) AS spirit,
       uniqExact(install_id) AS players,
       uniqExactIf(install_id, name LIKE 'Free\\\\_spirit\\\\_%') AS free,
       uniqExactIf(install_id, name LIKE 'Reward\\\\_spirit\\\\_%') AS rewarded,
       uniqExactIf(install_id, name LIKE 'Use\\\\_spirit\\\\_now\\\\_%') AS use_now
FROM wildlane.events
WHERE service = 'analytics' AND match(name, '^(Free_spirit|Reward_spirit|Use_spirit_now)_[0-9]+$')
GROUP BY spirit ORDER BY spirit
FORMAT JSONEachRow"""


def _rows(dir_, sql):
    return [json.loads(line) for line in server.query(dir_, sql).splitlines() if line.strip()]


def _with_drop(rows, key):
    """Adds `drop`: the share of the previous row's players who are not in this one ("" for the first)."""
    previous = None
    for row in rows:
        count = int(row[key])
        row["drop"] = "" if previous is None or previous == 0 else f"{1 - count / previous:.3f}"
        previous = count
    return rows


def collect(dir_):
    """{"levels": [...], "zoo": [...], "spirits": [...]} with integer counts and the drops."""
    server.read_state(dir_)   # a clear error when no store was started there
    levels = _with_drop(_rows(dir_, LEVELS), "started")
    zoo = _with_drop(_rows(dir_, ZOO), "players")
    spirits = _with_drop(_rows(dir_, SPIRITS), "players")
    for table in (levels, zoo, spirits):
        for row in table:
            for k, v in row.items():
                if k != "drop":
                    row[k] = int(v)
    for row in zoo:
        row["step"] = "fed" if row["step"] == 0 else f"level_{row['step']}"
    return {"levels": levels, "zoo": zoo, "spirits": spirits}


SECTIONS = (
    ("levels", ["level", "started", "won", "stuck", "spam", "drop"]),
    ("zoo", ["step", "players", "drop"]),
    ("spirits", ["spirit", "players", "free", "rewarded", "use_now", "drop"]),
)


def format_csv(funnel):
    """One CSV block per section, each with its header, separated by a blank line."""
    out = io.StringIO()
    for i, (name, columns) in enumerate(SECTIONS):
        if i:
            out.write("\n")
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(["zoo_step" if c == "step" else c for c in columns])
        for row in funnel[name]:
            writer.writerow([row[c] for c in columns])
    return out.getvalue()


def format_table(funnel):
    titles = {"levels": "Race levels (players)", "zoo": "Zoo upgrades (players)", "spirits": "Spirit animals (players)"}
    lines = []
    for name, columns in SECTIONS:
        lines.append(titles[name])
        rows = [[str(r[c]) if c != "drop" else (f"{float(r[c]) * 100:.0f}%" if r[c] != "" else "-") for c in columns] for r in funnel[name]]
        widths = [max([len(c)] + [len(r[i]) for r in rows]) for i, c in enumerate(columns)]
        lines.append("  ".join(c.rjust(w) for c, w in zip(columns, widths)))
        for r in rows:
            lines.append("  ".join(v.rjust(w) for v, w in zip(r, widths)))
        if not rows:
            lines.append("  (no events yet)")
        lines.append("")
    return "\n".join(lines)


def print_funnel(dir_, as_csv):
    funnel = collect(dir_)
    sys.stdout.write(format_csv(funnel) if as_csv else format_table(funnel))
