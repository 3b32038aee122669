#!/usr/bin/env python3
"""Finishes the web build's folder once the game is linked and the page's files are copied.

usage: finish_page.py FOLDER SW_TEMPLATE

- sw.js: the service worker from SW_TEMPLATE, given this build's file list and a content hash of
  every file in it (the name of its cache), so a new build is a new worker with a new cache.
- FILE.br and FILE.gz beside wildlane.wasm, wildlane.js and wildlane.data: precompressed at the
  highest levels, for a server to send as they are (Content-Encoding br or gzip).
"""
import gzip
import hashlib
import json
import os
import sys

import brotli

CACHED = ["index.html", "wildlane.js", "wildlane.wasm", "wildlane.data", "manifest.webmanifest",
          "icon.png", "icon-512.png", "icon-maskable-512.png"]
COMPRESSED = ["wildlane.wasm", "wildlane.js", "wildlane.data"]


def write(path: str, data: bytes) -> None:
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    folder, template = sys.argv[1], sys.argv[2]
    digest = hashlib.sha256()
    for name in CACHED:
        path = os.path.join(folder, name)
        if not os.path.isfile(path):
            print(f"finish_page: {path} is missing", file=sys.stderr)
            return 1
        with open(path, "rb") as f:
            data = f.read()
        digest.update(name.encode() + b"\0" + len(data).to_bytes(8, "little") + data)
    build = {"hash": digest.hexdigest()[:16], "files": CACHED}
    with open(template, encoding="utf-8") as f:
        sw = f.read()
    marker = "/* filled by tools/web/finish_page.py */ {}"
    if marker not in sw:
        print(f"finish_page: {template} has no '{marker}' to fill", file=sys.stderr)
        return 1
    write(os.path.join(folder, "sw.js"), sw.replace(marker, json.dumps(build)).encode())

    for name in COMPRESSED:
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            data = f.read()
        # Written after the file itself: a server sends a variant only when it is not older.
        write(path + ".gz", gzip.compress(data, compresslevel=9, mtime=0))
        write(path + ".br", brotli.compress(data, quality=11))
    print(f"finish_page: build {build['hash']}, {len(CACHED)} files cached, {len(COMPRESSED)} precompressed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
