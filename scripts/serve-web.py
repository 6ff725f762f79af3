#!/usr/bin/env python3
"""Serves the browser build (build/web/) on 127.0.0.1 for playing and for the browser test.

    scripts/serve-web.py [--port 8080] [--dir build/web]

"/" is the game's page. Nothing is served beyond the folder, and only on this machine.
"""
import argparse
import functools
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def do_GET(self):
        if self.path == "/" or self.path.startswith("/?"):
            self.path = "/goblin-squash.html" + self.path[1:]
        super().do_GET()

    def end_headers(self):
        # A rebuilt game is picked up by a reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            super().log_message(fmt, *args)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description="Serve the browser build on 127.0.0.1")
    parser.add_argument("--port", type=int, default=8080, help="port (default 8080; 0 picks a free one)")
    parser.add_argument("--dir", default=os.path.join(root, "build", "web"), help="the built page's folder")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error("--port must be from 0 to 65535")
    page = os.path.join(args.dir, "goblin-squash.html")
    if not os.path.isfile(page):
        sys.exit(f"serve-web: no {page}; build it first with scripts/build-web.sh")
    handler = functools.partial(Handler, directory=args.dir)
    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        server.quiet = args.quiet
        # The first line names the address, so that a test can read the port it got.
        print(f"serving {args.dir} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
