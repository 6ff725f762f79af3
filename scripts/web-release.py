#!/usr/bin/env python3
"""Makes the browser build's release: one folder with only the files the page needs, the larger
ones also gzipped (for a server that sends them compressed), and a zip of that folder.

    scripts/web-release.py --build build/web --out build/web/release --zip build/web/goblin-squash-web.zip

Run by the browser build (cmake/WebTargets.cmake) after the game is linked. The release's name is
a hash of its files: the page asks for the game's files under it (?v=NAME) and the service worker
keeps one cache per release.
"""
import argparse
import gzip
import hashlib
import json
import os
import shutil
import sys
import zipfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WEB = os.path.join(ROOT, "web")

# (file in the release, where it comes from: "build" or "web")
GAME_FILES = ["goblin-squash.js", "goblin-squash.wasm", "goblin-squash.data"]
PAGE_FILES = ["index.html", "page.js", "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png",
              "icons/icon-maskable-512.png"]
NOTES = ("README-release.txt", "README.txt")
# The folder the zip unpacks into.
ZIP_FOLDER = "goblin-squash"
# Compressed copies of these (PNG files are compressed already).
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")
# Named with the release in index.html and sw.js: the game's files and the page's script.
VERSIONED = GAME_FILES + ["page.js"]
PAGE_MARKER = "window.gsRelease = null;"
SCRIPT_TAG = '<script src="page.js"></script>'


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def gzipped(data):
    # mtime 0 and no name: the same input gives the same bytes.
    return gzip.compress(data, compresslevel=9, mtime=0)


def make(build, out, zip_path):
    contents = {}
    for name in GAME_FILES:
        contents[name] = read(os.path.join(build, name))
    for name in PAGE_FILES:
        contents[name] = read(os.path.join(WEB, name))
    digest = hashlib.sha256()
    for name in sorted(contents):
        digest.update(name.encode() + b"\0" + contents[name])
    version = digest.hexdigest()[:16]

    page = contents["index.html"].decode()
    for marker in (PAGE_MARKER, SCRIPT_TAG):
        if page.count(marker) != 1:
            sys.exit(f"web-release: web/index.html must hold '{marker}' once")
    described = {"version": version, "sizes": {name: len(contents[name]) for name in GAME_FILES}}
    page = page.replace(PAGE_MARKER, f"window.gsRelease = {json.dumps(described)};")
    page = page.replace(SCRIPT_TAG, f'<script src="page.js?v={version}"></script>')
    contents["index.html"] = page.encode()

    # What the service worker keeps: the page (as "./") and every file, those named with the release
    # as the page asks for them.
    cached = ["./"] + [f"{n}?v={version}" if n in VERSIONED else n for n in GAME_FILES + PAGE_FILES
                       if n != "index.html"]
    worker = read(os.path.join(WEB, "sw.js")).decode()
    for marker in ("'@RELEASE@'", "['@FILES@']"):
        if worker.count(marker) != 1:
            sys.exit(f"web-release: web/sw.js must hold {marker} once")
    worker = worker.replace("'@RELEASE@'", json.dumps(version)).replace("['@FILES@']", json.dumps(cached))
    contents["sw.js"] = worker.encode()
    contents[NOTES[1]] = read(os.path.join(WEB, NOTES[0]))

    for name in [n for n in contents if n.endswith(COMPRESSED)]:
        contents[name + ".gz"] = gzipped(contents[name])

    # A new folder each time: nothing of an older release stays behind.
    staging = out + ".new"
    shutil.rmtree(staging, ignore_errors=True)
    for name, data in contents.items():
        write(os.path.join(staging, name), data)
    shutil.rmtree(out, ignore_errors=True)
    os.replace(staging, out)

    folder = ZIP_FOLDER
    tmp = zip_path + ".tmp"
    with zipfile.ZipFile(tmp, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name in sorted(contents):
            info = zipfile.ZipInfo(f"{folder}/{name}", date_time=(2020, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_STORED if name.endswith((".gz", ".png")) else zipfile.ZIP_DEFLATED
            info.external_attr = 0o644 << 16
            z.writestr(info, contents[name])
    os.replace(tmp, zip_path)
    wasm_gz = len(contents["goblin-squash.wasm.gz"])
    data_gz = len(contents["goblin-squash.data.gz"])
    print(f"web-release: {out} (release {version}; wasm {wasm_gz} bytes gzipped, data {data_gz}), {zip_path}")


def main():
    parser = argparse.ArgumentParser(description="Make the browser build's release folder and zip")
    parser.add_argument("--build", required=True, help="the browser build's folder (the linked game)")
    parser.add_argument("--out", required=True, help="the release folder to write (replaced whole)")
    parser.add_argument("--zip", required=True, help="the zip of the release folder to write")
    args = parser.parse_args()
    make(os.path.abspath(args.build), os.path.abspath(args.out), os.path.abspath(args.zip))


if __name__ == "__main__":
    main()
