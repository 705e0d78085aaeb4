#!/usr/bin/env python3
"""Serves the browser build (build/web/) on 127.0.0.1, as any static web host would.

Usage: web-serve.py [--port 8080] [--dir build/web] [--extra URLPATH=DIR ...]
--extra serves DIR's files under /URLPATH/ too (the browser tests put their scripts there).
"""
import argparse
import functools
import http.server
import os
import sys
import urllib.parse


class Handler(http.server.SimpleHTTPRequestHandler):
    extra = {}
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def translate_path(self, path):
        for prefix, folder in self.extra.items():
            if path.startswith("/" + prefix + "/"):
                rest = urllib.parse.unquote(path[len(prefix) + 2:].split("?", 1)[0].split("#", 1)[0])
                return os.path.join(folder, os.path.normpath("/" + rest).lstrip("/"))
        return super().translate_path(path)

    def end_headers(self):
        # A rebuilt page is always the one served.
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, format, *args):
        if os.environ.get("STACKWORKS_WEB_LOG"):
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "build", "web"))
    parser.add_argument("--extra", action="append", default=[])
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.dir, "index.html")):
        sys.exit(f"web-serve: {args.dir} holds no built page; run scripts/web.sh first")
    Handler.extra = dict(item.split("=", 1) for item in args.extra)
    handler = functools.partial(Handler, directory=os.path.abspath(args.dir))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print(f"Stackworks in the browser: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
