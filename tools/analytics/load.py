"""A load run against the local store: PLAYERS simulated players replay a recorded event stream
(tools/analytics/stream.json: what one headless player recorded over four races and a zoo visit)
through the ingest proxy, each post one race's events, as the game posts them. Each player has its
own install id, and every replayed event a fresh unique id. Bounded: at most 100000 players and
600 s, and only to a loopback proxy. Reports rows per second and the latency of an insert
(proxy, ClickHouse, answer) at the 50th and 99th percentile."""
import json
import os
import secrets
import threading
import time
import urllib.error
import urllib.parse
import urllib.request

import server

STREAM = os.path.join(os.path.dirname(os.path.abspath(__file__)), "stream.json")
MAX_PLAYERS = 100000
MAX_SECONDS = 600
WORKERS = 16          # posts in flight at once


def _batches(stream, rows_per_post=0):
    """The stream cut where the game's posts fall: after each race's end (a win) and at the end;
    or, with `rows_per_post`, into posts of that many rows (a game back online posts full batches)."""
    batches, current = [], []
    for event in stream:
        current.append(event)
        if len(current) == rows_per_post or (not rows_per_post and event["name"].startswith("win_level_")):
            batches.append(current)
            current = []
    if current:
        batches.append(current)
    return batches


def _body(batch, install, session, start):
    lines = []
    for i, e in enumerate(batch):
        lines.append(json.dumps({"uid": secrets.token_hex(16), "install_id": install, "session_id": session, "seq": i,
                                 "time": start + e["offset"], "service": e["service"], "name": e["name"],
                                 "params": json.dumps(e["params"], separators=(",", ":")), "level": e["level"],
                                 "app_version": "load", "platform": "desktop"}, separators=(",", ":")))
    return ("\n".join(lines) + "\n").encode()


def percentile(sorted_values, p):
    if not sorted_values:
        return 0.0
    k = min(len(sorted_values) - 1, max(0, int(round(p / 100 * (len(sorted_values) - 1)))))
    return sorted_values[k]


def run(dir_, players, seconds, stream_path=None, rows_per_post=0):
    if not 1 <= players <= MAX_PLAYERS:
        raise server.AnalyticsError(f"load: PLAYERS must be 1..{MAX_PLAYERS}, got {players}")
    if not 0 <= rows_per_post <= 1000:
        raise server.AnalyticsError(f"load: --rows-per-post must be 0..1000, got {rows_per_post}")
    if not 0 < seconds <= MAX_SECONDS:
        raise server.AnalyticsError(f"load: SECONDS must be within 0..{MAX_SECONDS}, got {seconds}")
    settings = os.path.join(os.path.abspath(dir_), "settings.json")
    url = json.load(open(settings))["analyticsUploadUrl"]
    host = urllib.parse.urlsplit(url).hostname or ""
    if not (host.startswith("127.") or host in ("localhost", "::1")):
        raise server.AnalyticsError(f"load: the proxy {url} is not on loopback; a load run only goes to a local store")
    with open(stream_path or STREAM) as f:
        stream = json.load(f)
    if rows_per_post:
        stream = stream * (1 + rows_per_post // max(1, len(stream)))   # long enough for one post
    batches = _batches(stream, rows_per_post)
    if not batches:
        raise server.AnalyticsError(f"load: {stream_path or STREAM} holds no events")

    installs = [secrets.token_hex(16) for _ in range(players)]
    lock = threading.Lock()
    latencies, rows, errors, failed = [], [0], [], [0]
    next_post = [0]
    start_wall = time.time()
    deadline = time.monotonic() + seconds
    before = int(server.query(dir_, "SELECT count() FROM wildlane.events").strip())

    def worker():
        while time.monotonic() < deadline:
            with lock:
                n = next_post[0]
                next_post[0] += 1
            player, turn = n % players, n // players
            batch = batches[turn % len(batches)]
            body = _body(batch, installs[player], f"{player:08x}{turn // len(batches):024x}", start_wall)
            request = urllib.request.Request(url, data=body, method="POST", headers={"Content-Type": "application/x-ndjson"})
            t0 = time.perf_counter()
            try:
                with urllib.request.urlopen(request, timeout=10) as answer:
                    answer.read()
                ok = True
            except (urllib.error.URLError, OSError) as e:
                ok = False
                with lock:
                    failed[0] += 1
                    if len(errors) < 5:
                        errors.append(str(e))
            elapsed = time.perf_counter() - t0
            with lock:
                if ok:
                    latencies.append(elapsed)
                    rows[0] += len(batch)

    t_start = time.monotonic()
    threads = [threading.Thread(target=worker) for _ in range(min(WORKERS, players))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    took = time.monotonic() - t_start
    after = int(server.query(dir_, "SELECT count() FROM wildlane.events").strip())
    latencies.sort()
    print(f"load: {players} players, {len(threads)} posts in flight, {took:.1f} s: {len(latencies)} posts of "
          f"{rows[0] / max(1, len(latencies)):.1f} rows, {rows[0]} rows ({after - before} new in the table), "
          f"{rows[0] / took:.0f} rows/s, insert latency p50 {percentile(latencies, 50) * 1000:.1f} ms, "
          f"p99 {percentile(latencies, 99) * 1000:.1f} ms, {failed[0]} failed posts"
          + (f" (first: {errors[0]})" if errors else ""))
