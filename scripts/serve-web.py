#!/usr/bin/env python3
"""Serves the browser build's release folder (build/web/release/), for playing and for the tests.

    scripts/serve-web.py [--port 8080] [--dir build/web/release] [--lan] [--tls-cert FILE --tls-key FILE]

Only the release's own files are served: no folder listings, no hidden files, nothing outside it.
"/" is the game's page; a file with a .gz copy beside it is sent compressed to a browser that takes
gzip. It listens on 127.0.0.1 only, unless --lan asks for every address of this machine, so that a
phone on the same network can try the game (offline play and installing need a secure page there:
give --tls-cert and --tls-key, or forward the port to the phone's own localhost).
"""
import argparse
import email.utils
import http.server
import os
import socket
import ssl
import sys
import urllib.parse

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".txt": "text/plain; charset=utf-8",
}


class Release:
    """The files a release folder holds: path in the address -> file on disk. Read for every
    request (a dozen files), so that a rebuilt release is served as it is now."""

    def __init__(self, folder):
        self.folder = os.path.realpath(folder)
        self.files = {}
        for parent, dirs, names in os.walk(self.folder):
            dirs[:] = [d for d in dirs if not d.startswith(".")]
            for name in names:
                if name.startswith("."):
                    continue
                full = os.path.join(parent, name)
                if os.path.islink(full) or not os.path.isfile(full):
                    continue
                rel = os.path.relpath(full, self.folder).replace(os.sep, "/")
                self.files["/" + rel] = full


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "goblin-squash-serve"
    sys_version = ""

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        path = urllib.parse.urlsplit(self.path).path
        path = "/index.html" if path == "/" else path
        release = Release(self.server.folder)
        ext = os.path.splitext(path)[1]
        if path not in release.files or path.endswith(".gz") or ext not in TYPES:
            self.send_error(404, "Not in the release")
            return
        file = release.files[path]
        encoding = None
        if path + ".gz" in release.files and self.accepts_gzip():
            file, encoding = release.files[path + ".gz"], "gzip"
        try:
            with open(file, "rb") as f:
                data = f.read()
            mtime = os.stat(file).st_mtime
        except OSError:
            self.send_error(404, "Not in the release")
            return
        stamp = email.utils.formatdate(mtime, usegmt=True)
        if self.headers.get("If-Modified-Since") == stamp:
            self.send_response(304)
            self.send_common(stamp, encoding)
            self.end_headers()
            return
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        self.send_header("Content-Length", str(len(data)))
        self.send_common(stamp, encoding)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def send_common(self, stamp, encoding):
        # A new release is picked up by the next visit (the service worker keeps it offline).
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Last-Modified", stamp)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")
        if encoding:
            self.send_header("Content-Encoding", encoding)

    def accepts_gzip(self):
        for part in self.headers.get("Accept-Encoding", "").split(","):
            name, _, params = part.strip().partition(";")
            if name.strip().lower() == "gzip" and params.replace(" ", "") not in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
                return True
        return False

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def lan_addresses():
    """This machine's addresses on its networks, as a phone would reach it (best effort)."""
    found = set()
    try:
        for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET):
            found.add(info[4][0])
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description="Serve the browser build's release folder")
    parser.add_argument("--port", type=int, default=8080, help="port (default 8080; 0 picks a free one)")
    parser.add_argument("--dir", default=os.path.join(ROOT, "build", "web", "release"),
                        help="the release folder (default build/web/release)")
    parser.add_argument("--lan", action="store_true",
                        help="listen on every address of this machine, not only 127.0.0.1 (for a phone on the same network)")
    parser.add_argument("--tls-cert", help="serve HTTPS with this certificate (PEM)")
    parser.add_argument("--tls-key", help="the certificate's private key (PEM)")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error("--port must be from 0 to 65535")
    if bool(args.tls_cert) != bool(args.tls_key):
        parser.error("--tls-cert and --tls-key go together")
    page = os.path.join(args.dir, "index.html")
    if not os.path.isfile(page):
        sys.exit(f"serve-web: no {page}; build the release first with scripts/build-web.sh")
    host = "0.0.0.0" if args.lan else "127.0.0.1"
    try:
        server = http.server.ThreadingHTTPServer((host, args.port), Handler)
    except OSError as e:
        sys.exit(f"serve-web: cannot listen on {host}:{args.port}: {e.strerror}")
    scheme = "http"
    if args.tls_cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        try:
            context.load_cert_chain(args.tls_cert, args.tls_key)
        except (OSError, ssl.SSLError) as e:
            sys.exit(f"serve-web: cannot use the certificate: {e}")
        server.socket = context.wrap_socket(server.socket, server_side=True)
        scheme = "https"
    server.folder = os.path.realpath(args.dir)
    server.quiet = args.quiet
    port = server.server_address[1]
    with server:
        # The first line names the address, so that a test can read the port it got.
        print(f"serving {server.folder} on {scheme}://127.0.0.1:{port}/", flush=True)
        if args.lan:
            for address in lan_addresses():
                print(f"  on this network: {scheme}://{address}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
