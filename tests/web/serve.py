#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 only, with the types and headers the web build needs.

A file with a precompressed FILE.br or FILE.gz beside it (scripts/web writes them for the wasm,
the script and the bundle) is sent as that, with Content-Encoding br or gzip, when the browser
accepts it and the variant is not older than the file; its type stays the file's own.

usage: serve.py FOLDER [PORT] [--test-services]
  PORT 0 picks a free one; the chosen URL is printed first.
  --test-services adds the stand-ins the browser test points the game at:
    GET  /test/remote-config   a remote configuration answer
    POST /test/upload          takes an analytics batch (answers 200)
    GET  /test/uploads         every batch taken so far, as a JSON list
"""
import email.utils
import functools
import http.server
import json
import os
import sys
import threading
import urllib.parse

TEST_REMOTE_CONFIG = {"rate_interval": 7}
uploads = []
uploads_lock = threading.Lock()


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".svg": "image/svg+xml",
        ".webmanifest": "application/manifest+json",
    }
    # Preferred first.
    encodings = [("br", ".br"), ("gzip", ".gz")]

    def accepted_encodings(self):
        accepted = set()
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = part.strip().partition(";")
            if params.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                continue
            accepted.add(name.strip().lower())
        return accepted

    def send_head(self):
        path = self.translate_path(urllib.parse.urlsplit(self.path).path)
        if os.path.isfile(path):
            accepted = self.accepted_encodings()
            for encoding, suffix in self.encodings:
                variant = path + suffix
                if encoding in accepted and os.path.isfile(variant) and os.path.getmtime(variant) >= os.path.getmtime(path):
                    return self.send_variant(path, variant, encoding)
        return super().send_head()

    def send_variant(self, path, variant, encoding):
        stat = os.stat(variant)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        f = open(variant, "rb")
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return f

    def end_headers(self):
        # A fresh build must never meet an old cached wasm beside a new js.
        self.send_header("Cache-Control", "no-cache")
        # Cross-origin isolation: harmless without threads, required if they are ever used.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()

    def log_message(self, format, *args):
        pass

    test_services = False

    def send_json(self, value, status=200):
        body = json.dumps(value).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        if self.test_services and self.path == "/test/remote-config":
            return self.send_json(TEST_REMOTE_CONFIG)
        if self.test_services and self.path == "/test/uploads":
            with uploads_lock:
                return self.send_json(list(uploads))
        return super().do_GET()

    def do_POST(self):
        if not (self.test_services and self.path == "/test/upload"):
            return self.send_json({"error": "no such endpoint"}, 404)
        length = int(self.headers.get("Content-Length", "0"))
        if length > 1 << 20:
            return self.send_json({"error": "too large"}, 413)
        try:
            batch = json.loads(self.rfile.read(length))
        except ValueError:
            return self.send_json({"error": "not JSON"}, 400)
        with uploads_lock:
            uploads.append(batch)
        return self.send_json({"ok": True})


def main() -> int:
    args = [a for a in sys.argv[1:] if a != "--test-services"]
    if not args:
        print(__doc__, file=sys.stderr)
        return 2
    Handler.test_services = "--test-services" in sys.argv
    port = int(args[1]) if len(args) > 1 else 8080
    handler = functools.partial(Handler, directory=args[0])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
