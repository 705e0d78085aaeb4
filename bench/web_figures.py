#!/usr/bin/env python3
"""The browser build's figures, against its goals: the download (compressed as a web host sends it,
goal at most 15 MB), the time from opening the page to the main screen (goal at most 5 s, served locally),
the frame's work in the wasm, the displayed frame rate and the wasm heap while playing.

Usage: bench/web_figures.py [--site build/web] [--seconds 20]. Needs a browser build (scripts/web.sh) and
Debian's chromium and chromium-driver. Runs on whatever else the machine is doing: take several runs.
"""
import argparse
import gzip
import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))
from web_test import Site  # noqa: E402
from webdriver import Browser, find_chromium  # noqa: E402


def download_size(site):
    raw = packed = 0
    for name in sorted(os.listdir(site)):
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    return raw, packed


def open_to_main_screen(browser, url):
    browser.get(url)
    shown = browser.wait_for("return window.Module && Module.stackworksMainScreenMs", 120)
    if not shown:
        raise SystemExit("web_figures: the main screen never showed")
    return shown / 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--site", default=os.path.join(ROOT, "build", "web"))
    parser.add_argument("--seconds", type=float, default=20.0, help="how long to watch the game play")
    args = parser.parse_args()
    chromium = find_chromium()
    if not chromium:
        raise SystemExit("web_figures: Chromium is not installed")
    raw, packed = download_size(args.site)
    print(f"download: {raw / 1e6:.1f} MB, {packed / 1e6:.1f} MB compressed (goal: at most 15 MB)")
    site = Site(args.site)
    browser = Browser(chromium)
    try:
        fresh = open_to_main_screen(browser, site.url())
        stored = open_to_main_screen(browser, site.url())  # the same profile: the save from the first start
        print(f"page opened to main screen: {fresh:.2f} s on a fresh save, {stored:.2f} s on a stored one "
              "(goal: at most 5 s)")
        browser.run("window.__frames = 0; (function tick() { window.__frames++; requestAnimationFrame(tick); })();"
                    "window.__since = performance.now(); Module.stackworksHeapInUse = [];")
        time.sleep(args.seconds)
        fps = browser.run("return window.__frames * 1000 / (performance.now() - window.__since)")
        work = browser.run("return Module.stackworksFrameMs")
        heap = browser.run("return Module.stackworksHeapInUse")
        print(f"playing: {fps:.1f} frames a second displayed, {work:.2f} ms of wasm work a frame "
              "(mean of the last 120; the drawing itself runs in the browser's GPU process)")
        print("wasm heap in use every 120 frames: " + " ".join(f"{b / 1e6:.3f}" for b in heap) + " MB")
    finally:
        browser.close()
        site.close()


if __name__ == "__main__":
    main()
