"""One ClickHouse node and its ingest proxy (nginx) under a folder of ours, on loopback only.

Layout of DIR:
  clickhouse/          config.xml, users.xml, data, logs
  nginx/               nginx.conf, ingest-key.conf (0600), logs, temp folders
  secrets/             admin.key, ingest.key (0600, made once per DIR, never printed)
  state.json           ports and the two PIDs
  settings.json        for `wildlane play --settings`: the proxy's URL and the upload format

The game only ever holds the proxy's URL. The proxy accepts one thing, a POST of a batch on
/events, and forwards it as the fixed INSERT with the ingest user's key; that user may write the
wildlane database and may not create or drop anything. The admin key (funnels, loads, tests)
stays in DIR/secrets.
"""
import hashlib
import json
import os
import secrets as random_secrets
import signal
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.parse
import urllib.request

SCHEMA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "schema.sql")
DATABASE = "wildlane"
INGEST_PATH = "/events"
INGEST_USER = "ingest"
START_TIMEOUT = 60        # seconds for ClickHouse to answer after start (about 5 s here)


class AnalyticsError(Exception):
    pass


def free_port():
    with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def _write_private(path, text):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(fd, "w") as f:
        f.write(text)
    os.chmod(path, 0o600)


def _key(dir_, name):
    """The key in DIR/secrets/NAME.key, made on first use (random, 0600)."""
    folder = os.path.join(dir_, "secrets")
    os.makedirs(folder, mode=0o700, exist_ok=True)
    os.chmod(folder, 0o700)
    path = os.path.join(folder, name + ".key")
    if not os.path.exists(path):
        _write_private(path, random_secrets.token_hex(24))
    with open(path) as f:
        return f.read().strip()


def admin_key(dir_):
    return _key(dir_, "admin")


def read_state(dir_):
    path = os.path.join(dir_, "state.json")
    if not os.path.exists(path):
        raise AnalyticsError(f"no analytics server was started in {dir_} (no {path}); run scripts/analytics start {dir_}")
    with open(path) as f:
        return json.load(f)


def _alive(pid):
    if not pid:
        return False
    try:
        os.kill(pid, 0)
    except ProcessLookupError:
        return False
    except PermissionError:
        return True
    # A zombie child of ours still answers kill(0): reap it if it is one.
    try:
        done, _ = os.waitpid(pid, os.WNOHANG)
        return done == 0
    except ChildProcessError:
        return True


def query(dir_, sql, state=None, body=None, timeout=30):
    """Runs one statement as the admin user over HTTP; answers the text ClickHouse printed."""
    state = state or read_state(dir_)
    url = f"http://127.0.0.1:{state['http_port']}/?" + urllib.parse.urlencode({"query": sql})
    request = urllib.request.Request(url, data=body if body is not None else b"", method="POST",
                                     headers={"X-ClickHouse-User": "default", "X-ClickHouse-Key": admin_key(dir_)})
    try:
        with urllib.request.urlopen(request, timeout=timeout) as answer:
            return answer.read().decode()
    except urllib.error.HTTPError as e:
        raise AnalyticsError(f"ClickHouse refused {sql.split()[0]}: HTTP {e.code}: {e.read().decode(errors='replace').strip()[:400]}")


def _clickhouse_config(dir_, ports):
    ch = os.path.join(dir_, "clickhouse")
    return f"""<?xml version="1.0"?>
<yandex>
    <logger>
        <level>warning</level>
        <log>{ch}/log/server.log</log>
        <errorlog>{ch}/log/server.err.log</errorlog>
        <size>20M</size>
        <count>2</count>
    </logger>
    <listen_host>127.0.0.1</listen_host>
    <http_port>{ports['http_port']}</http_port>
    <tcp_port>{ports['tcp_port']}</tcp_port>
    <interserver_http_port>{ports['interserver_port']}</interserver_http_port>
    <interserver_http_host>127.0.0.1</interserver_http_host>
    <max_connections>1024</max_connections>
    <keep_alive_timeout>3</keep_alive_timeout>
    <max_concurrent_queries>100</max_concurrent_queries>
    <uncompressed_cache_size>268435456</uncompressed_cache_size>
    <mark_cache_size>268435456</mark_cache_size>
    <path>{ch}/data/</path>
    <tmp_path>{ch}/tmp/</tmp_path>
    <user_files_path>{ch}/user_files/</user_files_path>
    <users_config>{ch}/users.xml</users_config>
    <default_profile>default</default_profile>
    <default_database>default</default_database>
    <timezone>UTC</timezone>
    <mlock_executable>false</mlock_executable>
    <builtin_dictionaries_reload_interval>3600</builtin_dictionaries_reload_interval>
    <max_session_timeout>3600</max_session_timeout>
    <default_session_timeout>60</default_session_timeout>
</yandex>
"""


def _users_config(dir_):
    def sha(k):
        return hashlib.sha256(k.encode()).hexdigest()
    return f"""<?xml version="1.0"?>
<yandex>
    <profiles>
        <default>
            <max_memory_usage>4000000000</max_memory_usage>
        </default>
        <!-- Inserts only: no CREATE, DROP, ALTER, TRUNCATE. -->
        <ingest>
            <allow_ddl>0</allow_ddl>
            <max_memory_usage>1000000000</max_memory_usage>
            <input_format_skip_unknown_fields>1</input_format_skip_unknown_fields>
        </ingest>
    </profiles>
    <users>
        <default>
            <password_sha256_hex>{sha(admin_key(dir_))}</password_sha256_hex>
            <networks><ip>127.0.0.1</ip><ip>::1</ip></networks>
            <profile>default</profile>
            <quota>default</quota>
        </default>
        <{INGEST_USER}>
            <password_sha256_hex>{sha(_key(dir_, 'ingest'))}</password_sha256_hex>
            <networks><ip>127.0.0.1</ip><ip>::1</ip></networks>
            <profile>ingest</profile>
            <quota>default</quota>
            <allow_databases><database>{DATABASE}</database></allow_databases>
        </{INGEST_USER}>
    </users>
    <quotas>
        <default>
            <interval>
                <duration>3600</duration>
                <queries>0</queries>
                <errors>0</errors>
                <result_rows>0</result_rows>
                <read_rows>0</read_rows>
                <execution_time>0</execution_time>
            </interval>
        </default>
    </quotas>
</yandex>
"""


def _nginx_config(dir_, ports):
    ng = os.path.join(dir_, "nginx")
    insert = urllib.parse.quote(f"INSERT INTO {DATABASE}.events FORMAT JSONEachRow")
    # Workers run as the user nginx is started by; as root they drop to nobody, who must be able
    # to write the temp folders.
    user = "user nobody nogroup;" if os.geteuid() == 0 else ""
    return f"""# Made by scripts/analytics start; the ingest key lives in ingest-key.conf (0600).
{user}
worker_processes 1;
daemon on;
pid {ng}/nginx.pid;
error_log {ng}/error.log warn;
events {{ worker_connections 512; }}
http {{
    access_log {ng}/access.log;
    client_body_temp_path {ng}/tmp/body;
    proxy_temp_path {ng}/tmp/proxy;
    fastcgi_temp_path {ng}/tmp/fastcgi;
    uwsgi_temp_path {ng}/tmp/uwsgi;
    scgi_temp_path {ng}/tmp/scgi;
    client_max_body_size 2m;
    client_body_buffer_size 2m;
    server_tokens off;
    upstream clickhouse {{
        server 127.0.0.1:{ports['http_port']};
        keepalive 16;
    }}
    server {{
        listen 127.0.0.1:{ports['proxy_port']};
        # Events are anonymous and the endpoint takes writes only: any page's origin may post.
        add_header Access-Control-Allow-Origin "*" always;
        add_header Access-Control-Allow-Methods "POST, OPTIONS" always;
        add_header Access-Control-Allow-Headers "Content-Type" always;
        add_header Access-Control-Max-Age 86400 always;
        location = {INGEST_PATH} {{
            if ($request_method = OPTIONS) {{ return 204; }}
            if ($request_method != POST) {{ return 405; }}
            # The query is fixed here: a caller's own query string never reaches ClickHouse.
            if ($args != "") {{ return 400; }}
            proxy_http_version 1.1;
            proxy_set_header Connection "";
            proxy_pass_request_headers off;
            proxy_set_header Content-Type "";
            proxy_set_header X-ClickHouse-User {INGEST_USER};
            include {ng}/ingest-key.conf;
            proxy_hide_header X-ClickHouse-Summary;
            proxy_hide_header X-ClickHouse-Server-Display-Name;
            proxy_hide_header X-ClickHouse-Query-Id;
            proxy_connect_timeout 2s;
            proxy_read_timeout 10s;
            proxy_pass http://clickhouse/?query={insert};
        }}
        location / {{ return 404; }}
    }}
}}
"""


def _wait_until_answering(dir_, state, process):
    deadline = time.time() + START_TIMEOUT
    last = ""
    while time.time() < deadline:
        if process.poll() is not None:
            raise AnalyticsError(f"clickhouse-server ended at start (exit {process.returncode}); see {dir_}/clickhouse/log/")
        try:
            if query(dir_, "SELECT 1", state, timeout=2).strip() == "1":
                return
        except (AnalyticsError, OSError) as e:
            last = str(e)
        time.sleep(0.2)
    raise AnalyticsError(f"clickhouse-server did not answer within {START_TIMEOUT} s ({last}); see {dir_}/clickhouse/log/")


def apply_schema(dir_, state):
    with open(SCHEMA) as f:
        text = "\n".join(line.split("--", 1)[0] for line in f)
    for statement in filter(None, (s.strip() for s in text.split(";"))):
        query(dir_, statement, state)


def start(dir_):
    dir_ = os.path.abspath(dir_)
    os.makedirs(dir_, exist_ok=True)
    settings_path = os.path.join(dir_, "settings.json")
    try:
        state = read_state(dir_)
        if _alive(state.get("clickhouse_pid")) and _alive(state.get("nginx_pid")):
            print(f"analytics: already running in {dir_} (ClickHouse on 127.0.0.1:{state['http_port']}, proxy on 127.0.0.1:{state['proxy_port']})", file=sys.stderr)
            print(settings_path)
            return
        stop(dir_, quiet=True)
    except AnalyticsError:
        pass

    ch = os.path.join(dir_, "clickhouse")
    ng = os.path.join(dir_, "nginx")
    for sub in ("log", "data", "tmp", "user_files"):
        os.makedirs(os.path.join(ch, sub), exist_ok=True)
    for sub in ("body", "proxy", "fastcgi", "uwsgi", "scgi"):
        os.makedirs(os.path.join(ng, "tmp", sub), exist_ok=True)
    if os.geteuid() == 0:
        import pwd
        nobody = pwd.getpwnam("nobody")
        for sub in ("body", "proxy", "fastcgi", "uwsgi", "scgi"):
            os.chown(os.path.join(ng, "tmp", sub), nobody.pw_uid, nobody.pw_gid)

    ports = {"http_port": free_port(), "tcp_port": free_port(), "interserver_port": free_port(), "proxy_port": free_port()}
    _write_private(os.path.join(ch, "config.xml"), _clickhouse_config(dir_, ports))
    _write_private(os.path.join(ch, "users.xml"), _users_config(dir_))
    _write_private(os.path.join(ng, "ingest-key.conf"), f'proxy_set_header X-ClickHouse-Key "{_key(dir_, "ingest")}";\n')
    _write_private(os.path.join(ng, "nginx.conf"), _nginx_config(dir_, ports))

    with open(os.path.join(ch, "log", "stdout.log"), "ab") as out:
        server = subprocess.Popen(["clickhouse-server", f"--config-file={ch}/config.xml"], cwd=ch, stdin=subprocess.DEVNULL,
                                  stdout=out, stderr=subprocess.STDOUT, start_new_session=True)
    state = dict(ports, clickhouse_pid=server.pid, nginx_pid=0)
    _write_private(os.path.join(dir_, "state.json"), json.dumps(state, indent=1) + "\n")
    _wait_until_answering(dir_, state, server)
    apply_schema(dir_, state)

    pid_file = os.path.join(ng, "nginx.pid")
    if os.path.exists(pid_file):
        os.remove(pid_file)
    started = subprocess.run(["nginx", "-p", ng, "-c", os.path.join(ng, "nginx.conf"), "-e", os.path.join(ng, "error.log")],
                             stdin=subprocess.DEVNULL, capture_output=True, text=True)
    if started.returncode != 0:
        stop(dir_, quiet=True)
        raise AnalyticsError(f"nginx did not start: {started.stderr.strip()}")
    deadline = time.time() + 10
    while not os.path.exists(pid_file) and time.time() < deadline:
        time.sleep(0.05)
    with open(pid_file) as f:
        state["nginx_pid"] = int(f.read().strip())
    _write_private(os.path.join(dir_, "state.json"), json.dumps(state, indent=1) + "\n")

    with open(settings_path, "w") as f:
        json.dump({"analyticsUploadUrl": f"http://127.0.0.1:{ports['proxy_port']}{INGEST_PATH}",
                   "analyticsUploadFormat": "jsonEachRow"}, f, indent=1)
        f.write("\n")
    print(f"analytics: ClickHouse on 127.0.0.1:{ports['http_port']} (native {ports['tcp_port']}), "
          f"ingest proxy on http://127.0.0.1:{ports['proxy_port']}{INGEST_PATH}; data in {ch}/data", file=sys.stderr)
    print(settings_path)


def _stop_pid(pid, name, wait=15):
    if not _alive(pid):
        return False
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        return False
    deadline = time.time() + wait
    while _alive(pid) and time.time() < deadline:
        time.sleep(0.05)
    if _alive(pid):
        print(f"analytics: {name} (PID {pid}) did not stop in {wait} s; killing it", file=sys.stderr)
        os.kill(pid, signal.SIGKILL)
    return True


def stop(dir_, quiet=False):
    dir_ = os.path.abspath(dir_)
    state = read_state(dir_)
    stopped = []
    if _stop_pid(state.get("nginx_pid"), "nginx"):
        stopped.append(f"proxy (PID {state['nginx_pid']})")
    if _stop_pid(state.get("clickhouse_pid"), "clickhouse-server", wait=30):
        stopped.append(f"ClickHouse (PID {state['clickhouse_pid']})")
    state["clickhouse_pid"] = state["nginx_pid"] = 0
    _write_private(os.path.join(dir_, "state.json"), json.dumps(state, indent=1) + "\n")
    if not quiet:
        print("analytics: stopped " + (" and ".join(stopped) if stopped else "nothing (neither was running)") + f" in {dir_}", file=sys.stderr)
