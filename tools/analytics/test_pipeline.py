"""End to end through the real store: ClickHouse and its ingest proxy start under a scratch folder,
two headless players race level 1 (one of them loses the answer to its post, so its next launch
posts the same batch again), and the funnel counts each player once. Then the store answers badly
(a game that holds no credentials posting to the database itself, a dropped table): the events stay
queued with one warning, and go in once the store is mended.

Exit 77 (CTest's skip) when clickhouse-server or nginx is not on this machine and cannot be
installed, saying why; any other problem fails."""
import http.server
import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
import urllib.error
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)

import funnel  # noqa: E402
import players  # noqa: E402
import server  # noqa: E402

SKIP = 77
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print(f"FAILED: {what}", file=sys.stderr)


def missing_tools():
    return [t for t in ("clickhouse-server", "nginx") if shutil.which(t) is None and not os.path.exists(f"/usr/sbin/{t}")]


class LossyProxy:
    """Forwards posts to the ingest proxy; the first post's answer is dropped (the connection is
    closed after the store took the batch), as when a phone loses its network at that moment."""

    def __init__(self, upstream):
        self.bodies = []
        proxy = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                request = urllib.request.Request(upstream, data=body, method="POST", headers={"Content-Type": self.headers.get("Content-Type", "")})
                try:
                    with urllib.request.urlopen(request, timeout=10) as answer:
                        status, text = answer.status, answer.read()
                except urllib.error.HTTPError as e:
                    status, text = e.code, e.read()
                proxy.bodies.append(body)
                if len(proxy.bodies) == 1:
                    self.close_connection = True   # no answer at all
                    return
                self.send_response(status)
                self.send_header("Content-Length", str(len(text)))
                self.end_headers()
                self.wfile.write(text)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/events"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def write_settings(path, url):
    with open(path, "w") as f:
        json.dump({"analyticsUploadUrl": url, "analyticsUploadFormat": "jsonEachRow"}, f)
    return path


def outbox(data_dir):
    """(uids of every row, uids of unsent rows) of a player's outbox."""
    db = sqlite3.connect(os.path.join(data_dir, "events.sqlite3"))
    try:
        rows = db.execute("SELECT uid, sent FROM events ORDER BY id").fetchall()
    finally:
        db.close()
    return [u for u, _ in rows], [u for u, s in rows if not s]


def install_id(data_dir):
    out = subprocess.run([players.binary(), "prefs", "--json", "--data-dir", data_dir], capture_output=True, text=True, check=True).stdout
    return json.loads(out)["AnalyticsInstallId"]


def stored(dir_, install, what="uniqExact(uid)"):
    return int(server.query(dir_, f"SELECT {what} FROM wildlane.events WHERE install_id = '{install}'").strip())


def relaunch_until_sent(data_dir, settings, launches=3):
    """Launches that only open the start panel and quit, until the outbox is empty: each posts the
    queue at once. A headless race lasts a fraction of a second, so a run's rows go in its last
    round at exit, which waits at most 1 s; on a very busy machine some go at a later launch."""
    result = None
    for _ in range(launches):
        if not outbox(data_dir)[1]:
            break
        result = players.play(data_dir, settings, "wait-for startable 60\nquit\n")
    return result


def upload_warnings(stderr):
    return [line for line in stderr.splitlines() if line.startswith("[warning]") and "analytics upload" in line]


def post(url, body, method="POST"):
    try:
        with urllib.request.urlopen(urllib.request.Request(url, data=body, method=method), timeout=10) as answer:
            return answer.status
    except urllib.error.HTTPError as e:
        return e.code


def run(work):
    store = os.path.join(work, "store")
    started = subprocess.run(["bash", os.path.join(ROOT, "scripts", "analytics"), "start", store], stdin=subprocess.DEVNULL,
                             capture_output=True, text=True, timeout=600)
    if started.returncode != 0:
        if missing_tools():
            print(f"SKIPPED: clickhouse-server cannot be installed here ({' '.join(missing_tools())} missing): "
                  f"{started.stderr.strip()[-400:]}")
            return SKIP
        check(False, f"scripts/analytics start failed: {started.stderr.strip()}")
        return 1
    settings = started.stdout.strip().splitlines()[-1]
    check(settings == os.path.join(store, "settings.json"), f"start printed the settings path last, got {settings!r}")
    ingest = json.load(open(settings))["analyticsUploadUrl"]
    state = server.read_state(store)

    # The proxy takes a batch and nothing else.
    for body, method, url, expected in [
        (b"", "GET", ingest, 405),
        (b"x", "POST", ingest + "?query=DROP%20TABLE%20wildlane.events", 400),
        (b"SELECT 1", "POST", ingest, 500),
        (b"x", "POST", ingest.replace("/events", "/"), 404),
    ]:
        check(post(url, body or None, method) == expected, f"{method} {url} answers {expected}")
    check(server.query(store, "EXISTS TABLE wildlane.events").strip() == "1", "the table is still there")
    key_mode = os.stat(os.path.join(store, "secrets", "ingest.key")).st_mode & 0o777
    check(key_mode == 0o600, f"the ingest key is 0600, got {oct(key_mode)}")
    ingest_key = open(os.path.join(store, "secrets", "ingest.key")).read().strip()
    check(ingest_key not in started.stdout + started.stderr, "start never prints the ingest key")

    # Two players race level 1; B's first answer is lost and its next launch posts the batch again.
    a, b = os.path.join(work, "a"), os.path.join(work, "b")
    for d in (a, b):
        players.prepare(d)
    result = players.play(a, settings, players.levels_script(1))
    check(result.returncode == 0, f"player A's run: {result.stderr[-600:]}")
    relaunch_until_sent(a, settings)
    check(not outbox(a)[1], f"player A's events are all sent: {result.stderr[-600:]}")
    lossy = LossyProxy(ingest)
    try:
        b_settings = write_settings(os.path.join(work, "b-settings.json"), lossy.url)
        result = players.play(b, b_settings, players.levels_script(1))
        check(result.returncode == 0, f"player B's run: {result.stderr[-600:]}")
        # The lost batch goes again in a later round of this run (its last one, at exit) or at
        # the next launch.
        result = players.play(b, b_settings, "wait-for startable 60\nquit\n")
        check(result.returncode == 0, f"player B's second run: {result.stderr[-600:]}")
        relaunch_until_sent(b, b_settings)
    finally:
        lossy.close()
    uids, unsent = outbox(b)
    check(not unsent, f"B's outbox is sent after its next launch ({len(unsent)} left)")
    first = {json.loads(line)["uid"] for line in lossy.bodies[0].decode().splitlines()}
    again = {json.loads(line)["uid"] for body in lossy.bodies[1:] for line in body.decode().splitlines()}
    check(first and first <= again, "the batch whose answer was lost was posted again with the same ids")
    ia, ib = install_id(a), install_id(b)
    check(ia != ib, "each player has its own install id")
    check(stored(store, ib) == len(set(uids)), f"the store holds B's {len(set(uids))} events once each, got {stored(store, ib)}")
    server.query(store, "OPTIMIZE TABLE wildlane.events FINAL")
    check(stored(store, ib, "count()") == len(set(uids)), "after a merge the table keeps one row per event")

    level1 = [r for r in funnel.collect(store)["levels"] if r["level"] == 1]
    check(level1 and level1[0]["started"] == 2 and level1[0]["won"] == 2, f"the funnel counts each player once on level 1: {level1}")
    shown = subprocess.run(["bash", os.path.join(ROOT, "scripts", "analytics"), "funnel", "--csv", "--dir", store],
                           capture_output=True, text=True)
    check(shown.stdout.startswith("level,started,won,stuck,spam,drop\n1,2,2,0,0,\n"), f"funnel --csv: {shown.stdout!r} {shown.stderr}")

    # Bad answers: the events stay queued with one warning, and go in once the store is mended.
    c = os.path.join(work, "c")
    players.prepare(c)
    direct = f"http://127.0.0.1:{state['http_port']}/?query=INSERT%20INTO%20wildlane.events%20FORMAT%20JSONEachRow"
    result = players.play(c, write_settings(os.path.join(work, "c-settings.json"), direct), players.levels_script(1))
    warnings = upload_warnings(result.stderr)
    check(result.returncode == 0 and len(warnings) == 1 and "HTTP 401" in warnings[0], f"refused credentials: one warning: {result.stderr[-800:]}")
    check(len(outbox(c)[1]) == len(outbox(c)[0]) > 0, "refused credentials: every event stays queued")

    server.query(store, "DROP TABLE wildlane.events")
    d = os.path.join(work, "d")
    players.prepare(d)
    result = players.play(d, settings, players.levels_script(1))
    warnings = upload_warnings(result.stderr)
    check(result.returncode == 0 and len(warnings) == 1 and "HTTP 404" in warnings[0], f"a dropped table: one warning: {result.stderr[-800:]}")
    queued = len(outbox(d)[1])
    check(queued > 0 and queued == len(outbox(d)[0]), "a dropped table: every event stays queued")
    server.apply_schema(store, state)
    result = relaunch_until_sent(d, settings)
    check(result is not None and result.returncode == 0 and not outbox(d)[1], f"once the table is back the queue goes in: {result and result.stderr[-600:]}")
    check(stored(store, install_id(d)) == len(outbox(d)[0]), "every queued event of D arrived once")
    return 1 if failures else 0


def main():
    work = tempfile.mkdtemp(prefix="wildlane-analytics-")
    code = 1
    try:
        code = run(work)
    finally:
        store = os.path.join(work, "store")
        if os.path.exists(os.path.join(store, "state.json")):
            server.stop(store, quiet=True)
        if code != 1:
            shutil.rmtree(work, ignore_errors=True)
        else:
            print(f"kept {work} for a look (store logs in store/clickhouse/log, store/nginx)", file=sys.stderr)
    print("passed" if code == 0 else ("skipped" if code == SKIP else f"{len(failures)} checks failed"))
    return code


if __name__ == "__main__":
    sys.exit(main())
